// The player level on the real store: the level menu's rows and claims, the results screen's
// bar filling across level-ups, and the reward box's coins, item, doubling and prize text.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/items/ItemKinds.h"
#include "game/persistence/SaveData.h"
#include "game/progression/LevelUpRewardRenderer.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/progression/PlayerLevelMenu.h"

namespace klonky {
namespace {

// Exercises the saved player level through three consumers: a menu of claimable level rewards, a
// bar that animates added experience, and a box that pays coins, items and thrown prizes. The
// fixture builds a Game with a SaveData component before each test body, and everything runs on
// that game's scene and store. Animated parts move only when the test steps the game, one frame of
// 1/60 second at a time. Amounts are then read back from SaveData and the items, so a test checks
// what was saved as well as what is shown.
constexpr float FRAME = 1.0f / 60.0f;

class PlayerLevelTest : public ::testing::Test {
  protected:
    // The curve has a single key of 100, which makes a bar share simply the saved experience over
    // 100: 50 XP is expected as 0.5.
    PlayerLevelTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        auto& data = game.GetScene().CreateObject("SaveData").AddComponent<SaveData>();
        data.XPPerLevel = {100};
        // 100 experience a level, whatever the level.
        data.PlayerLevelXP = AnimationCurve({Keyframe{0.0f, 100.0f, std::nullopt, std::nullopt}});
    }
    // The active state is set before the component is added, so with `active` false the component
    // joins an object that is already inactive. The scene holds the object; the returned reference
    // is not the caller's to delete.
    template <typename T>
    T& Make(const std::string& name, bool active = true) {
        GameObject& object = game.GetScene().CreateObject(name);
        object.SetActive(active);
        return object.AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(FRAME);
    }
    // Runs `routine` on `owner` until it ends, recording the bar each frame.
    std::vector<float> Run(PlayerLevelBar& bar, Routine routine) {
        // AddingXP must already be true when StartRoutine returns. The loop tests it before the
        // first step, so otherwise no frame would be recorded.
        bar.StartRoutine(std::move(routine));
        std::vector<float> fills;
        // 600 frames are ten seconds of game time. A routine that never finishes fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 600 && bar.AddingXP; ++i) {
            game.Step(FRAME);
            fills.push_back(bar.Fill());
        }
        EXPECT_FALSE(bar.AddingXP) << "the bar routine ends";
        return fills;
    }

    Game game;
};

TEST_F(PlayerLevelTest, RowsShowEachLevelsRewardAndWhetherItCanBeClaimed) {
    PlayerLevelMenu& menu = Make<PlayerLevelMenu>("PlayerLevelMenu");
    // Each pair holds the gems and whether an egg comes with them, and index i belongs to level i
    // + 1. So {0, true} is level 2 and reads "free egg", while {0, false} is level 4 and has no
    // text.
    menu.playerLevelRewards = {{1, false}, {0, true}, {5, true}, {0, false}, {1200, false}};
    SaveData::SetPlayerLevel(0);
    menu.MyEnable();
    ASSERT_EQ(menu.Rows().size(), 5u);
    EXPECT_EQ(menu.Rows().front()->Level(), 5) << "the highest level at the top";
    for (const auto& row : menu.Rows()) {
        EXPECT_EQ(row->GetStatus(), PlayerLevelSlot::Status::Unreached) << row->Level();
        EXPECT_FALSE(row->ClaimOn());
    }
    EXPECT_EQ(menu.GetAmountUnclaimed(), 0);
    EXPECT_EQ(menu.RowFor(1)->RewardText(), "+1 gem\n");
    EXPECT_EQ(menu.RowFor(2)->RewardText(), "free egg\n");
    EXPECT_EQ(menu.RowFor(3)->RewardText(), "+5 gems\nfree egg\n");
    EXPECT_EQ(menu.RowFor(4)->RewardText(), "");
    EXPECT_EQ(menu.RowFor(5)->RewardText(), "+1,200 gems\n");
    EXPECT_FLOAT_EQ(menu.ScrollPosition(), 3.5f / 5.0f);

    SaveData::SetPlayerLevel(3);
    // The menu is enabled again so that its rows are judged against the new level: 1 to 3 become
    // claimable, 4 and 5 stay out of reach.
    menu.MyEnable();
    EXPECT_EQ(menu.GetAmountUnclaimed(), 3);
    EXPECT_TRUE(menu.RowFor(3)->ClaimOn());
    EXPECT_FALSE(menu.RowFor(4)->ClaimOn());
    EXPECT_FLOAT_EQ(menu.ScrollPosition(), 1.0f);
}

