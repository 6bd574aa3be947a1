#pragma once
// game/monsters/view: monsters as the player sees them. MonsterModelView draws a monster with
// its species' look and animation states, turns its surface colour into flashes and the glow
// and reports its blows; StatusVisual draws the status effects over it.
#include <string>

#include "game/art/MonsterLook.h"
#include "game/monsters/MonsterView.h"

namespace klonky {

class AnimationController;
class Monster;
class MonsterModel;

class MonsterModelView : public Behaviour<MonsterModelView, MonsterView> {
  public:
    // How much of the surface colour shows over the monster's own colours at full strength.
    static constexpr float GLOW_STRENGTH = 0.65f;

    MonsterModelView() = default;
    explicit MonsterModelView(MonsterLook look) : Look(look) {}
    static const FieldList<MonsterModelView>& Fields();

    // Gives a species' template its drawing (call before the first copy is made).
    static MonsterModelView& AddTo(Monster& monsterTemplate);

    // The camera's anchor goes to the drawn model's chest, where close-ups look.
    void Start() override;
    // The face between animations follows the monster's statuses: asleep, stunned.
    void Update() override;
    void LoadModel(std::string_view path) override;
    void Play(std::string_view state) override;
    void SetAnimationSpeed(float speed) override;
    void SetAnimatorEnabled(bool enabled) override;
    void SetFlag(std::string_view name, bool value) override;
    bool HasMaterial() const override { return model != nullptr; }
    Color MaterialColor() const override { return color; }
    void SetMaterialColor(Color c) override;
    void InstantiateMaterials() override;
    std::optional<glm::vec3> MouthAttachPoint() const override;

    MonsterModel* Model() const { return model; }
    AnimationController* Animator() const;

    MonsterLook Look;

  private:
    MonsterModel* model = nullptr;
    Color color{};
    Subscription events;
};

}  // namespace klonky
