#pragma once
// One monster's bar: name, level, portrait, type colour and advantage mark, the health and
// shield bars, the health figures (with half the shield in brackets), status icons and a pool
// of floating damage numbers.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"

namespace klonky {

class GameObject;
class HealthBarScaler;
class HealthChange;
class Image;
class Label;
class Monster;
class MonsterPortrait;
class StatusPill;

class HealthBar : public Behaviour<HealthBar> {
  public:
    static constexpr float JOLT_TIME = 0.3f;
    static constexpr float JOLT_STRENGTH = 14.0f;  // reference units

    static const FieldList<HealthBar>& Fields();

    void SetMonster(Monster& monster, Monster& opponent);
    // Lets go of the monster (its battle is being cleared).
    void Clear();
    void OnEnable() override;
    void Update() override;

    // The health figures as the label shows them.
    static std::string HealthText(int current, int max, int shield);
    Monster* BoundMonster() const { return monster; }

    // The type images, by colour type.
    std::array<Color, 5> typeColors{Color::Rgb(0xff5a4f), Color::Rgb(0x3f8cff),
                                    Color::Rgb(0x3fcf5a), Color::Rgb(0xffc928),
                                    Color::Rgb(0xa55cff)};
    Label* nameText = nullptr;
    Label* healthText = nullptr;
    Label* levelText = nullptr;
    MonsterPortrait* portrait = nullptr;
    Image* colourImage = nullptr;
    std::vector<StatusPill*> statusIcons;
    std::vector<HealthChange*> popups;
    GameObject* advantage = nullptr;
    GameObject* disadvantage = nullptr;
    GameObject* neutral = nullptr;
    HealthBarScaler* healthBar = nullptr;
    HealthBarScaler* shieldBar = nullptr;

  private:
    void ShowPopup(int amount);
    Routine Jolt();

    Monster* monster = nullptr;
    Subscription healthChanged;
    RoutineHandle jolt;
    glm::vec2 joltHome{0.0f};
};

}  // namespace klonky