TEST_F(PlayerLevelTest, AClaimPaysOnceAndIsKeptInTheStore) {
    PlayerLevelMenu& menu = Make<PlayerLevelMenu>("PlayerLevelMenu");
    menu.playerLevelRewards = {{1, false}, {1, false}, {5, true}, {1, false}};
    SaveData::SetPlayerLevel(3);
    SaveData::SetGems(2);
    SaveData::SetFreeEggs(0);
    menu.MyEnable();

    // Level 3 gives five gems and an egg, so the two gems owned become 7 and the eggs go from 0 to
    // 1.
    menu.RowFor(3)->ClaimReward();
    EXPECT_EQ(SaveData::Gems(), 7);
    EXPECT_EQ(SaveData::FreeEggs(), 1);
    EXPECT_EQ(menu.RowFor(3)->GetStatus(), PlayerLevelSlot::Status::Claimed);
    // The claim is kept under a key ending in the level number. Renaming the key would make
    // claimed levels in existing saves look unclaimed.
    EXPECT_EQ(game.GetStore().GetInt("LevelClaimed3"), 1);
    menu.RowFor(3)->ClaimReward();
    EXPECT_EQ(SaveData::Gems(), 7) << "a second tap pays nothing";
    menu.RowFor(4)->ClaimReward();
    EXPECT_EQ(SaveData::Gems(), 7) << "a level not reached cannot be claimed";

    // Enabling again shows that the claim outlasts the rows' own state: level 3 stays claimed,
    // which leaves levels 1 and 2 as the two unclaimed.
    menu.MyEnable();
    EXPECT_EQ(menu.RowFor(3)->GetStatus(), PlayerLevelSlot::Status::Claimed);
    EXPECT_EQ(menu.RowFor(2)->GetStatus(), PlayerLevelSlot::Status::Claimable);
    EXPECT_EQ(menu.GetAmountUnclaimed(), 2);
}

TEST_F(PlayerLevelTest, AddingXPAcrossTwoLevelsLeavesTheBarFullAndTheClaimOn) {
    SaveData::SetPlayerLevel(1);
    SaveData::SetPlayerXP(50);
    PlayerLevelBar& bar = Make<PlayerLevelBar>("bar");
    int opened = 0;
    bar.OpenBox = [&] { ++opened; };
    EXPECT_FLOAT_EQ(bar.Fill(), 0.5f);
    EXPECT_TRUE(bar.ContinueShown());

    // 50 + 170 = 220 XP: two levels at 100 each take the player from 1 to 3, and 20 XP is left
    // over.
    std::vector<float> fills = Run(bar, bar.AddXP(170));
    EXPECT_EQ(SaveData::PlayerLevel(), 3);
    EXPECT_EQ(SaveData::PlayerXP(), 20);
    EXPECT_FLOAT_EQ(bar.Fill(), 1.0f) << "full after a level-up, not the new level's 0.2";
    EXPECT_TRUE(bar.ClaimPressable());
    EXPECT_TRUE(bar.ClaimWarningShown());
    EXPECT_TRUE(bar.SecondClaimShown());
    EXPECT_FALSE(bar.ContinueShown());
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "never emptied between levels";

    // The claim is what releases the full bar: it calls OpenBox once, turns the claim off and
    // brings Continue back.
    bar.ClaimClicked();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(bar.ClaimPressable());
    EXPECT_FALSE(bar.ClaimWarningShown());
    EXPECT_TRUE(bar.ContinueShown());
    EXPECT_FLOAT_EQ(bar.Fill(), 0.0f);
}

