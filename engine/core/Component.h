#pragma once
// A component gives a game object behaviour. The scene calls its hooks: Awake when created,
// Start before its first Update, Update and LateUpdate every frame, OnEnable/OnDisable when
// shown or hidden, OnApplicationPause, and OnDestroy. Routines it starts stop with it.
#include <memory>
#include <typeinfo>

#include "engine/core/Routine.h"

namespace klonky {

class GameObject;
class Transform;
class Scene;
class ObjectMap;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    // Copies settings only; the copy belongs to no object until added.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

    // For Instantiate: a copy of this component. Derive from Behaviour<T> to get it.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a copy, pointers into the template's hierarchy are mapped to the copy's.
    virtual void RemapReferences(const ObjectMap& /*map*/) {}

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
};

// CRTP helper: gives a component its Clone().
template <typename Derived>
class Behaviour : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace klonky
