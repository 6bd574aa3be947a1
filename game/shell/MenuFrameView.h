#pragma once
// The frame around the menu screens, from the UI kit: the shared background and the speed
// lines behind the screens, the top and bottom bars and the banner's room in front of them,
// and the full-screen fade over everything but the message box. It hands each piece to the
// screen manager, which shows and hides them.
namespace klonky {

class MenuManager;
class Scene;

namespace MenuFrameView {

// Canvas orders: behind the screens' canvases (0), in front of them, and the fade below the
// message box.
inline constexpr int BACK_SORT_ORDER = -100;
inline constexpr int FRONT_SORT_ORDER = 100;
inline constexpr int FADE_SORT_ORDER = 800;

void Build(Scene& scene, MenuManager& manager);

}  // namespace MenuFrameView

}  // namespace klonky
