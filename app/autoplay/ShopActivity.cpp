/*
 * Makes one buying attempt per visit: Act opens the shop, taps buy on the first row named Potion,
 * and taps the map button on the next call.
 */
#include "app/autoplay/ShopActivity.h"

#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"

namespace klonky {
namespace {

constexpr const char* ROWS = "Shop/ShopScreen/List/Rows/row";
constexpr int MAX_ROWS = 24;

}  // namespace

bool ShopActivity::Wanted(Hands& hands) {
    return wallet::Items("Potion") < POTIONS_KEPT && wallet::Coins() >= COINS_SPARED &&
           hands.CanTap("MenuFront/BaseBar/shopBtn");
}

bool ShopActivity::Act(Hands& hands, Random& /*random*/) {
    const std::string screen = hands.Screen();
    if (screen != "ShopScreen") {
        if (bought) return false;
        return hands.Tap("MenuFront/BaseBar/shopBtn");
    }
    if (!bought) {
        // Set before the search, so a shop without that row, or a buy tap that fails, still leads
        // back to the map.
        bought = true;
        for (int row = 0; row < MAX_ROWS; ++row) {
            const std::string path = ROWS + std::to_string(row);
            if (hands.Text(path + "/name") != "Potion") continue;
            hands.Tap(path + "/buy1");
            break;
        }
        return true;
    }
    return hands.Tap("MenuFront/BaseBar/mapBtn");
}

}  // namespace klonky
