#pragma once
// The turning monster on the collection's screens: the species' model stands in a corner of
// the world no battle camera looks at and is drawn into the widget's box by a portrait; a
// level-up plays its sound and a star burst that grows and keeps turning.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class GameObject;
class Monster;
class MonsterModel;
class MonsterPortrait;
class StarBurst;

class MonsterPreview : public Behaviour<MonsterPreview> {
  public:
    // How fast the model turns, degrees a second.
    static constexpr float SPIN_RATE = 30.0f;
    // The burst grows at this rate to its peak, then settles.
    static constexpr float BURST_GROWTH = 3.0f, BURST_PEAK = 8.0f, BURST_REST = 5.0f;

    static const FieldList<MonsterPreview>& Fields();
    // A preview filling `box`, with its portrait and hidden burst; the model stands under
    // `holder`.
    static MonsterPreview& BuildIn(GameObject& box, GameObject& holder);

    // Where the model stands; the preview puts it far from the battle stage.
    GameObject* monsterHolder = nullptr;
    MonsterPortrait* portrait = nullptr;
    StarBurst* starburst = nullptr;

    void SetMonster(Monster& monsterTemplate);
    void LevelUpMonster();
    // Removes the model (the overlay was hidden).
    void Clear();

    Monster* MonsterPrefab() const { return monsterPrefab; }
    MonsterModel* MonsterInstance() const { return model; }
    int LevelUpsPlayed() const { return levelUps; }

    void Update() override;

  private:
    Monster* monsterPrefab = nullptr;
    MonsterModel* model = nullptr;
    float burstTime = -1;  // below 0: no burst showing
    float spin = 0;
    int levelUps = 0;
};

}  // namespace klonky
