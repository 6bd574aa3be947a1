#pragma once
// One attack effect object (a slash, a firework, falling coins...). It plays by what it has:
// an animator's "Attack" state, else a particle system, else a mud beam that opens and
// closes, else a row of pieces that start raining one after another.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class AnimationController;
class ParticleEmitter;

// Where an effect is fixed while it plays: a point (the mouth) and the placement there.
struct EffectAttachment {
    glm::vec3 point{0.0f};
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1, 0, 0, 0};
};

class AttackEffectController : public Behaviour<AttackEffectController> {
  public:
    static constexpr const char* ATTACK_STATE = "Attack";
    static constexpr const char* RAIN_STATE = "Rain";
    static constexpr float BEAM_OPEN_RATE = 3.0f;
    static constexpr float BEAM_HOLD = 2.0f;
    static constexpr float BEAM_CLOSE_RATE = 5.0f;
    static constexpr float RAIN_STEP = 0.2f;

    static const FieldList<AttackEffectController>& Fields();
    // Its scrolling materials become its own, then it hides until played.
    void Awake() override;

    Routine PlayEffect(std::optional<EffectAttachment> attachment);

    AnimationController* animator = nullptr;
    std::vector<GameObject*> particlesToEnable;
    GameObject* mudBeam = nullptr;
    ParticleEmitter* particles = nullptr;

  private:
    void Attach(const std::optional<EffectAttachment>& attachment);
};

}  // namespace klonky
