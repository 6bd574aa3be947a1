#pragma once
// A speckled egg in a colour type's palette, standing on its object's origin and facing the
// camera. It wobbles now and then; its AnimationController has "Idle", "Shake" and "Open",
// and setting the parameter "Open" cracks it (the "Crack" event marks the moment it splits).
#include <cstdint>

#include "engine/world/AnimationController.h"
#include "engine/world/WorldShape.h"
#include "game/art/CreaturePalette.h"

namespace klonky {

class EggModel : public Shape<EggModel> {
  public:
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* SHAKE = "Shake";
    static constexpr const char* OPEN = "Open";
    static constexpr const char* OPEN_FLAG = "Open";
    static constexpr const char* CRACK = "Crack";

    int ColourType = 0;
    float Height = 1.2f;  // world units at scale 1
    uint32_t Seed = 7;

    AnimationController& Animator();
    static void AddStandardStates(AnimationController& controller);
    // Wobble angle (radians) and how far open (0..1) at this moment of a state.
    static glm::vec2 WobbleAndOpen(const std::string& state, float seconds, float time);

    void Awake() override;
    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
