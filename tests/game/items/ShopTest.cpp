// The shop's rows and the panels that sell in context, on the real store: what a row lists and
// shows, purchases at the price edges, the battle's buy panel closing on a purchase, the
// experience panel's buy-and-use, and the energy refill for a gem or a video.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/battle/hud/ItemPanel.h"
#include "game/items/ItemKinds.h"
#include "game/items/shop/RefillEnergyPanel.h"
#include "game/items/shop/ShopScreen.h"
#include "game/items/shop/XPUpPanel.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"

namespace klonky {
namespace {

// Tests the shop screen, its slots and the selling panels as separate components in an otherwise
// bare scene, with money, gems and owned amounts kept in the real save data. A typical test makes
// items, places a panel on an inactive object, wires its pointers, sets the wallet and then
// presses the panel's methods directly. The results are read from the wallet, the amount owned and
// whether the panel is still open. Frames are stepped only where a refill is expected to arrive
// later.
class ShopTest : public ::testing::Test {
  protected:
    ShopTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        auto& data = game.GetScene().CreateObject("SaveData").AddComponent<SaveData>();
        data.XPPerLevel = {100, 200, 300};
        data.PlayerLevelXP = AnimationCurve({Keyframe{0.0f, 100.0f, std::nullopt, std::nullopt}});
    }
    // The fixture keeps ownership and hands out a reference. The reference stays good when more
    // items are made, because a growing vector moves the pointers and not the items themselves.
    template <typename Kind = ShieldItem>
    Kind& MakeItem(const std::string& name, int cost, int x5Cost, bool gems = false,
                   int level = 0) {
        auto item = std::make_unique<Kind>();
        item->SetDisplayName(name);
        item->Cost = cost;
        item->X5Cost = x5Cost;
        item->CostsGems = gems;
        item->PlayerLevelNeeded = level;
        Kind& made = *item;
        items.push_back(std::move(item));
        return made;
    }
    // The object is inactive before the component is added, so a test can set the component's
    // fields first and choose the moment it is activated.
    template <typename T>
    T& Hidden(const std::string& name) {
        GameObject& object = game.GetScene().CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }
    Monster& Spawn() {
        auto species = std::make_shared<MonsterBreed>();
        species->Id = CharacterId::Barney;
        // Both ends of the curve are equal, so health does not depend on the level.
        species->HealthCurve = {100.0f, 100.0f};
        species->MaxLevel = 20;
        return game.GetScene().CreateObject("monster").AddComponent<Monster>(species);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60.0f);
    }

    Game game;
    std::vector<std::unique_ptr<Item>> items;
};

TEST_F(ShopTest, RowsListTheItemsTheLevelAllowsInOrderWithPlainPrices) {
    Item& potion = MakeItem("Potion", 1500, 6000);
    MakeItem("Shake", 10, 40, true, 3);
    Item& shield = MakeItem("Shield", 100, 400, false, 2);
    SaveData::SetPlayerLevel(2);
    shield.GiveAFreeOne();
    ShopScreen& shop = Hidden<ShopScreen>("ShopScreen");
    for (auto& item : items) shop.ItemPrefabs.push_back(item.get());
    shop.PotionPrefab = &potion;
    std::vector<std::string> pages;
    Subscription viewed =
        shop.PageViewed.Subscribe([&](std::string_view page) { pages.emplace_back(page); });

    // No frame is stepped in this test, so it calls MyEnable itself after the activation. The two
    // together must report exactly one page view.
    shop.gameObject().SetActive(true);
    shop.MyEnable();

    // The level needed is an inclusive bound: at level 2 the shield, which needs 2, is listed,
    // while the shake, which needs 3, is left out without leaving a gap in the order.
    ASSERT_EQ(shop.Slots().size(), 2u) << "the level-3 item is not listed at level 2";
    EXPECT_EQ(shop.Slots()[0]->NameText(), "Potion");
    EXPECT_EQ(shop.Slots()[0]->PriceText(), "1500 <sprite=0>") << "no thousands separator";
    EXPECT_EQ(shop.Slots()[1]->NameText(), "Shield");
    EXPECT_EQ(shop.Slots()[1]->AmountText(), "1");
    EXPECT_EQ(shop.SlotFor("Shake"), nullptr);
    EXPECT_EQ(pages, std::vector<std::string>{"Shop Screen"});

    // Used up in a battle while the shop was away: shown again, the row says so.
    shield.ConsumeOne();
    // Level 3 would now admit the shake, so an unchanged count of two shows that enabling again
    // refreshes the existing rows and builds none. The shield's amount goes from 1 to 0.
    SaveData::SetPlayerLevel(3);
    shop.MyEnable();
    EXPECT_EQ(shop.Slots().size(), 2u) << "rows are made once, at the first start";
    EXPECT_EQ(shop.Slots()[1]->AmountText(), "0");
    shop.GiveFreePotion();
    EXPECT_EQ(potion.AmountOwned(), 1);
}

