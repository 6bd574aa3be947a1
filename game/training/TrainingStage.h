#pragma once
// The training stage's template: the tower's controller with its smash and rubble effects, and
// the floor designs it pools (each of the five types in each of the three colours, and the
// plain opening floor), drawn with the city's tower-block models.
namespace klonky {

class GameObject;
class Scene;

struct TrainingStageTemplate {
    // Inactive; a training copies it onto the battle position.
    GameObject* stage = nullptr;
    // Inactive holder of the floor designs the controller copies from.
    GameObject* floors = nullptr;
};

TrainingStageTemplate BuildTrainingStageTemplate(Scene& scene, GameObject* parent = nullptr);

}  // namespace klonky
