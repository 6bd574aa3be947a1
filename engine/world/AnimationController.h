#pragma once
// Named animation states for procedural models: each state lasts Duration seconds (scaled by
// the playback speed), loops or moves on to Next, and raises named events at moments of it
// (the frame an attack lands, a footstep). Boolean parameters can hold a state (it loops
// while the parameter is set) or switch to a state when they change.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace klonky {

struct AnimationState {
    struct Mark {
        float time;  // seconds into the state
        std::string event;
    };
    std::string Name;
    float Duration = 1.0f;
    bool Loop = false;
    std::string Next;       // after the end; empty: hold the last pose
    std::string HoldWhile;  // loops while this parameter is set, then goes to Next
    std::vector<Mark> Events;
};

class AnimationController : public Behaviour<AnimationController> {
  public:
    AnimationController() = default;
    // A copy (Instantiate) has the same states and parameters, and no listeners yet.
    AnimationController(const AnimationController& o)
        : Behaviour(o),
          states(o.states),
          transitions(o.transitions),
          bools(o.bools),
          current(o.current),
          time(o.time),
          nextMark(o.nextMark),
          speed(o.speed) {}

    void AddState(AnimationState state);
    bool HasState(const std::string& name) const { return states.contains(name); }
    // When the parameter becomes `value`, play `state`.
    void AddTransition(const std::string& parameter, bool value, const std::string& state);

    // Plays the state from its start; an unknown state is logged and ignored.
    void Play(const std::string& name);
    const std::string& CurrentState() const { return current; }
    bool IsInState(const std::string& name) const { return current == name; }
    float StateTime() const { return time; }
    // 0..1 through the current state (a looping state wraps).
    float NormalizedTime() const;
    const AnimationState* Current() const;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetSpeed(float value) { speed = value; }
    float Speed() const { return speed; }

    // The state's marks, as they are passed; and each state entered.
    Event<std::string> AnimationEvent;
    Event<std::string> StateEntered;

    // Moves time on; the scene's Update does this with the frame time while enabled.
    void Advance(float deltaTime);
    void Update() override;

  private:
    void Enter(const std::string& name);
    std::unordered_map<std::string, AnimationState> states;
    struct Transition {
        std::string parameter;
        bool value;
        std::string state;
    };
    std::vector<Transition> transitions;
    std::unordered_map<std::string, bool> bools;
    std::string current;
    float time = 0.0f;
    size_t nextMark = 0;
    float speed = 1.0f;
};

}  // namespace klonky
