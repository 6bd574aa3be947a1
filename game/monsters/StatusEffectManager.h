#pragma once
// A monster's status visuals: nine visual slots (heal, poison, attack and defence up and down,
// stun, sleep, shield), the buff and stun sounds, and the poison flash of the monster's
// surface. One per monster in a battle or preview.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

class MonsterView;
class StatusEffectController;

class StatusEffectManager : public Behaviour<StatusEffectManager> {
  public:
    static const FieldList<StatusEffectManager>& Fields();

    // Plays the visual of `effect`; the flashes tint `monsterMaterial`, which may belong to
    // another monster (an item's visuals all use the user's material).
    Routine PlayStatusEffect(StatusEffects effect, MonsterView* monsterMaterial);
    // Tints the material from white to `color` and back over two thirds of a second.
    Routine Flash(MonsterView* material, Color color);

    // Builds the nine visual slots as hidden children of this manager's object.
    void CreateDefaultVisuals();

    Color PoisonColor{120, 220, 60, 255};
    StatusEffectController* heal = nullptr;
    StatusEffectController* poison = nullptr;
    StatusEffectController* attackUp = nullptr;
    StatusEffectController* attackDown = nullptr;
    StatusEffectController* defenceUp = nullptr;
    StatusEffectController* defenceDown = nullptr;
    StatusEffectController* stun = nullptr;
    StatusEffectController* sleep = nullptr;
    StatusEffectController* shield = nullptr;

    static constexpr float FLASH_RATE = 3.0f;

  private:
    Routine PlayVisual(StatusEffectController* visual);
    std::array<StatusEffectController**, 9> Slots();
};

}  // namespace klonky
