#pragma once
// What the battle screen asks of the training game's tower when it hosts a training: the
// punches from either side, the frame's update, the time bar, the score and candies, and
// whether the tap tutorial still runs. The training game provides it on its stage.
#include "engine/core/Component.h"

namespace klonky {

class Monster;

class TrainingTower : public Component {
  public:
    virtual void HitLeft(Monster& monster) = 0;
    virtual void HitRight(Monster& monster) = 0;
    virtual void OnUpdate(Monster& monster) = 0;
    // The time bar, 0 to 1.
    virtual float GetTimeLeft() const = 0;
    virtual int FloorsSmashed() const = 0;
    virtual int CandiesCollected() const = 0;
    virtual bool TutorialRunning() const = 0;
};

}  // namespace klonky
