#pragma once
// The rampage meter by the rampage button: it fills as the player's monster takes damage;
// when the battle says the rampage may be used (BattleScreen::RampageReady) it flashes and lets
// the button take taps. "x2" shows while the meter holds two rampages.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleScreen;
class Image;
class Monster;
class RectTransform;

class RampageBar : public Behaviour<RampageBar> {
  public:
    static constexpr float FILL_RATE = 3.0f;
    static constexpr float FLASH_RATE = 1.5f;

    static const FieldList<RampageBar>& Fields();
    void SetMonster(Monster& monster, const BattleScreen& battle);
    void Clear() {
        monster = nullptr;
        battle = nullptr;
    }
    void Update() override;

    // The bar's vertical scale: the empty part of the meter.
    float BarScale() const { return barScale; }
    bool Flashing() const;

    Image* bar = nullptr;               // covers the empty part
    GameObject* doubleLabel = nullptr;  // "x2"
    Image* flash = nullptr;
    GameObject* blocker = nullptr;  // catches taps while the meter cannot be used

  private:
    void Apply();
    Monster* monster = nullptr;
    const BattleScreen* battle = nullptr;
    float barScale = 1.0f;
    float flashTimer = 0.0f;
};

}  // namespace klonky
