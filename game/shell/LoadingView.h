#pragma once
// The loading view: the game's title, "LOADING N%" and a bar, on a canvas of its own above
// everything the load builds, object "Loading" with "Loading/Panel/loadingText".
namespace klonky {

class LoadingScene;
class Scene;
class SceneLoader;

namespace LoadingView {
// Drawn above every other canvas: the game scene is built under it.
inline constexpr int SORT_ORDER = 2000;

// The view with its LoadingScene stepping `loader` (which must outlive the load).
LoadingScene& Build(Scene& scene, SceneLoader& loader);
}  // namespace LoadingView

}  // namespace klonky
