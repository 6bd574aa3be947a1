#pragma once
// Local position, rotation and scale of a game object, relative to its parent's transform.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace klonky {

class GameObject;

class Transform {
  public:
    // `sceneChanges` counts the changes to every transform of the scene (see LocalToWorld).
    Transform(GameObject& ownerObject, uint64_t& sceneChanges)
        : owner(&ownerObject), changes(&sceneChanges) {}

    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(glm::vec3 p) {
        localPosition = p;
        Changed();
    }
    void SetLocalRotation(glm::quat r) {
        localRotation = r;
        Changed();
    }
    void SetLocalScale(glm::vec3 s) {
        localScale = s;
        Changed();
    }

    // World space, through the parents. The drawing asks for the same matrices many times a
    // frame: each is kept until any transform of the scene (or any parent link) changes.
    glm::mat4 LocalToWorld() const;
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    void SetPosition(glm::vec3 world);
    void SetRotation(glm::quat world);
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    // Turns so that Forward() points at the target (+z forward, +y up).
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    Transform* Parent() const;
    GameObject& Owner() const { return *owner; }

    // Called on a change of parent, which moves everything below in the world.
    void Changed() { ++*changes; }

  private:
    GameObject* owner;
    uint64_t* changes;
    mutable uint64_t cachedAtChange = ~uint64_t{0};  // the count `cachedWorld` was worked out at
    mutable glm::mat4 cachedWorld{1.0f};
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

// A rotation whose forward (+z) axis points along `direction`.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0, 1, 0});

}  // namespace klonky
