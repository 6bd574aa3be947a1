#pragma once
// The hatch overlays' widgets and their egg stage: both overlays (the hatch overlay and the
// one the collection opens on a locked species) on one canvas over the menus and under the
// message box, bound to their controllers; the egg stage is a small world of its own with
// its camera, shown while a hatch view or a preview is up.
namespace klonky {

class HatchPanel;
class HatchPanelMonsterSelect;
class MonsterPrefabs;
class Scene;

struct HatchOverlays {
    HatchPanel* hatchPanel = nullptr;
    HatchPanelMonsterSelect* hatchPanelMonsterSelect = nullptr;
};

namespace HatchView {

// Between the menus' front (100) and the fade into battle (800).
inline constexpr int SORT_ORDER = 500;
// Above any other camera of the scene, while the egg stage is up.
inline constexpr int CAMERA_DEPTH = 50;

// Both overlays hidden; `catalogue` is what the eggs draw from.
HatchOverlays Build(Scene& scene, MonsterPrefabs& catalogue);

}  // namespace HatchView
}  // namespace klonky
