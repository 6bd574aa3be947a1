#pragma once
// The daily-reward screen's widgets from the UI kit: one tile a day with its reward, its tick
// and its clock, the collect and close buttons; and the buttons that open the screen from the
// start screen and the map. All bound to the reward's panel through its events.
#include <functional>

namespace klonky {

class Button;
class DailyReward;
class DailyRewardScreen;
class GameObject;
class Scene;

namespace DailyRewardView {

DailyRewardScreen& Build(Scene& scene, DailyReward& reward);

// A button filling `place` that calls `open`; it goes away with the event's end.
Button& BuildOpenButton(GameObject& place, DailyReward& reward, std::function<void()> open);

}  // namespace DailyRewardView
}  // namespace klonky
