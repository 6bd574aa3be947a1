/*
 * Works through the level menu one tap per Act call: open it, tap one claim button after another,
 * press back when no claim takes a tap, then return false because opened is still set.
 */
#include "app/autoplay/LevelClaimActivity.h"

#include <string>

#include "app/autoplay/Hands.h"
#include "engine/store/Store.h"

namespace klonky {

bool LevelClaimActivity::Wanted(Hands& hands) {
    const Store& store = Store::Instance();
    const int reached = store.GetInt("PlayerLevel", 1);
    bool waiting = false;
    // Starts at 2, so a reached level of 1 leaves nothing waiting; the first unclaimed level ends
    // the search.
    for (int level = 2; level <= reached && !waiting; ++level)
        waiting = store.GetInt("LevelClaimed" + std::to_string(level), 0) == 0;
    return waiting && hands.CanTap("MenuFront/TopBar/level");
}

bool LevelClaimActivity::Act(Hands& hands, Random& /*random*/) {
    if (hands.Screen() != "PlayerLevelMenu") {
        if (opened) return false;
        opened = true;
        return hands.Tap("MenuFront/TopBar/level");
    }
    for (int level = 1; level <= MAX_LEVELS; ++level)
        if (hands.Tap("PlayerLevel/PlayerLevelMenu/List/Rows/row" + std::to_string(level) +
                      "/claim"))
            return true;
    hands.Back();
    return true;
}

}  // namespace klonky
