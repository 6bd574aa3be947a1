#pragma once
// The parts every stage template carries, built in code: the camera rig (rig, camera and
// rampage backdrop) and one monster's set of the twenty-one attack effects.
namespace klonky {

class GameObject;
class Scene;
struct StageCameraPlacements;

GameObject& BuildCameraRigTemplate(Scene& scene, GameObject& parent,
                                   const StageCameraPlacements& placements);
GameObject& BuildAttackEffectsTemplate(Scene& scene, GameObject& parent);

}  // namespace klonky
