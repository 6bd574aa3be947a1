#pragma once
// The achievements screen of the desktop's games service: every achievement of the game's
// records with its description, its progress towards the goal, and once unlocked the mark
// and the date of the unlock.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"

namespace klonky {

class AchievementsScreen : public Behaviour<AchievementsScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Achievements Screen";

    // What one row shows.
    struct Row {
        std::string Title;
        std::string Description;
        int32_t Progress = 0;
        int32_t Goal = 0;
        bool Unlocked = false;
        // Set once the games service recorded the unlock.
        std::optional<DateTime> UnlockedAt;

        // 0 to 1.
        float Fraction() const;
        // "3 / 10", or "UNLOCKED 4 Mar 2026" once unlocked.
        std::string StatusText() const;
    };

    static const FieldList<AchievementsScreen>& Fields();

    // Reads the rows afresh from the records.
    void MyEnable() override;
    void BackPressed() override;

    const std::vector<Row>& Rows() const { return rows; }
    std::function<void(Menu*)> ReturnToPreviousMenu;

    Event<> RowsChanged;
    Event<std::string_view> PageViewed;

  private:
    std::vector<Row> rows;
};

// "4 Mar 2026".
std::string ShortDate(DateTime date);

}  // namespace klonky
