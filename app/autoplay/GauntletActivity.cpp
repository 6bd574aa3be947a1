#include "app/autoplay/GauntletActivity.h"

#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"

namespace klonky {
namespace {

constexpr const char* BUTTON = "Campaign/MapScreen/gauntlettButton";

}  // namespace

bool GauntletActivity::Wanted(Hands& hands) {
    if (!hands.CanTap(BUTTON)) return false;
    for (const std::string& name : wallet::Owned(content))
        if (wallet::Energy(name) >= RUN_ENERGY) return true;
    return false;
}

bool GauntletActivity::Act(Hands& hands, Random& /*random*/) {
    const std::string screen = hands.Screen();
    if (screen == "MapScreen") {
        if (entered) return false;
        entered = true;
        return hands.Tap(BUTTON);
    }
    if (screen == "CharacterSelectScreen") {
        // The highest level with the energy for a run; the run's battles are the player's.
        std::string best;
        for (const std::string& name : wallet::Owned(content))
            if (wallet::Energy(name) >= RUN_ENERGY &&
                (best.empty() || wallet::Level(name) > wallet::Level(best)))
                best = name;
        return !best.empty() &&
               hands.TapInList("Collection/CharacterSelectScreen/grid/Content/" + best,
                               "Collection/CharacterSelectScreen/grid");
    }
    hands.Wait(0.2);  // the battle and the results are answered by the player
    return true;
}

}  // namespace klonky
