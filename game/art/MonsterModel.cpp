/*
 * Turns the name of an animation state and the time spent in it into a drawn monster. A table of
 * states fills the AnimationController with durations, follow-up states and timed events; PoseFor
 * maps a state and its seconds to offsets, stretch, limb angles and a face; DrawWorld places that
 * pose on screen and passes it to DrawCreature. The pose is worked out afresh from the controller
 * at every draw, so no motion is stored between frames. The table and PoseFor meet only by state
 * name: a state without a branch in PoseFor shows the resting pose.
 */
#include "game/art/MonsterModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Shading.h"
#include "game/art/CreatureArt.h"

namespace klonky {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Smoothstep: 0 up to e0, 1 from e1 on, flat at both ends so motions start and stop softly. e1
// must differ from e0, or the division is by zero. Halfway between the edges it gives exactly 0.5.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// Rises over [a, b], falls over [b, c]: the shape of a blow.
float Bump(float a, float b, float c, float x) {
    // Both halves give 1 at b, so the peak has no jump; outside [a, c] the result is 0.
    return x < b ? Smooth(a, b, x) : 1.0f - Smooth(b, c, x);
}

// One row of the state table. An empty string in next, holdWhile or mark means the state has none.
struct StateSpec {
    const char* name;
    float duration;
    bool loop;
    const char* next;
    const char* holdWhile;
    float markAt;  // seconds; < 0: none
    const char* mark;
};

// Event times are in seconds while PoseFor works in fractions of the duration, so a changed
// duration shifts the blow against its event. "Attack 3" marks 0.45 s of 0.9 s, fraction 0.5, just
// where its stomp peaks.
constexpr StateSpec STATES[] = {
    {MonsterModel::IDLE, 1.6f, true, "", "", -1, ""},
    {MonsterModel::HIT_ONCE, 0.5f, false, MonsterModel::IDLE, "", -1, ""},
    {MonsterModel::FALL_DOWN, 1.0f, false, "", "", 0.6f, MonsterModel::FOOTSTEP},
    {MonsterModel::ATTACK_EFFECT, 1.2f, false, MonsterModel::IDLE, "", 0.85f,
     MonsterModel::BOTH_HANDS_ATTACK},
    {MonsterModel::RAMPAGE_HIT, 0.6f, false, MonsterModel::IDLE, MonsterModel::RAMPAGE_HIT_FLAG, -1,
     ""},
    {"Attack 1", 0.8f, false, MonsterModel::IDLE, "", 0.3f, MonsterModel::RIGHT_ATTACK},
    {"Attack 2", 0.8f, false, MonsterModel::IDLE, "", 0.3f, MonsterModel::LEFT_ATTACK},
    {"Attack 3", 0.9f, false, MonsterModel::IDLE, "", 0.45f, MonsterModel::LEFT_FOOT_ATTACK},
    {"Attack 4", 1.0f, false, MonsterModel::IDLE, "", 0.52f, MonsterModel::BOTH_HANDS_ATTACK},
    {MonsterModel::ROAR, 1.0f, false, MonsterModel::IDLE, "", 0.35f, MonsterModel::MOUTH_ATTACK},
    {MonsterModel::RAMPAGE, 1.6f, false, MonsterModel::IDLE, "", 1.0f,
     MonsterModel::BOTH_HANDS_ATTACK},
};

// An unknown name counts as one second long, so PoseFor always has a nonzero length to divide by.
float DurationOf(const std::string& state) {
    for (const StateSpec& s : STATES)
        if (state == s.name) return s.duration;
    return 1.0f;
}

}  // namespace

void MonsterModel::AddStandardStates(AnimationController& controller) {
    for (const StateSpec& s : STATES) {
        // A state the controller already has under this name is kept, so custom versions survive
        // and a second call adds no duplicates.
        if (controller.HasState(s.name)) continue;
        AnimationState state;
        state.Name = s.name;
        state.Duration = s.duration;
        state.Loop = s.loop;
        state.Next = s.next;
        state.HoldWhile = s.holdWhile;
        if (s.markAt >= 0.0f) state.Events.push_back({s.markAt, s.mark});
        controller.AddState(std::move(state));
    }
    // Runs even when no state was added, so calling this on a busy controller sends it back to
    // idle.
    controller.Play(IDLE);
}

