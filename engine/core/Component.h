#pragma once
// A component gives a game object behaviour. The scene calls its hooks: Awake when created,
// Start before its first Update, Update and LateUpdate every frame, OnEnable/OnDisable when
// shown or hidden, OnApplicationPause, and OnDestroy. Routines it starts stop with it.
#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Routine.h"

namespace klonky {

class GameObject;
class Transform;
class Scene;
class ObjectMap;
template <typename T>
class FieldList;
class UiComponent;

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
    // A kind the scene keeps a list of (Scene::Registered) adds itself here, once it belongs
    // to an object, and takes itself off when destroyed.
    virtual void JoinRegistries() {}
    virtual void LeaveRegistries() {}
    // The UI's layout walk asks this of every component under a canvas each frame: far
    // cheaper than a dynamic_cast.
    virtual UiComponent* AsUiComponent() { return nullptr; }

    // The every-frame hooks this kind overrides: the scene calls only those, as most running
    // components (views, anchors, screens) leave both empty. A kind that does not say runs both.
    enum FrameHook : uint8_t { RUNS_UPDATE = 1, RUNS_LATE_UPDATE = 2 };
    virtual uint8_t FrameHooks() const { return RUNS_UPDATE | RUNS_LATE_UPDATE; }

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
    uint8_t frameHooks = 0;  // FrameHooks(), asked once when the component joins the scene
};

// Which every-frame hooks T or one of its bases overrides: taking the address of a hook that
// only Component declares gives a pointer to a member of Component.
template <typename T>
constexpr uint8_t FrameHooksOf() {
    using ComponentHook = void (Component::*)();
    return (std::is_same_v<decltype(&T::Update), ComponentHook> ? 0 : Component::RUNS_UPDATE) |
           (std::is_same_v<decltype(&T::LateUpdate), ComponentHook> ? 0
                                                                    : Component::RUNS_LATE_UPDATE);
}

// T lists its own fields (see engine/core/Fields.h), not only those of a base.
template <typename T>
concept DeclaresFields = requires {
    { T::Fields() } -> std::same_as<const FieldList<T>&>;
};

// CRTP helper: gives a component its Clone() and RemapReferences(). A component that declares
// its fields is copied by default-constructing it and copying the declared fields (or from
// T::BlankCopyOf(original), for one that needs its template to be made); the others are
// copy-constructed. Base: a component base class of T's own.
template <typename Derived, typename Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override {
        const auto& self = static_cast<const Derived&>(*this);
        if constexpr (DeclaresFields<Derived>) {
            std::unique_ptr<Derived> copy;
            if constexpr (requires { Derived::BlankCopyOf(self); })
                copy = Derived::BlankCopyOf(self);
            else
                copy = std::make_unique<Derived>();
            Derived::Fields().Copy(*copy, self);
            return copy;
        } else {
            // A base's declaration alone would leave this class's own settings behind.
            static_assert(
                !requires { Derived::Fields(); },
                "a component whose base declares Fields() declares its own");
            return std::make_unique<Derived>(self);
        }
    }

    uint8_t FrameHooks() const override { return FrameHooksOf<Derived>(); }

    void RemapReferences(const ObjectMap& map) override {
        if constexpr (DeclaresFields<Derived>)
            Derived::Fields().Remap(static_cast<Derived&>(*this), map);
        else
            Base::RemapReferences(map);
    }
};

}  // namespace klonky
