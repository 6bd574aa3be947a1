/*
 * Keeps a tree of game objects and takes their components from attachment through waking, starting
 * and the frame hooks to destruction. Objects are owned by their parent's child list or by the
 * scene's roots, while the run order holds bare pointers, which must be dropped before the objects
 * are freed. Two counters link the parts: one voids cached world matrices, the other tells the
 * frame step that its record of what to start and run is out of date. Code that changes whether a
 * component runs has to bump the second one.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace klonky {
namespace {
Scene* currentScene = nullptr;
// Shared by all scenes, so a new scene never repeats an older one's stamp and a cache filled from
// the old scene can't match by chance.
uint64_t nextStamp = 1;

// "a/b/c" returns "a" and leaves "b/c" in rest; "a" and "a/" both leave rest empty. Both views
// point into the caller's string.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        rest = {};
        return path;
    }
    rest = path.substr(slash + 1);
    return path.substr(0, slash);
}
}  // namespace

// ---- Transform -------------------------------------------------------------------------

Transform* Transform::Parent() const {
    GameObject* p = owner->Parent();
    return p ? &p->GetTransform() : nullptr;
}

// The counter is shared by the whole scene, so moving one object voids every cached matrix. That
// spares a walk over the descendants, whose matrices depend on their ancestors.
glm::mat4 Transform::LocalToWorld() const {
    if (cachedAtChange == *changes) return cachedWorld;
    // Read from right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) *
                      glm::mat4_cast(localRotation) * glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = Parent();
    cachedWorld = p ? p->LocalToWorld() * local : local;
    cachedAtChange = *changes;
    return cachedWorld;
}

// An object's own rotation and scale don't move its origin, so the parent's matrix is enough. The
// w of 1 makes the parent's translation count.
glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? glm::vec3(p->LocalToWorld() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

// Stores the local position that the parent's matrix maps onto the world one. Under an unrotated,
// unscaled parent at (10,0,0), world (12,0,0) is stored as (2,0,0).
void Transform::SetPosition(glm::vec3 world) {
    const Transform* p = Parent();
    localPosition = p ? glm::vec3(glm::inverse(p->LocalToWorld()) * glm::vec4(world, 1.0f)) : world;
    Changed();
}

void Transform::SetRotation(glm::quat world) {
    const Transform* p = Parent();
    localRotation = p ? glm::inverse(p->Rotation()) * world : world;
    Changed();
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    SetRotation(LookRotation(target - Position(), worldUp));
}

// Builds a rotation that turns +Z onto direction and keeps +Y as near to up as it can. Direction
// (1,0,0) with up (0,1,0) gives right (0,0,-1) and trueUp (0,1,0). A direction of almost no length
// gives the identity.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
    if (glm::length(direction) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    // Looking straight along up leaves the cross product near zero, which normalize can't handle.
    if (glm::length(right) < 1e-6f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

// ---- Component -------------------------------------------------------------------------

Transform& Component::transform() const {
    return owner->GetTransform();
}
Scene& Component::scene() const {
    return owner->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->ActiveInHierarchy();
}

// Before Awake only the flag changes; whoever wakes the component later calls OnEnable if it is
// still enabled. On an inactive object neither hook runs, as the component is inactive before and
// after.
void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    bool wasActive = IsActiveAndEnabled();
    enabled = value;
    if (owner) owner->GetScene().RunningChanged();
    if (!owner || !awoken) return;
    if (!wasActive && IsActiveAndEnabled()) OnEnable();
    if (wasActive && !IsActiveAndEnabled()) OnDisable();
}

// A refused routine has not run a single line, and the returned handle tests false. The enabled
// flag isn't asked: a disabled component on an active object can still start routines.
RoutineHandle Component::StartRoutine(Routine routine) {
    // Like a hidden object, a hidden component's routine would never run: refuse it.
    if (!owner || !owner->ActiveInHierarchy() || destroyed) return {};
    return scene().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (owner) scene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner) scene().Routines().StopAllOf(this);
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(Scene& s, std::string n)
    : scene(&s), name(std::move(n)), transform(*this, s.transformChanges) {}
GameObject::~GameObject() = default;

// The owner is set first because registering and waking rely on it. On an inactive object the
// component is registered but not woken; ActivateSubtree does that once the object is shown.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    scene->Register(ref);
    if (activeInHierarchy && scene->deferAwake == 0) scene->Awaken(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool wasActive = activeInHierarchy;
    activeSelf = active;
    // Refreshes the flags of the whole subtree before the first hook runs, so hooks see the final
    // state. Under an inactive parent nothing changes in effect and no hook is called.
    RefreshActive(parent ? parent->activeInHierarchy : true);
    if (!wasActive && activeInHierarchy) scene->ActivateSubtree(*this);
    if (wasActive && !activeInHierarchy) scene->DeactivateSubtree(*this);
}

void GameObject::RefreshActive(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf;
    scene->RunningChanged();
    for (auto& child : children) child->RefreshActive(activeInHierarchy);
}

// The local position, rotation and scale are kept, so the object may move in the world. It becomes
// the last child of the new parent, or the last root for null.
void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent) return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // refuse to make a cycle
    // Must be looked up while parent still names the old one.
    auto& from = scene->SiblingsOf(*this);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    bool wasActive = activeInHierarchy;
    parent = newParent;
    // The world matrices of this object and its descendants now depend on another parent.
    transform.Changed();
    (newParent ? newParent->children : scene->roots).push_back(std::move(self));
    RefreshActive(parent ? parent->activeInHierarchy : true);
    if (!wasActive && activeInHierarchy) scene->ActivateSubtree(*this);
    if (wasActive && !activeInHierarchy) scene->DeactivateSubtree(*this);
}

// Passing over objects marked for destruction lets a replacement of the same name be found in the
// same frame.
GameObject* GameObject::Child(std::string_view childName) const {
    for (const auto& child : children)
        if (child->name == childName && !child->pendingDestroy) return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    std::string_view rest;
    std::string_view head = FirstSegment(path, rest);
    GameObject* child = Child(head);
    if (!child || rest.empty()) return child;
    return child->Find(rest);
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : children) child->CollectSubtree(out);
}

// ---- Scene -----------------------------------------------------------------------------

Scene::Scene() : changeStamp(nextStamp++) {
    currentScene = this;
}

Scene::~Scene() {
    // Destroy hooks may still use the scene, its routines and Scene::Current, so this runs before
    // any of them goes away.
    Clear();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() {
    return currentScene;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.parent = parent;
    ref.RefreshActive(parent ? parent->activeInHierarchy : true);
    (parent ? parent->children : roots).push_back(std::move(object));
    return ref;
}

// Copies the whole subtree with waking held back, then points references at the copies, then wakes
// them. Remapping needs the complete map, and Awake must not see references that still lead into
// the template.
GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    ObjectMap map;
    GameObject& copy = CreateObject(original.Name(), parent);
    ++deferAwake;
    CloneInto(original, copy, map);
    --deferAwake;
    std::vector<GameObject*> subtree;
    copy.CollectSubtree(subtree);
    for (GameObject* object : subtree)
        for (auto& component : object->components) component->RemapReferences(map);
    if (copy.activeInHierarchy) ActivateSubtree(copy);
    return copy;
}

void Scene::CloneInto(const GameObject& original, GameObject& copy, ObjectMap& map) {
    map.Add(&original, &copy);
    copy.activeSelf = original.activeSelf;
    // CreateObject worked out the active state before activeSelf was copied, so it is worked out
    // again here.
    copy.RefreshActive(copy.parent ? copy.parent->activeInHierarchy : true);
    copy.transform.SetLocalPosition(original.transform.LocalPosition());
    copy.transform.SetLocalRotation(original.transform.LocalRotation());
    copy.transform.SetLocalScale(original.transform.LocalScale());
    for (const auto& component : original.components)
        if (!component->destroyed) {
            std::unique_ptr<Component> clone = component->Clone();
            clone->enabled = component->enabled;
            copy.Attach(std::move(clone));
        }
    for (const auto& child : original.children) {
        if (child->pendingDestroy) continue;
        GameObject& childCopy = CreateObject(child->name, &copy);
        CloneInto(*child, childCopy, map);
    }
}

// The object stays alive and its hooks go on running until the step ends. A second call in between
// does nothing.
void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy) return;
    object.pendingDestroy = true;
    pendingDestroy.push_back(&object);
}

GameObject* Scene::Find(std::string_view path) const {
    std::string_view rest;
    std::string_view head = FirstSegment(path, rest);
    for (const auto& root : roots)
        if (root->name == head && !root->pendingDestroy)
            return rest.empty() ? root.get() : root->Find(rest);
    return nullptr;
}

void Scene::Register(Component& component) {
    component.frameHooks = component.FrameHooks();
    components.push_back(&component);
    RunningChanged();
    component.JoinRegistries();
}

void Scene::Awaken(Component& component) {
    if (!component.awoken) {
        // Set before the call, so that an activation from inside Awake can't wake the component
        // twice.
        component.awoken = true;
        component.Awake();
    }
    if (component.IsActiveAndEnabled()) component.OnEnable();
}

void Scene::ActivateSubtree(GameObject& object) {
    // A child switched off by its own flag ends the walk here, along with everything below it.
    if (!object.activeInHierarchy) return;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed) continue;
        if (!c.awoken) {
            c.awoken = true;
            c.Awake();
        }
        if (c.IsActiveAndEnabled()) c.OnEnable();
    }
    for (size_t i = 0; i < object.children.size(); ++i) ActivateSubtree(*object.children[i]);
}

void Scene::DeactivateSubtree(GameObject& object) {
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed) continue;
        routines.StopAllOf(&c);
        // The active flags are already down, so IsActiveAndEnabled would be false; the component's
        // own flag tells whether it had been running.
        if (c.awoken && c.enabled) c.OnDisable();
    }
    // A child with its own flag off was hidden before, and had its OnDisable then.
    for (size_t i = 0; i < object.children.size(); ++i)
        if (object.children[i]->activeSelf) DeactivateSubtree(*object.children[i]);
}

void Scene::Step() {
    // A component comes to start only through a change that marks the list stale: a scan
    // that started none and saw no change need not be made again until the next one.
    if (startScanAt != runningChanges) {
        const uint64_t before = runningChanges;
        // Components added by a Start wait for the next frame's scan.
        size_t count = components.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components[i];
            if (c && !c->started && c->awoken && c->IsActiveAndEnabled()) {
                c->started = true;
                RunningChanged();
                c->Start();
            }
        }
        // If the counter was 7 and one Start raised it to 8, nothing is recorded. The next frame
        // scans again, finds none, records 8, and later frames skip the scan.
        if (runningChanges == before) startScanAt = before;
    }
    RunEveryFrameHook(&Component::Update, Component::RUNS_UPDATE);
    routines.Step();
    RunEveryFrameHook(&Component::LateUpdate, Component::RUNS_LATE_UPDATE);
    // Comes last, so that the component pointers used by this frame's hooks stay valid.
    FlushDestroyed();
}

void Scene::RunEveryFrameHook(void (Component::*hook)(), uint8_t kind) {
    // Most components of the scene sit on hidden screens and templates, and most that run
    // leave this hook empty: the ones that run it are listed, and the lists are made again
    // only after something changed who runs.
    if (runningListedAt != runningChanges) {
        runningUpdate.clear();
        runningLateUpdate.clear();
        for (size_t i = 0; i < components.size(); ++i) {
            const Component* c = components[i];
            if (!c || !c->frameHooks || !c->started || !c->IsActiveAndEnabled()) continue;
            if (c->frameHooks & Component::RUNS_UPDATE) runningUpdate.push_back(i);
            if (c->frameHooks & Component::RUNS_LATE_UPDATE) runningLateUpdate.push_back(i);
        }
        // Both lists are built together, so LateUpdate can use what Update's pass made if nothing
        // changed in between.
        runningListedAt = runningChanges;
    }
    const std::vector<size_t>& running =
        kind == Component::RUNS_UPDATE ? runningUpdate : runningLateUpdate;
    const size_t count = components.size();
    const uint64_t listedAt = runningChanges;
    size_t next = 0;  // the first index of the run order not yet passed
    for (size_t i : running) {
        // A hook that shows, hides, adds or ends a component makes the list stale: the
        // rest of the pass asks each component, as if there were no list.
        if (runningChanges != listedAt) break;
        (components[i]->*hook)();
        next = i + 1;
    }
    if (runningChanges == listedAt) return;
    // With listed indices 1 and 4 out of 6, a change made by the hook at 1 sends indices 2 to 5
    // through this loop, so none runs twice. It is also needed when the last listed hook made the
    // change.
    for (size_t i = next; i < count; ++i) {
        Component* c = components[i];
        if (c && (c->frameHooks & kind) && c->started && c->IsActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c && c->awoken && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

std::vector<std::unique_ptr<GameObject>>& Scene::SiblingsOf(GameObject& object) {
    return object.parent ? object.parent->children : roots;
}

// Nothing is freed here, so hooks can still reach the other objects of the batch. An awoken but
// inactive component gets OnDestroy without OnDisable; one that never woke gets neither, but still
// leaves the registries it joined when attached.
void Scene::RunDestroyHooks(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.destroyed) continue;
            routines.StopAllOf(&c);
            if (c.awoken && c.IsActiveAndEnabled()) c.OnDisable();
            if (c.awoken) c.OnDestroy();
            c.destroyed = true;
            RunningChanged();
            c.LeaveRegistries();
        }
    }
}

// No object in tops may lie under another: freeing the upper one would leave the lower pointer
// dangling. The run order is purged first because the test reads each component.
void Scene::Remove(const std::vector<GameObject*>& tops) {
    changeStamp = nextStamp++;
    RunningChanged();
    // One pass over the run order for the whole batch, then free the objects.
    std::erase_if(components, [](Component* c) { return c == nullptr || c->destroyed; });
    for (GameObject* o : tops) {
        auto& siblings = SiblingsOf(*o);
        std::erase_if(siblings, [&](const std::unique_ptr<GameObject>& s) { return s.get() == o; });
    }
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        // Destroy calls made by hooks land in the emptied list and are handled by the next round.
        batch.swap(pendingDestroy);
        // A parent destroyed in the same batch takes its children with it.
        std::vector<GameObject*> tops;
        // If a room and a door inside it are both marked, only the room is kept; its subtree walk
        // runs the door's hooks.
        for (GameObject* o : batch) {
            bool underAnother = false;
            for (GameObject* p = o->parent; p && !underAnother; p = p->parent)
                underAnother = p->pendingDestroy;
            if (!underAnother) tops.push_back(o);
        }
        for (GameObject* o : tops) RunDestroyHooks(*o);
        Remove(tops);
    }
}

void Scene::Clear() {
    // A hook may create objects while the scene empties: go round until nothing is left.
    while (!roots.empty()) {
        std::vector<GameObject*> tops;
        for (auto& root : roots) tops.push_back(root.get());
        for (GameObject* o : tops) RunDestroyHooks(*o);
        Remove(tops);
    }
    // Whatever was marked has been freed with the roots, so these pointers must not reach a later
    // flush.
    pendingDestroy.clear();
}

}  // namespace klonky
