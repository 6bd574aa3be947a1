/*
 * Begin fixes the monster for the visit, and Act steps from the map through the collection and its
 * information to the experience panel. Once Done holds, the same checks lead back out, closing one
 * layer a call.
 */
#include "app/autoplay/ExperienceActivity.h"

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"

namespace klonky {
namespace {

constexpr const char* INFO = "CollectionOverlays/CharacterInfoScreen";
constexpr const char* PANEL = "ShopPanels/XPUpPanel/card";

}  // namespace

bool ExperienceActivity::Wanted(Hands& hands) {
    return wallet::Coins() >= ITEM_COINS + COINS_KEPT && !wallet::Prospect(content).empty() &&
           hands.CanTap("MenuFront/BaseBar/monsterBtn");
}

void ExperienceActivity::Begin() {
    prospect = wallet::Prospect(content);
    used = 0;
    opened = false;
}

bool ExperienceActivity::Done() const {
    // Asked afresh before each purchase: at 1500 coins and 250 an item, two are bought and the
    // third is refused at 1000. A changed prospect also ends the visit.
    return used >= ITEMS_PER_VISIT || wallet::Coins() < ITEM_COINS + COINS_KEPT ||
           wallet::Prospect(content) != prospect;
}

bool ExperienceActivity::Act(Hands& hands, Random& /*random*/) {
    if (hands.Visible(PANEL)) {
        if (Done()) return hands.Tap(std::string(PANEL) + "/close");
        // Counted even if the tap fails, which bounds the tries.
        ++used;
        return hands.Tap(std::string(PANEL) + "/xpUp/button");
    }
    if (hands.Visible(INFO)) {
        if (Done()) return hands.Tap(std::string(INFO) + "/panel/closeButton");
        // The button is hidden while the last item's experience is counted up.
        if (!hands.Tap(std::string(INFO) + "/panel/xpupBtn")) hands.Wait(0.3);
        return true;
    }
    const std::string screen = hands.Screen();
    if (screen == "CharacterSelectScreen") {
        if (Done()) return hands.Tap("MenuFront/BaseBar/mapBtn");
        return hands.TapInList("Collection/CharacterSelectScreen/grid/Content/" + prospect,
                               "Collection/CharacterSelectScreen/grid");
    }
    // Without opened, the map at the start would pass for the return.
    if (screen == "MapScreen" && opened) return false;
    opened = true;
    return hands.Tap("MenuFront/BaseBar/monsterBtn");
}

}  // namespace klonky