TEST_F(ShopTest, PurchasesHappenOnlyWhenTheirCurrencyCoversThePrice) {
    struct Case {
        // The wallet figures are in the item's own currency, coins or gems according to the gems
        // flag.
        const char* what;
        bool gems;
        bool five;
        int wallet;
        int boughtAmount;
        int walletAfter;
    };
    // One costs 100 and five cost 400. A wallet of 399 therefore covers a single but not the five,
    // which must be refused whole: nothing is bought and all 399 stay.
    const Case cases[] = {
        {"one, exactly enough coins", false, false, 100, 1, 0},
        {"one, a coin short", false, false, 99, 0, 99},
        {"five, coins between the single and the five price", false, true, 399, 0, 399},
        {"five, exactly enough coins", false, true, 400, 5, 0},
        {"one, exactly enough gems", true, false, 100, 1, 0},
        {"one, a gem short", true, false, 99, 0, 99},
        {"five, a gem short", true, true, 399, 0, 399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Owned amounts are stored under the item's name, as the ItemPotion key in the buy panel
        // test shows. Numbering the names by the items made so far gives each case a fresh item
        // that starts at 0.
        Item& item = MakeItem(std::string("Item") + std::to_string(items.size()), 100, 400, c.gems);
        // The other currency is plentiful: only the item's own may pay.
        SaveData::SetMoney(c.gems ? 10000 : c.wallet);
        SaveData::SetGems(c.gems ? c.wallet : 10000);
        ShopSlot slot;
        slot.SetItem(item);
        c.five ? slot.Buy5() : slot.Buy1();
        EXPECT_EQ(item.AmountOwned(), c.boughtAmount);
        EXPECT_EQ(slot.AmountText(), std::to_string(c.boughtAmount));
        EXPECT_EQ(c.gems ? SaveData::Gems() : SaveData::Money(), c.walletAfter);
        EXPECT_EQ(c.gems ? SaveData::Money() : SaveData::Gems(), 10000);
    }
}

TEST_F(ShopTest, TheBuyPanelClosesOnAPurchaseAndStaysOpenWhenItCannotPay) {
    Item& item = MakeItem("Potion", 50, 200);
    BuyItemPanel& panel = Hidden<BuyItemPanel>("BuyItemPanel");

    // One coin below the price. The refused purchase leaves the panel set up for the item, so the
    // second try needs only the extra coin and no new call to DisplayForItem.
    SaveData::SetMoney(49);
    panel.DisplayForItem(item);
    panel.Buy1();
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(item.AmountOwned(), 0);

    SaveData::SetMoney(50);
    panel.Buy1();
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(game.GetStore().GetInt("ItemPotion"), 1);
    EXPECT_EQ(SaveData::Money(), 0);

    // Closed, it no longer listens: an amount changed elsewhere leaves it shut.
    panel.gameObject().SetActive(true);
    item.GiveAFreeOne();
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
}

TEST_F(ShopTest, TheExperiencePanelBuysAndUsesInOneTapOrDoesNothing) {
    auto& xpUp = MakeItem<XPUpItem>("XP Up", 250, 1000);
    auto& large = MakeItem<LargeXPUpItem>("Large XP Up", 20, 80, true);
    XPUpPanel& panel = Hidden<XPUpPanel>("XPUpPanel");
    panel.xpupItem = &xpUp;
    panel.largeXPUpItem = &large;
    Monster& monster = Spawn();
    // Each grant with the amount owned then: the item is consumed after its experience.
    std::vector<std::string> granted;
    // The callback notes the amount while the panel is still working, which exposes the order of
    // its steps. For a bought item that is 0 owned, 1 after paying, the callback sees 1, then 0
    // after use.
    panel.SetMonster(monster, [&](Item& item) {
        granted.push_back(item.DisplayName() + " " + std::to_string(item.AmountOwned()));
    });
    // With two of the large item owned and none of the small one, a single activation shows both
    // kinds of offer: one to buy with its price, one to use without.
    large.GiveAFreeOne();
    large.GiveAFreeOne();
    panel.gameObject().SetActive(true);
    EXPECT_EQ(panel.XPUpOffer().buttonText, "BUY");
    EXPECT_TRUE(panel.XPUpOffer().priceShown);
    EXPECT_EQ(panel.LargeXPUpOffer().buttonText, "USE");
    EXPECT_FALSE(panel.LargeXPUpOffer().priceShown);
    EXPECT_EQ(panel.LargeXPUpOffer().amountText, "2");

    SaveData::SetMoney(249);
    panel.XPUpClicked();
    EXPECT_TRUE(panel.gameObject().ActiveSelf()) << "too few coins: nothing, and it stays open";
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(SaveData::Money(), 249);

    SaveData::SetMoney(250);
    panel.XPUpClicked();
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(SaveData::Money(), 0);
    EXPECT_EQ(xpUp.AmountOwned(), 0) << "bought and used";

    // The purchase closed the panel, so it is opened again; the monster and callback set earlier
    // still apply. With no gems at all, only the owned stock can pay for this use, and it drops
    // from 2 to 1.
    panel.gameObject().SetActive(true);
    SaveData::SetGems(0);
    panel.LargeXPUpClicked();
    EXPECT_EQ(large.AmountOwned(), 1) << "an owned one is used without paying";
    EXPECT_EQ(granted, (std::vector<std::string>{"XP Up 1", "Large XP Up 2"}));
    EXPECT_EQ(panel.GetMonster(), &monster);
}

// Calls back from inside ShowVideo, before it returns, so a delay seen in the test comes from the
// panel and not from the video.
class WatchedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return true; }
    void ShowVideo(std::function<void()> onWatched) override { onWatched(); }
};

