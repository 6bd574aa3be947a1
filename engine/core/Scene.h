#pragma once
// The scene: the tree of game objects, the order in which their components run each frame,
// the routines they started, and end-of-frame destruction.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace klonky {

// Template object -> its copy, during Instantiate.
class ObjectMap {
  public:
    GameObject* Map(const GameObject* original) const {
        auto it = objects.find(original);
        return it == objects.end() ? nullptr : it->second;
    }
    // The component of the same type and position on the copied object; pointers outside
    // the copied hierarchy are kept as they were.
    template <typename T>
    T* MapComponent(T* original) const {
        if (!original) return nullptr;
        GameObject* copy = Map(&original->gameObject());
        if (!copy) return original;
        const auto& from = original->gameObject().Components();
        for (size_t i = 0; i < from.size() && i < copy->Components().size(); ++i)
            if (from[i].get() == original) return dynamic_cast<T*>(copy->Components()[i].get());
        return original;
    }
    GameObject* MapOrKeep(GameObject* original) const {
        GameObject* copy = Map(original);
        return copy ? copy : original;
    }
    const GameObject* MapOrKeep(const GameObject* original) const {
        GameObject* copy = Map(original);
        return copy ? copy : original;
    }
    void Add(const GameObject* original, GameObject* copy) { objects[original] = copy; }

  private:
    std::unordered_map<const GameObject*, GameObject*> objects;
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played; set while a Scene lives.
    static Scene* Current();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template object with its components and children (active flags kept).
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Marks the object and its children for destruction at the end of this frame.
    void Destroy(GameObject& object);

    // An object by path from a root, e.g. "StartScreen/startButton"; nullptr when absent.
    GameObject* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components)
            if (c && !c->destroyed && (includeInactive || c->gameObject().ActiveInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // The components of a kind that lists itself (see ComponentRegistry.h), inactive ones
    // included, in the order they joined; a destroyed one has left by the end of its frame.
    template <typename T>
    const std::vector<T*>& Registered() const {
        return registries.Of<T>();
    }
    ComponentRegistries& Registries() { return registries; }

    RoutineScheduler& Routines() { return routines; }

    // One frame: Start for new components, Update, routines, LateUpdate, then destruction.
    void Step();
    void BroadcastApplicationPause(bool paused);
    // Destroys every object now (end of the game).
    void Clear();

    size_t ComponentCount() const { return components.size(); }
    // Changes whenever a scene is made or objects are destroyed: caches of component
    // pointers compare it to know they may be stale.
    uint64_t ChangeStamp() const { return changeStamp; }

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component& component);
    void Awaken(Component& component);
    void ActivateSubtree(GameObject& object);
    void DeactivateSubtree(GameObject& object);
    void CloneInto(const GameObject& original, GameObject& copy, ObjectMap& map);
    void FlushDestroyed();
    // Update or LateUpdate (of that kind of Component::FrameHook) for every started, active
    // and enabled component that has it, in run order.
    void RunEveryFrameHook(void (Component::*hook)(), uint8_t kind);
    // Something may have started or stopped running, or the run order moved.
    void RunningChanged() { ++runningChanges; }
    void RunDestroyHooks(GameObject& object);
    void Remove(const std::vector<GameObject*>& tops);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> components;  // creation order: the order hooks run in
    std::vector<GameObject*> pendingDestroy;
    RoutineScheduler routines;
    ComponentRegistries registries;
    int deferAwake = 0;
    uint64_t changeStamp = 0;
    uint64_t transformChanges = 0;  // bumped by every change of any object's transform
    // Run-order indices of the components that run each hook.
    std::vector<size_t> runningUpdate;
    std::vector<size_t> runningLateUpdate;
    uint64_t runningChanges = 0;
    uint64_t runningListedAt = ~uint64_t{0};
    uint64_t startScanAt = ~uint64_t{0};  // the count at the last scan for Start that found none
};

}  // namespace klonky