// Depends on nothing but its arguments. Time becomes a fraction t clamped to 0..1, so a state that
// has run out holds its last pose; each branch sets only what it moves and leaves the rest
// neutral.
MonsterModel::Pose MonsterModel::PoseFor(const std::string& state, float seconds) {
    Pose p;
    float t = std::clamp(seconds / DurationOf(state), 0.0f, 1.0f);
    // Multiplies into the stretch, so a second call would compound. With k = 0.14 the height
    // becomes 0.86 and the width 1.112, an area of about 0.96.
    auto squashBy = [&p](float k) {  // k > 0 squashes, k < 0 stretches; volume roughly kept
        p.stretchY *= 1.0f - k;
        p.stretchX *= 1.0f + k * 0.8f;
    };
    if (state == IDLE) {
        // A full sine turn ends where it began, so the loop has no seam. The 1 + b keeps the bob
        // between 0 and 0.024, never below the ground.
        float b = std::sin(2.0f * PI * t);
        p.up = 0.012f * (1.0f + b);
        squashBy(-0.035f * b);
        p.armNear = 0.12f * std::sin(2.0f * PI * t + 0.6f);
        p.armFar = 0.12f * std::sin(2.0f * PI * t + 2.2f);
    } else if (state == HIT_ONCE) {
        float r = Bump(0.0f, 0.12f, 1.0f, t);
        p.forward = -0.16f * r;
        p.tilt = -0.28f * r;
        squashBy(0.14f * r);
        p.face = Face::Hurt;
        p.mouth = 0.55f * r;
        p.armNear = p.armFar = 0.9f * r;
        p.shake = 0.025f * r * std::sin(70.0f * t);
    } else if (state == FALL_DOWN) {
        // Tilt and the small hop both finish at t = 0.6, as the impact squash builds and the face
        // turns to stunned. The final tilt of -1.45 radians, about 83 degrees backwards, stays for
        // as long as the state is shown.
        float f = Smooth(0.05f, 0.6f, t);
        p.tilt = -1.45f * f;
        p.up = 0.18f * std::sin(PI * std::min(t / 0.6f, 1.0f)) * (1.0f - f * 0.6f);
        float impact = Bump(0.55f, 0.62f, 0.85f, t);
        squashBy(0.16f * impact);
        p.face = t > 0.6f ? Face::Stun : Face::Hurt;
        p.mouth = 0.3f;
        p.armNear = p.armFar = 1.2f * f;
        p.footNear = 0.15f * f;
    } else if (state == ATTACK_EFFECT) {
        float charge = Smooth(0.0f, 0.55f, t) * (1.0f - Smooth(0.9f, 1.0f, t));
        float jump = Bump(0.55f, 0.72f, 0.85f, t);
        float land = Bump(0.83f, 0.87f, 1.0f, t);
        squashBy(0.12f * charge * (t < 0.55f ? 1.0f : 0.0f) - 0.15f * jump + 0.2f * land);
        p.up = 0.45f * jump;
        p.armNear = p.armFar = 2.4f * std::max(charge, jump);
        p.mouth = std::max(charge, jump) * 0.9f;
        p.face = Face::Rampage;
        p.shake = t < 0.55f ? 0.02f * charge * std::sin(90.0f * t) : 0.0f;
    } else if (state == RAMPAGE_HIT) {
        // Starts and ends at 0.75 rather than 0, so the recoil stays on between repeats while the
        // state is held.
        float r = 0.75f + 0.25f * std::sin(2.0f * PI * t);
        p.forward = -0.2f * r;
        p.tilt = -0.35f * r;
        squashBy(0.12f * r);
        p.face = Face::Hurt;
        p.mouth = 0.8f;
        p.armNear = p.armFar = 1.4f;
        p.shake = 0.04f * std::sin(80.0f * t);
    } else if (state == "Attack 1" || state == "Attack 2") {
        // The strike rises over the same 0.3 to 0.4 in which the windup fades, so the body swings
        // from -0.08 back to 0.42 forward in one movement. Both attacks share it and differ only
        // in the arm.
        float windup = Bump(0.0f, 0.3f, 0.4f, t);
        float strike = Bump(0.3f, 0.4f, 0.9f, t);
        p.forward = -0.08f * windup + 0.42f * strike;
        p.tilt = -0.15f * windup + 0.35f * strike;
        squashBy(0.08f * windup - 0.1f * strike);
        float arm = -0.8f * windup + 1.7f * strike;
        (state == "Attack 1" ? p.armNear : p.armFar) = arm;
        p.mouth = 0.5f * strike;
    } else if (state == "Attack 3") {
        float hop = Bump(0.1f, 0.35f, 0.5f, t);
        float stomp = Bump(0.45f, 0.5f, 0.9f, t);
        p.up = 0.25f * hop;
        // Hop and stomp overlap between 0.45 and 0.5; taking the larger keeps the lunge from
        // adding up to more than 0.3.
        p.forward = 0.3f * std::max(hop, stomp);
        p.footNear = 0.3f * hop;
        squashBy(-0.1f * hop + 0.18f * stomp);
        p.armNear = p.armFar = 0.8f * hop;
        p.mouth = 0.6f * stomp;
    } else if (state == "Attack 4") {
        float raise = Bump(0.0f, 0.45f, 0.55f, t);
        float slam = Bump(0.45f, 0.53f, 0.95f, t);
        // The arms reach 2.6 at the top of the raise and have dropped to about 1.5 when the slam
        // peaks at 0.53.
        p.armNear = p.armFar = 2.6f * raise + 1.2f * slam;
        p.forward = 0.35f * slam;
        p.tilt = -0.12f * raise + 0.45f * slam;
        squashBy(-0.14f * raise + 0.2f * slam);
        p.mouth = 0.8f * slam;
    } else if (state == ROAR) {
        float open = Bump(0.15f, 0.35f, 0.9f, t);
        p.mouth = open;
        p.tilt = 0.25f * open;
        p.forward = 0.12f * open;
        squashBy(-0.08f * open);
        p.armNear = p.armFar = 1.0f * open;
        p.face = Face::Rampage;
        p.shake = 0.015f * open * std::sin(60.0f * t);
    } else if (state == RAMPAGE) {
        float crouch = Bump(0.0f, 0.3f, 0.4f, t);
        float air = Bump(0.3f, 0.5f, 0.64f, t);
        float slam = Bump(0.6f, 0.64f, 0.95f, t);
        p.up = 0.9f * air;
        p.forward = 0.5f * std::max(air, slam);
        squashBy(0.15f * crouch - 0.15f * air + 0.25f * slam);
        p.armNear = p.armFar = 2.5f * air + 1.0f * slam;
        p.mouth = std::max(air, slam);
        p.face = Face::Rampage;
    }
    return p;
}

