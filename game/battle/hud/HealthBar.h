#pragma once
// One monster's bar: name, level, portrait, type colour and advantage mark, the health and
// shield bars, the health figures (with half the shield in brackets), status icons and a pool
// of floating damage numbers, shown over the monster's head (beside the bar when the world
// is not drawn).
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
    // The hits of a flurry that land while earlier numbers are still up step aside from them.
    static constexpr float FLURRY_TIME = 0.6f;
    // The "CRITICAL HIT!" banner's band: a critical's number goes above it, never behind.
    static constexpr float BANNER_TOP = 620.0f, BANNER_BOTTOM = 790.0f;

    static const FieldList<HealthBar>& Fields();

    void SetMonster(Monster& monster, Monster& opponent);
    // Lets go of the monster (its battle is being cleared).
    void Clear();
    void OnEnable() override;
    void Update() override;

    // The health figures as the label shows them.
    static std::string HealthText(int current, int max, int shield);
    Monster* BoundMonster() const { return monster; }
    // Where a popup's centre goes: over the head, stepped aside for the `flurry`-th number
    // still up, and for a critical lifted clear of the banner.
    static glm::vec2 PopupPoint(glm::vec2 head, int flurry, bool critical);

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
    // Where the numbers show when the monster's head cannot be placed on the canvas.
    glm::vec2 popupHome{0.0f};

  private:
    void ShowPopup(int amount);
    glm::vec2 HeadOnCanvas() const;
    Routine Jolt();

    Monster* monster = nullptr;
    Subscription healthChanged;
    Subscription criticalLanded;
    // The opponent's critical roll comes before the hit it makes.
    bool criticalPending = false;
    RoutineHandle jolt;
    glm::vec2 joltHome{0.0f};
};

}  // namespace klonky
