#pragma once
// The shop's widgets from the UI kit: the shop screen's item list and the two panels the
// monster information screen opens (experience and energy refill), bound to their
// controllers. Everything is built hidden; the screen manager shows the screen.
#include <vector>

namespace klonky {

class Item;
class RefillEnergyPanel;
class Scene;
class ShopScreen;
class XPUpPanel;

struct ShopWidgets {
    ShopScreen* screen = nullptr;
    XPUpPanel* xpUpPanel = nullptr;
    RefillEnergyPanel* refillEnergyPanel = nullptr;
};

namespace ShopView {

// The panels sit on this canvas order: over the screens and the bars, under the fade.
inline constexpr int PANEL_SORT_ORDER = 300;

ShopWidgets Build(Scene& scene, const std::vector<Item*>& items, Item* potion, Item* xpUp,
                  Item* largeXPUp);

}  // namespace ShopView
}  // namespace klonky
