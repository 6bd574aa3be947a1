#pragma once
// A procedural cartoon monster drawn from a MonsterLook: chunky rounded body, big eyes, bold
// outline, soft shading, turned the way its object faces. Its AnimationController (added when
// missing) plays the standard states as procedural motion: squash and stretch, bobbing,
// lunges, recoils and falls, and raises the attack events at the moment a blow lands.
#include <string>

#include "engine/world/AnimationController.h"
#include "engine/world/WorldShape.h"
#include "game/art/MonsterLook.h"

namespace klonky {

class MonsterModel : public Shape<MonsterModel> {
  public:
    static constexpr const char* IDLE = "Idle";
    static constexpr const char* HIT_ONCE = "Hit Once";
    static constexpr const char* FALL_DOWN = "Fall Down";
    static constexpr const char* ATTACK_EFFECT = "Attack Effect";
    static constexpr const char* RAMPAGE_HIT = "Rampage Hit";
    static constexpr const char* RAMPAGE = "Rampage";
    static constexpr const char* ROAR = "Roar";
    // "Attack 1" .. "Attack 4" are the move animations.
    static std::string AttackState(int n) { return "Attack " + std::to_string(n); }
    // Held while set: the "Rampage Hit" state loops until it is cleared.
    static constexpr const char* RAMPAGE_HIT_FLAG = "RampageHit";

    // Events, at the moment the blow lands (the camera shakes on them).
    static constexpr const char* RIGHT_ATTACK = "RightAttack";
    static constexpr const char* LEFT_ATTACK = "LeftAttack";
    static constexpr const char* LEFT_FOOT_ATTACK = "LeftFootAttack";
    static constexpr const char* BOTH_HANDS_ATTACK = "BothHandsAttack";
    static constexpr const char* MOUTH_ATTACK = "MouthAttack";
    static constexpr const char* FOOTSTEP = "Footstep";

    // What the face shows over the species' own eyes and mouth: set by the state being played
    // (a blow hurts, a fall stuns, a rampage enrages) or, between them, by the mood.
    enum class Face { Normal, Sleep, Stun, Hurt, Rampage };

    struct Pose {
        float forward = 0, up = 0;  // body heights, along its facing and up
        float stretchX = 1, stretchY = 1;
        float tilt = 0;                   // radians, leaning forward
        float armNear = 0, armFar = 0;    // raise, radians
        float footNear = 0, footFar = 0;  // lift, body heights
        float mouth = 0;                  // 0 shut .. 1 wide open
        Face face = Face::Normal;
        float shake = 0;  // sideways jitter, body heights
    };

    MonsterLook Look;
    // The face between states (asleep, stunned): the monster's view sets it from its statuses.
    Face Mood = Face::Normal;

    // Adds the standard states to a controller (used by Awake when it has none).
    static void AddStandardStates(AnimationController& controller);
    // The pose of a state at `seconds` into it.
    static Pose PoseFor(const std::string& state, float seconds);

    AnimationController& Animator();
    Pose CurrentPose();

    void Awake() override;
    void DrawWorld(const WorldView& view, DrawList& list) override;
};

}  // namespace klonky
