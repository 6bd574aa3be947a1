/*
 * Builds the list of level rewards afresh each time the menu comes up and counts the claims still
 * open. Levels count from 1, while the reward table is indexed from 0.
 */
#include "game/progression/PlayerLevelMenu.h"

#include <algorithm>

#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<PlayerLevelMenu>& PlayerLevelMenu::Fields() {
    static const FieldList<PlayerLevelMenu> fields{};
    return fields;
}

std::vector<PlayerLevelReward> PlayerLevelMenu::StandardRewards(int levels) {
    std::vector<PlayerLevelReward> rewards;
    for (int level = 1; level <= levels; ++level) {
        // For 10 levels, levels 5 and 10 get 5 and true, the others 1 and false.
        const bool milestone = level % 5 == 0;
        rewards.push_back({milestone ? 5 : 1, milestone});
    }
    return rewards;
}

void PlayerLevelMenu::MyEnable() {
    rows.clear();
    const int count = int(playerLevelRewards.size());
    // Highest level first, so the scroll position grows with the level: level 10 of 50 gives 13.5
    // / 50 = 0.27, and levels near the top are held at 1.
    for (int level = count; level >= 1; --level) {
        auto& row = rows.emplace_back(std::make_unique<PlayerLevelSlot>());
        row->SetInformation(playerLevelRewards[size_t(level - 1)], level);
    }
    // The player's own level a little below the top of the view.
    if (count > 0)
        scrollPosition =
            std::clamp((float(SaveData::PlayerLevel()) + 3.5f) / float(count), 0.0f, 1.0f);
    // Raised last, so listeners find both the rows and the scroll position ready.
    RowsChanged.Invoke();
}

void PlayerLevelMenu::BackPressed() {
    if (ReturnToPreviousMenu) ReturnToPreviousMenu(PreviousMenu());
}

int PlayerLevelMenu::GetAmountUnclaimed() const {
    int unclaimed = 0;
    for (int level = 1; level <= SaveData::PlayerLevel(); ++level)
        if (PlayerLevelSlot::LevelClaimed(level).Value() == 0) ++unclaimed;
    return unclaimed;
}

// The row stays owned by the menu, and the pointer dies at the next MyEnable. Null for a level
// without a row.
PlayerLevelSlot* PlayerLevelMenu::RowFor(int level) const {
    for (const auto& row : rows)
        if (row->Level() == level) return row.get();
    return nullptr;
}

}  // namespace klonky
