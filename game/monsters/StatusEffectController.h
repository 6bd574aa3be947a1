#pragma once
// One status visual (a heal swirl, poison bubbles, a shield bubble...): hidden until played,
// then shown while a phase runs from 0 to endFrame, scrolling its texture. The drawing reads
// TextureOffset or ShaderOffset, whichever its mode animates.
#include <glm/glm.hpp>
#include <optional>

#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"

namespace klonky {

class StatusEffectController : public Behaviour<StatusEffectController> {
  public:
    enum class OffsetMode { MainTexture, ShaderVector, ShaderVectorReversed };

    void Awake() override;
    void Update() override;

    // Shows the visual, plays its sound and runs the phase; hides it at the end.
    Routine PlayEffect();

    float duration = 2.0f;
    float endFrame = 1.0f;
    std::optional<SoundClip> sound;
    OffsetMode mode = OffsetMode::MainTexture;
    // Driven by an animation instead: while Play is set the offset follows Progress.
    bool Play = false;
    float Progress = 0.0f;

    glm::vec2 TextureOffset{0.0f};
    glm::vec4 ShaderOffset{0.0f};  // the shader vector "_offset"

  private:
    void SetPhase(float t);
};

}  // namespace klonky
