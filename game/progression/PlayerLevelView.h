#pragma once
// The player-level screen's widgets from the UI kit: one row a listed level, in a scroll view,
// bound to the menu's rows each time it is shown.
#include <vector>

namespace klonky {

class PlayerLevelMenu;
class Scene;
struct PlayerLevelReward;

namespace PlayerLevelView {

PlayerLevelMenu& Build(Scene& scene, std::vector<PlayerLevelReward> rewards);

}  // namespace PlayerLevelView
}  // namespace klonky
