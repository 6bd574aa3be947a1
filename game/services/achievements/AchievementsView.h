#pragma once
// The achievements screen's widgets from the UI kit: a scrolling list, one row an achievement,
// filled from the screen's rows each time it is shown.
namespace klonky {

class AchievementsScreen;
class Scene;

namespace AchievementsView {

AchievementsScreen& Build(Scene& scene);

}  // namespace AchievementsView
}  // namespace klonky
