#pragma once
// A floating damage or heal number, shown over the monster it happened to. It pops in large,
// settles, rises, fades out from half a second, and at one second drops back and hides, ready
// to be used again from the health bar's pool. Damage to the enemy and to the player's monster
// differ in colour so a glance tells who was hit; a critical is bigger and yellow, a heal green.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"

namespace klonky {

class Label;

class HealthChange : public Behaviour<HealthChange> {
  public:
    enum class Style { EnemyHurt, PlayerHurt, Critical, Heal };

    static constexpr float RISE_SPEED = 50.0f;  // reference units a second
    static constexpr float LIFETIME = 1.0f;
    static constexpr float FONT_SIZE = 130.0f;
    static constexpr float CRITICAL_FONT_SIZE = 190.0f;
    // The pop: the number starts this much larger and settles within POP_TIME.
    static constexpr float POP_SCALE = 1.6f;
    static constexpr float POP_TIME = 0.15f;

    static const FieldList<HealthChange>& Fields();
    void Update() override;

    // at: the centre of the number in the popup layer, in reference units.
    void SetValue(int amount, glm::vec2 at, Style style);
    static Color ColorOf(Style style);
    static std::string TextOf(int amount);
    float Opacity() const { return opacity; }
    float Risen() const { return risen; }
    float ShownFor() const { return shownFor; }
    Style Shown() const { return style; }

    Label* text = nullptr;
    glm::vec2 startPosition{0.0f};

  private:
    float BaseSize() const;

    float shownFor = 0.0f;
    float risen = 0.0f;
    float opacity = 1.0f;
    Style style = Style::EnemyHurt;
};

}  // namespace klonky