TEST_F(PlayerLevelTest, AddingXPWithinALevelFillsFromTheOldToTheNewShare) {
    SaveData::SetPlayerLevel(2);
    SaveData::SetPlayerXP(20);
    PlayerLevelBar& bar = Make<PlayerLevelBar>("bar");
    std::vector<float> fills = Run(bar, bar.AddXP(60));
    EXPECT_EQ(SaveData::PlayerLevel(), 2);
    ASSERT_GE(fills.size(), 2u) << "it animates over frames";
    // By the first recorded value the bar has already moved 2/60 of its length, so about 0.233 is
    // expected and not the starting 0.2.
    EXPECT_NEAR(fills.front(), 0.2f + 2 * FRAME, 1e-4f);
    EXPECT_FLOAT_EQ(fills.back(), 0.8f) << "stops at the target, not past it";
    EXPECT_FALSE(bar.ClaimPressable());
    EXPECT_TRUE(bar.ContinueShown());
}

class RewardBoxTest : public PlayerLevelTest {
  protected:
    // `box` has a default initializer, so it is already made, on the base fixture's game, when
    // this body fills its rewards. Each entry points at one of the two items held here, which lets
    // the tests count what was handed out.
    RewardBoxTest() {
        potion.SetDisplayName("Potion");
        shield.SetDisplayName("Shield");
        box.rewards = {{"potion", "potion-x2", &potion}, {"shield", "shield-x2", &shield}};
    }
    HealthPotionItem potion;
    ShieldItem shield;
    LevelUpRewardRenderer& box = Make<LevelUpRewardRenderer>("box");
};

TEST_F(RewardBoxTest, ALevelUpBoxPaysThirtyToNinetyFiveCoinsInFivesAndAnItem) {
    std::set<int> seen;
    for (uint64_t seed = 0; seed < 500; ++seed) {
        // Seeding before each opening makes the 500 draws the same on every run.
        box.random.Seed(seed);
        // Money adds up over the loop, so each payment is measured as a difference.
        const int before = SaveData::Money();
        box.OpenBox();
        const int coins = box.Coins();
        ASSERT_GE(coins, 30);
        ASSERT_LE(coins, 95);
        ASSERT_EQ(coins % 5, 0);
        ASSERT_EQ(SaveData::Money() - before, coins);
        seen.insert(coins);
    }
    // Each of the 14 amounts is missed by 500 draws with a chance below 1e-15.
    EXPECT_EQ(seen.size(), 14u);
    // The two counts together equal the number of openings, so each opening gave exactly one item,
    // whichever it was.
    EXPECT_EQ(potion.AmountOwned() + shield.AmountOwned(), 500);
}

TEST_F(RewardBoxTest, DoublingRepeatsTheSameCoinsAndItem) {
    box.random.Seed(11);
    SaveData::SetMoney(0);
    EXPECT_EQ(box.TopText(), "TAP TO OPEN");
    box.GiveDoubleReward();
    EXPECT_EQ(SaveData::Money(), 0) << "nothing to double before a box is opened";

    // Money was set to 0 above, so the total after doubling must be exactly twice the coins drawn
    // here.
    Item* item = box.OpenBox();
    ASSERT_NE(item, nullptr);
    const int coins = box.Coins();
    EXPECT_EQ(box.TopText(), std::to_string(coins) + " COINS\n+ " + item->DisplayName());
    box.GiveDoubleReward();
    EXPECT_EQ(SaveData::Money(), 2 * coins);
    EXPECT_EQ(item->AmountOwned(), 2);
    // The reward is still the item drawn first: doubling hands out the same one again and makes no
    // new draw.
    EXPECT_EQ(box.Reward()->itemPrefab, item);
    EXPECT_TRUE(box.Doubled());
    EXPECT_EQ(box.TopText(), std::to_string(2 * coins) + " COINS\n+ 2x " + item->DisplayName());
    EXPECT_EQ(box.CoinBursts(), 2);
}

