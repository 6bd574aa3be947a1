#pragma once
// Local position, rotation and scale of a game object, relative to its parent's transform.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace klonky {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& ownerObject) : owner(&ownerObject) {}

    glm::vec3 LocalPosition() const { return localPosition; }
    glm::quat LocalRotation() const { return localRotation; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(glm::vec3 p) { localPosition = p; }
    void SetLocalRotation(glm::quat r) { localRotation = r; }
    void SetLocalScale(glm::vec3 s) { localScale = s; }

    // World space, through the parents.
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

  private:
    friend class GameObject;
    GameObject* owner;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

// A rotation whose forward (+z) axis points along `direction`.
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0, 1, 0});

}  // namespace klonky
