#pragma once
// The attack effects of one monster in a battle: one effect object per kind, fired by the
// move routines. Mouth-fired kinds follow the given attachment; the others play where they
// stand (around the monster or on its opponent).
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/battle/AttackEffectPlayer.h"
#include "game/battle/stage/AttackEffectController.h"
#include "game/monsters/MoveStaging.h"

namespace klonky {

class AttackEffectManager : public Behaviour<AttackEffectManager> {
  public:
    static constexpr size_t KINDS = 22;  // NONE and the twenty-one effects

    static const FieldList<AttackEffectManager>& Fields();

    void PlayAttackEffect(AttackEffects effect, std::optional<EffectAttachment> attachment);
    // Which kinds are fixed to the attachment point they are given.
    static bool UsesAttachment(AttackEffects effect);
    AttackEffectController* EffectOf(AttackEffects effect) const {
        return effects[static_cast<size_t>(effect)];
    }
    void SetEffect(AttackEffects effect, AttackEffectController* controller) {
        effects[static_cast<size_t>(effect)] = controller;
    }

  private:
    std::array<AttackEffectController*, KINDS> effects{};
};

// The battle's handle on one monster's effects.
class MonsterAttackEffects : public AttackEffectPlayer {
  public:
    explicit MonsterAttackEffects(AttackEffectManager& effects) : manager(&effects) {}
    void Fire(AttackEffects effect, const std::optional<AttackEffectMount>& mount) override;

  private:
    AttackEffectManager* manager;
};

}  // namespace klonky
