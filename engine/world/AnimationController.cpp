/*
 * Plays one named state at a time and raises its marks as time passes them. Advance carries time
 * forward, loops or moves on through Enter, while Play and the parameter transitions jump straight
 * to a state. Listeners run inside these calls and may switch state from there.
 */
#include "engine/world/AnimationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace klonky {

void AnimationController::AddState(AnimationState state) {
    // Advance walks the marks with one forward index, so they must be in time order; marks at
    // equal times keep the order given.
    std::stable_sort(state.Events.begin(), state.Events.end(),
                     [](const AnimationState::Mark& a, const AnimationState::Mark& b) {
                         return a.time < b.time;
                     });
    // Keeps NormalizedTime from dividing by zero.
    state.Duration = std::max(state.Duration, 1e-3f);
    std::string name = state.Name;
    states[name] = std::move(state);
    // The first state added starts at once and raises StateEntered.
    if (current.empty()) Enter(name);
}

void AnimationController::AddTransition(const std::string& parameter, bool value,
                                        const std::string& state) {
    transitions.push_back({parameter, value, state});
}

const AnimationState* AnimationController::Current() const {
    auto it = states.find(current);
    return it == states.end() ? nullptr : &it->second;
}

float AnimationController::NormalizedTime() const {
    const AnimationState* s = Current();
    return s ? std::clamp(time / s->Duration, 0.0f, 1.0f) : 0.0f;
}

void AnimationController::Enter(const std::string& name) {
    current = name;
    time = 0.0f;
    nextMark = 0;
    StateEntered.Invoke(name);
}

void AnimationController::Play(const std::string& name) {
    if (!states.contains(name)) {
        Log::Warning("animation: no state \"" + name + "\" on " +
                     (Enabled() ? "this model" : "a disabled model"));
        return;
    }
    Enter(name);
}

void AnimationController::SetBool(const std::string& name, bool value) {
    bool before = GetBool(name);
    bools[name] = value;
    // An unset parameter counts as false, so setting it to false the first time triggers nothing.
    if (before == value) return;
    for (const Transition& t : transitions)
        if (t.parameter == name && t.value == value) Play(t.state);
}

bool AnimationController::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void AnimationController::Update() {
    Advance(Time::DeltaTime());
}

void AnimationController::Advance(float deltaTime) {
    float remaining = deltaTime * speed;
    // A few state changes per step at most: a zero-length chain must not spin forever.
    for (int hops = 0; hops < 8 && remaining > 0.0f; ++hops) {
        const AnimationState* s = Current();
        if (!s) return;
        float end = time + remaining;
        while (nextMark < s->Events.size() &&
               s->Events[nextMark].time <= std::min(end, s->Duration)) {
            std::string event = s->Events[nextMark++].event;
            AnimationEvent.Invoke(event);
            if (Current() != s) return;  // a listener switched state
        }
        if (end < s->Duration) {
            time = end;
            return;
        }
        // With a duration of 1, time at 0.9 and a step of 0.3, end is 1.2 and the remaining 0.2
        // goes into the next pass or state.
        remaining = end - s->Duration;
        // HoldWhile is read when a pass ends, so clearing it lets the current pass finish.
        bool hold = s->Loop || (!s->HoldWhile.empty() && GetBool(s->HoldWhile));
        if (hold) {
            time = 0.0f;
            nextMark = 0;
            continue;
        }
        if (s->Next.empty() || !states.contains(s->Next)) {
            // The marks up to the end have been passed by now, so further steps raise nothing.
            time = s->Duration;  // hold the last pose
            return;
        }
        Enter(s->Next);
    }
}

}  // namespace klonky