AnimationController& MonsterModel::Animator() {
    if (auto* a = gameObject().GetComponent<AnimationController>()) return *a;
    auto& a = gameObject().AddComponent<AnimationController>();
    AddStandardStates(a);
    return a;
}

void MonsterModel::Awake() {
    AnimationController& a = Animator();
    // Covers a controller that was put on the object by hand. Idle alone is tested; other missing
    // states are not noticed.
    if (!a.HasState(IDLE)) AddStandardStates(a);
}

MonsterModel::Pose MonsterModel::CurrentPose() {
    AnimationController& a = Animator();
    Pose pose = PoseFor(a.CurrentState(), a.StateTime());
    // The state's own face wins, so a blow still looks hurt on a sleeping monster.
    if (pose.face == Face::Normal) pose.face = Mood;
    return pose;
}

void MonsterModel::DrawWorld(const WorldView& view, DrawList& list) {
    const Transform& tr = transform();
    glm::vec3 feet = tr.Position();
    glm::vec3 forward = tr.Forward();
    glm::vec3 scale = tr.LocalScale();
    Pose pose = CurrentPose();

    // Pose offsets are in body heights and scale with this: at 3 units tall, an up of 0.45 lifts
    // the monster 1.35 units.
    float height = Look.Height * scale.y;
    glm::vec3 anchorWorld =
        feet + forward * (pose.forward * height) + glm::vec3(0, pose.up * height, 0);
    auto anchor = view.Project(anchorWorld);
    auto ground = view.Project(feet + forward * (pose.forward * height));
    if (!anchor || !ground) return;
    float unit = height * view.PixelsPerUnit(anchor->depth);
    if (unit < 2.0f) return;

    // Which way it faces on screen: sideways share and how much it looks at us.
    glm::vec3 f = glm::inverse(view.Rotation()) * forward;
    float side = f.x, toward = -f.z;

    const Material& m = GetMaterial();
    CartoonPen pen(list, anchor->screen, unit, side >= 0.0f ? 1.0f : -1.0f);
    pen.SetPose(pose.tilt, pose.stretchX, pose.stretchY, pose.shake);
    pen.SetMaterial(&m);

    // The shadow stays on the ground while the body jumps.
    float shadowScale = 1.0f / (1.0f + pose.up * 2.0f);
    // At the top of the "Attack Effect" jump, up is 0.45 and the shadow shrinks to 1 / 1.9, about
    // 0.53 of its size.
    list.AddEllipse(ground->screen, glm::vec2(0.42f, 0.09f) * unit * shadowScale, 0.0f,
                    Color{20, 30, 60, 70});

    DrawCreature(pen, {Look, pose, std::clamp(side, -1.0f, 1.0f), toward,
                       static_cast<float>(Time::Elapsed())});
}

}  // namespace klonky
