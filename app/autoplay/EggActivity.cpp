/*
 * Goes from the map to the collection, its hatch tile and the egg panel, then back. Act picks each
 * step from what is on screen, and chosen, cleared by Begin, tells the way out from the way in.
 */
#include "app/autoplay/EggActivity.h"

#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"

namespace klonky {
namespace {

constexpr const char* CHOICE = "Hatch/HatchPanel/EggChoicePanel/";

}  // namespace

bool EggActivity::Wanted(Hands& hands) {
    // 700 coins or 10 gems; either is enough.
    const bool affordable =
        wallet::Coins() >= EGG_COINS + COINS_SPARED || wallet::Gems() >= GOLDEN_EGG_GEMS;
    return affordable && hands.CanTap("MenuFront/BaseBar/monsterBtn");
}

bool EggActivity::Act(Hands& hands, Random& /*random*/) {
    if (hands.Visible(CHOICE)) {
        if (chosen) return hands.Tap("Hatch/HatchPanel/closeButton");
        // Set before the tap, so a panel still open on the next call is closed, not bought from
        // again.
        chosen = true;
        // The golden egg hatches the rarer monsters, whose caps reach the later tournaments.
        if (wallet::Gems() >= GOLDEN_EGG_GEMS)
            return hands.Tap(std::string(CHOICE) + "hatchRareButton");
        return hands.Tap(std::string(CHOICE) + "hatchButton");
    }
    if (chosen) {
        if (hands.Screen() == "MapScreen") return false;
        return hands.Tap("MenuFront/BaseBar/mapBtn");
    }
    if (hands.Screen() == "CharacterSelectScreen")
        return hands.TapInList("Collection/CharacterSelectScreen/grid/Content/hatch",
                               "Collection/CharacterSelectScreen/grid");
    return hands.Tap("MenuFront/BaseBar/monsterBtn");
}

}  // namespace klonky