TEST_F(ShopTest, TheRefillPanelSellsFullEnergyForOneGemOrAWatchedVideo) {
    Monster& monster = Spawn();
    RefillEnergyPanel& panel = Hidden<RefillEnergyPanel>("RefillEnergyPanel");
    monster.SetEnergyRemaining(0);
    panel.DisplayForMonster(monster);

    // Without a gem the press changes nothing: the panel stays open and the energy stays at 0.
    // With exactly one gem the same press spends it, fills the energy to 20 and closes the panel.
    SaveData::SetGems(0);
    panel.GemPressed();
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(monster.EnergyRemaining(), 0);

    SaveData::SetGems(1);
    panel.GemPressed();
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(SaveData::Gems(), 0);
    EXPECT_EQ(monster.EnergyRemaining(), 20);

    WatchedVideo video;
    panel.rewardedVideo = &video;
    monster.SetEnergyRemaining(3);
    panel.DisplayForMonster(monster);
    // The video has already been watched when this returns, yet the energy must still read 3. The
    // two frames stepped next give the waiting refill time to arrive.
    panel.VideoPressed();
    EXPECT_EQ(monster.EnergyRemaining(), 3) << "the refill waits a frame after the video";
    Frames(2);
    EXPECT_EQ(monster.EnergyRemaining(), 20);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(SaveData::Gems(), 0) << "the video costs nothing";

    // No video to show: the panel stays up and the energy as it was.
    panel.rewardedVideo = nullptr;
    monster.SetEnergyRemaining(3);
    panel.DisplayForMonster(monster);
    // The frames are stepped here as well, since a refill that came late would go unnoticed if the
    // energy were checked straight after the press.
    panel.VideoPressed();
    Frames(2);
    EXPECT_EQ(monster.EnergyRemaining(), 3);
    EXPECT_TRUE(panel.IsOpen());
}

}  // namespace
}  // namespace klonky
