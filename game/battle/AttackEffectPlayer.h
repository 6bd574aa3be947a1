#pragma once
// What a move fires during its animation: the attack effects of the stage (fireworks, slashes,
// ground smashes...). Each monster in a battle has its own player; the presentation draws them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "game/monsters/MoveStaging.h"

namespace klonky {

// Where a mouth-fired effect sits: the monster's mouth marker, raised and turned to face out.
struct AttackEffectMount {
    std::optional<glm::vec3> attachPoint;  // the mouth marker, when the model has one
    glm::vec3 localOffset{0.0f, 0.8f, 0.0f};
    glm::quat localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
};

class AttackEffectPlayer {
  public:
    virtual ~AttackEffectPlayer() = default;
    // No mount: the effect plays where the stage puts it.
    virtual void Fire(AttackEffects effect, const std::optional<AttackEffectMount>& mount) = 0;

    // These three come out of the mouth.
    static bool FiredFromMouth(AttackEffects effect) {
        return effect == AttackEffects::FIREWORK || effect == AttackEffects::SOUND_WAVES ||
               effect == AttackEffects::ELEPHANT_WATER;
    }
};

}  // namespace klonky