TEST_F(RewardBoxTest, ATournamentPrizeThrowsItsEggsAndGemsAndNamesItsItemOrTheEgg) {
    for (int eggs : {0, 3}) {
        SCOPED_TRACE(eggs);
        LevelUpRewardRenderer& prize = Make<LevelUpRewardRenderer>("prize");
        prize.rewards = box.rewards;
        prize.OpenBox(1500, eggs, 2, false);
        // The text is the same for both egg counts; the pictures tell them apart, with eggs + 2
        // gems giving 2 and then 5.
        EXPECT_EQ(prize.TopText(), "1,500 COINS\n+ 2 GEM(S)\n+  FREE EGG");
        EXPECT_EQ(prize.ThrownPictures().size(), size_t(eggs + 2));
        EXPECT_EQ(prize.CoinRate(), 1500);
    }
    const int owned = potion.AmountOwned() + shield.AmountOwned();
    EXPECT_EQ(owned, 0) << "no item without the random item";

    // One egg and three gems make four pictures, the egg first, which is why gem k is found at
    // index k + 1.
    box.OpenBox(40, 1, 3, true);
    const auto& thrown = box.ThrownPictures();
    ASSERT_EQ(thrown.size(), 4u);
    EXPECT_EQ(thrown[0].kind, LevelUpRewardRenderer::Thrown::Kind::Egg);
    EXPECT_FLOAT_EQ(thrown[0].force.y, 400.0f);
    EXPECT_GE(thrown[0].force.x, 10.0f);
    EXPECT_LE(thrown[0].force.x, 100.0f);
    for (int k = 0; k < 3; ++k) {
        const auto& gem = thrown[size_t(k + 1)];
        // The gems fan out by their index: x runs -50, -30, -10 and z runs 50, 70, 90, with the
        // same upward 400.
        EXPECT_EQ(gem.force, glm::vec3(50 + 20 * k - 100, 400, 50 + 20 * k)) << k;
        EXPECT_LE(std::abs(gem.torque.x), 100.0f);
    }
    ASSERT_NE(box.Reward(), nullptr);
    EXPECT_EQ(box.TopText(), "40 COINS\n+ 3 GEM(S)\n+ " + box.Reward()->itemPrefab->DisplayName());
    EXPECT_EQ(potion.AmountOwned() + shield.AmountOwned(), 1);
}

TEST_F(RewardBoxTest, TheStarBurstGrowsInAThirdOfASecondThenStretchesInDepth) {
    EXPECT_EQ(box.BurstScale(), glm::vec3(0.0f));
    box.OpenBox();
    Frames(10);
    // Growth is three full sizes a second, so ten frames give 10 * 3/60 = 0.5, a burst scale of
    // 40.
    EXPECT_NEAR(box.BurstScale().x, 80.0f * 30 * FRAME, 1e-3f);
    EXPECT_EQ(box.BurstScale().x, box.BurstScale().z) << "uniform while it grows";
    EXPECT_NEAR(box.PictureScale(), 30 * FRAME, 1e-4f);
    // Now 25 frames in: growth ended at frame 20, and the five since were enough to stretch the
    // depth from 80 to 850.
    Frames(15);
    EXPECT_EQ(box.BurstScale(), glm::vec3(80, 80, 850));
    EXPECT_FLOAT_EQ(box.PictureScale(), 1.0f);
    EXPECT_NEAR(box.BurstAngle(), 90.0f * 25 * FRAME, 1e-2f);
}

}  // namespace
}  // namespace klonky
