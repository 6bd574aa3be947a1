/*
 * Registers four script commands that work the shop and the player-level menu and check the amount
 * of an item owned. The handlers look up their screen when the command runs, not when it is
 * registered, and return a failure with the reason if it is not there. They keep references to the
 * driver or the items, so both must outlive the registered commands.
 */
#include "game/items/shop/ShopScenarioCommands.h"

#include <charconv>
#include <string>

#include "engine/core/Scene.h"
#include "engine/game/Game.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/items/ItemContent.h"
#include "game/items/shop/ShopScreen.h"
#include "game/progression/PlayerLevelMenu.h"
#include "game/shell/BaseBar.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// The screen of that kind when it is the one on show (active), else null.
template <typename T>
T* Showing(ScenarioDriver& driver) {
    return driver.GetGame().GetScene().FindObjectOfType<T>();
}

// Item names have spaces ("Super Potion"): the words from `first` up to `end`.
std::string Words(const std::vector<std::string>& args, size_t first, size_t end) {
    std::string name;
    // For the arguments Super, Potion, 3 with first 0 and end 2 this gives "Super Potion". The
    // space goes before each word but the first, so none trails at the end.
    for (size_t i = first; i < end; ++i) name += (i > first ? " " : "") + args[i];
    return name;
}

}  // namespace

void RegisterShopCommands(ScenarioDriver& driver, const ItemContent& items) {
    // What the bottom bar's shop button does, for a script that starts where no bar shows.
    driver.Register("open-shop", 0, 0, [](const ScenarioLine&) {
        MenuManager* manager = MenuManager::Instance();
        // Both are tested because the script may run this before either exists.
        if (!manager || !manager->baseBar)
            return ScenarioOutcome::Fail("expected a screen manager with its bottom bar");
        manager->baseBar->ShopPressed();
        return ScenarioOutcome::Pass();
    });

    // The name may take one to four words, and all arguments belong to it.
    driver.Register(
        "buy-item", 1, 4,
        [&driver](const ScenarioLine& line) {
            ShopScreen* shop = Showing<ShopScreen>(driver);
            if (!shop) return ScenarioOutcome::Fail("expected the shop on show to buy from");
            const std::string name = Words(line.args, 0, line.args.size());
            ShopSlot* slot = shop->SlotFor(name);
            if (!slot)
                return ScenarioOutcome::Fail("expected a shop row for \"" + name +
                                             "\", but the shop does not list it");
            // Passing means only that the purchase was asked for. A script that needs to know
            // whether the amount rose follows with expect-item.
            slot->Buy1();
            return ScenarioOutcome::Pass();
        },
        "NAME");

    driver.Register(
        "claim-level-reward", 1, 1,
        [&driver](const ScenarioLine& line) {
            PlayerLevelMenu* menu = Showing<PlayerLevelMenu>(driver);
            if (!menu) return ScenarioOutcome::Fail("expected the player-level menu on show");
            int level = 0;
            const std::string& text = line.args[0];
            // from_chars stops at the first character that is no digit: "12x" reads as 12 with the
            // end at the x. The test of the end refuses that, and the error code catches text with
            // no number at all. Both lead to a null row, as does a level the menu does not list.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
            PlayerLevelSlot* row = error == std::errc() && end == text.data() + text.size()
                                       ? menu->RowFor(level)
                                       : nullptr;
            if (!row)
                return ScenarioOutcome::Fail("expected a listed level, found \"" + text + "\"");
            // Tested before the claim so that the failure can tell a reward already taken from a
            // level not yet reached.
            if (!row->ClaimOn())
                return ScenarioOutcome::Fail(
                    "expected level " + text + " to be claimable, but it is " +
                    (row->GetStatus() == PlayerLevelSlot::Status::Claimed ? "claimed already"
                                                                          : "not reached"));
            row->ClaimReward();
            return ScenarioOutcome::Pass();
        },
        "LEVEL");

    driver.Register(
        "expect-item", 2, 5,
        [&items](const ScenarioLine& line) {
            // The last argument is the amount and the words before it are the name, hence a limit
            // one higher than for buy-item.
            const std::string name = Words(line.args, 0, line.args.size() - 1);
            const std::string& expected = line.args.back();
            const Item* item = items.Find(name);
            if (!item) return ScenarioOutcome::Fail("expected an item named \"" + name + "\"");
            // The amounts are compared as text, so the script must write a plain number: "03" does
            // not match 3.
            const std::string found = std::to_string(item->AmountOwned());
            if (found == expected) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected " + expected + " of \"" + name + "\", found " +
                                         found);
        },
        "NAME N");
}

}  // namespace klonky
