/*
 * Copies the achievement records into rows when the screen is enabled, then tells the listeners,
 * which read the copy through Rows(). The rows do not follow later progress until the next enable.
 * Going back is left to a callback, and without one the back press does nothing.
 */
#include "game/services/achievements/AchievementsScreen.h"

#include <algorithm>
#include <array>

#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/games/LocalGameServices.h"

namespace klonky {

// An unlocked row is full whatever its goal, and a locked one with a goal of 0 or less is empty,
// which also keeps the division from a zero goal. 3 of 10 gives 0.3.
float AchievementsScreen::Row::Fraction() const {
    if (Unlocked || Goal <= 0) return Unlocked ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(Progress) / static_cast<float>(Goal), 0.0f, 1.0f);
}

std::string AchievementsScreen::Row::StatusText() const {
    if (!Unlocked) return std::to_string(Progress) + " / " + std::to_string(Goal);
    return UnlockedAt ? "UNLOCKED " + ShortDate(*UnlockedAt) : "UNLOCKED";
}

std::string ShortDate(DateTime date) {
    static constexpr std::array<const char*, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1, so March (3) reads index 2; at() throws for a month outside 1 to 12.
    return std::to_string(date.Day()) + " " + MONTHS.at(static_cast<size_t>(date.Month() - 1)) +
           " " + std::to_string(date.Year());
}

const FieldList<AchievementsScreen>& AchievementsScreen::Fields() {
    static const FieldList<AchievementsScreen> fields{
        Menu::Fields(), {Field<&AchievementsScreen::ReturnToPreviousMenu>()}};
    return fields;
}

void AchievementsScreen::MyEnable() {
    rows.clear();
    for (const KrAchievementID& a : KrAchievementManager::Instance().AchievementList())
        rows.push_back({a.Title, a.Description, a.Progress(), a.Goal, a.IsComplete(),
                        LocalGameServices::UnlockedAt(a)});
    RowsChanged.Invoke();
    PageViewed.Invoke(PAGE_NAME);
}

void AchievementsScreen::BackPressed() {
    if (ReturnToPreviousMenu) ReturnToPreviousMenu(PreviousMenu());
}

}  // namespace klonky
