#pragma once
// The training game on screen: the score along the top and the time bar under it; shown in
// place of the battle HUD while the battle screen runs a training.
#include "engine/core/Component.h"

namespace klonky {

class BattleScreen;
class GameObject;
class Image;
class Label;
class Scene;

class TrainingHud : public Behaviour<TrainingHud> {
  public:
    static TrainingHud& Build(Scene& scene, GameObject& root);
    // Brings the score and the bar up to the screen's.
    void Refresh(const BattleScreen& screen);

    Image* timeBar = nullptr;
    Label* scoreText = nullptr;
};

}  // namespace klonky
