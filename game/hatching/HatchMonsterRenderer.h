#pragma once
// The egg scene in the world: an egg on a little stage in front of its own camera. Hatching
// cracks the egg, grows the monster out of it, shrinks the egg away, bursts the stars open
// and keeps the monster turning, all on frame time; it also marks the species owned.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class EggModel;
class GameObject;
class Monster;
class Scene;

class HatchMonsterRenderer : public Behaviour<HatchMonsterRenderer> {
  public:
    // The monster turns this fast once it is out, about the vertical axis.
    static constexpr float TURN_DEGREES_PER_SECOND = 90.0f;
    // Its first facing: a little turned from the camera.
    static constexpr float START_TURN_DEGREES = 10.0f;
    static constexpr float GROW_TIME = 1.0f;
    static constexpr float OUT_OF_EGG_PAUSE = 0.5f;
    static constexpr float SHRINK_SPEED = 2.0f;  // the egg is gone in half a second
    static constexpr float STARS_SPEED = 2.0f;
    static constexpr float STARS_SCALE = 10.0f;
    static constexpr float RAYS_DEGREES_PER_SECOND = 30.0f;

    static const FieldList<HatchMonsterRenderer>& Fields();

    // A fresh egg scene under `parent` (the world root of the hatch overlay): the gold egg
    // for a rare hatch. The stars start hidden.
    static HatchMonsterRenderer& Build(Scene& scene, GameObject& parent, bool gold);

    // Cracks the egg and brings the species out of it.
    void HatchMonster(Monster& monsterTemplate);
    Monster* CurrentPrefab() const { return currentPrefab; }
    // The model that came out, once hatched.
    GameObject* HatchedModel() const { return hatchedModel; }
    // True from the moment the egg is gone and the stars are fully open.
    bool Finished() const { return finished; }

    void Update() override;

    EggModel* eggAnimator = nullptr;
    GameObject* monsterHolder = nullptr;
    GameObject* starSpin = nullptr;
    GameObject* stars = nullptr;

  private:
    Routine Hatching();
    void SetTurn(float degrees);

    Monster* currentPrefab = nullptr;
    GameObject* hatchedModel = nullptr;
    float turnDegrees = START_TURN_DEGREES;
    float spinDegrees = 0.0f;
    bool turning = false;
    bool finished = false;
};

}  // namespace klonky
