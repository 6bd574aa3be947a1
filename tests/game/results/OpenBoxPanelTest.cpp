// The reward box of a player level-up, over the results in the real game scene: the claim opens
// it, it opens once, its buttons fade in on game time, the experience items it offers to use at
// once, the doubling video and the back key.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/items/Item.h"
#include "game/items/ItemContent.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/results/EndBattleScreen.h"
#include "game/results/OpenBoxPanel.h"
#include "game/services/KrConsentForm.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/MenuManager.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

// Drives the reward box through the menu manager of a complete scene, one frame at a time, and
// checks its buttons against the money and items paid. A test narrows the possible rewards to one
// item, shows the panel, opens the box, then takes one of its ways on: closing, using the item or
// doubling. That order matters, because each showing holds a new box. The video stub is ready at
// once and runs the reward callback inside ShowVideo, so no advert time has to pass.
class WatchedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return true; }
    void ShowVideo(std::function<void()> onWatched) override { onWatched(); }
};

class OpenBoxPanelTest : public CollectionFixture {
  protected:
    OpenBoxPanelTest() {
        Frames(1);
        KrConsentForm::SetHasPickedConsent(true);
        TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::VICTORY);
        SaveData::SetEggsHatched(1);
        Tournament::Round round;
        round.XPReward = 10;
        round.PlayerXPReward = 1;
        ladder.Name = "Box Ladder";
        ladder.Rounds = {round};
        // The list holds a pointer to this fixture's own member, so the entry must not outlast the
        // fixture.
        scene.tournaments->TournamentList.push_back(&ladder);
        // The claim test runs with this empty list, since it never opens the box. Tests that need
        // a known item fill the list through ShowBoxOf.
        Panel().boxRewards = {};
    }
    // Runs before `ladder` is destroyed. It takes out the last entry, so a test that pushes
    // another tournament must remove it first.
    ~OpenBoxPanelTest() override { scene.tournaments->TournamentList.pop_back(); }

    MenuManager& Manager() { return *scene.menuManager; }
    EndBattleScreen& Results() { return *Manager().endBattleScreen; }
    OpenBoxPanel& Panel() { return *Manager().openBoxPanel; }
    bool PanelOpen() { return Panel().gameObject().ActiveSelf(); }
    Item& Find(std::string_view name) {
        Item* item = Content().items.Find(name);
        // An ASSERT is not possible in a function that returns a value, so a missing item is
        // reported here by name.
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }
    // The results of a won round with `monster`, run to their end.
    void ShowResults(Monster& monster) {
        Manager().ShowEndBattleScreen(TournamentResult{&monster, false, &ladder, 0});
        // The cap is 1200 frames, 20 seconds of game time, so a sequence that never ends fails the
        // check below instead of hanging the run.
        for (int i = 0; i < 60 * 20 && Results().Running(); ++i) Frames(1);
        ASSERT_FALSE(Results().Running());
    }
    // Opens the panel with a box that can only hold `item`.
    void ShowBoxOf(Item& item) {
        // With a single entry the draw has one possible outcome, which lets the tests count that
        // item exactly.
        Panel().boxRewards = {{item.DisplayName(), item.DisplayName(), &item}};
        Manager().ShowOpenBoxScreen();
        Frames(1);
    }

    Tournament ladder;
};

TEST_F(OpenBoxPanelTest, APlayerLevelClaimOnTheResultsOpensTheBox) {
    ShowResults(Owned("Barney", 5));
    ASSERT_NE(Results().playerLevelBar, nullptr);
    EXPECT_FALSE(PanelOpen());
    Results().playerLevelBar->ClaimClicked();
    // No frame is stepped after the claim: the panel has to be open by the time ClaimClicked
    // returns.
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(Panel().TopText(), "TAP TO OPEN");
    EXPECT_FALSE(Panel().CloseShown());
    EXPECT_FALSE(Panel().UseCandyShown());
    EXPECT_FALSE(Panel().DoubleRewardShown());
}

TEST_F(OpenBoxPanelTest, TheBoxOpensOnceEachShowing) {
    ShowBoxOf(*Content().items.PotionPrefab);
    const int money = SaveData::Money();
    const int potions = Content().items.PotionPrefab->AmountOwned();
    Panel().OpenBox();
    const int paid = SaveData::Money() - money;
    // The payout has only a lower bound here, so the later checks compare with the measured `paid`
    // and not with a fixed sum.
    EXPECT_GE(paid, LevelUpRewardRenderer::COIN_STEP * LevelUpRewardRenderer::MIN_COIN_STEPS);
    // One repeat comes in the same frame and one two frames later, so neither an immediate second
    // tap nor a late one may pay.
    Panel().OpenBox();
    Frames(2);
    Panel().OpenBox();
    EXPECT_EQ(SaveData::Money(), money + paid);
    EXPECT_EQ(Content().items.PotionPrefab->AmountOwned(), potions + 1);
    EXPECT_NE(Panel().TopText().find("COINS"), std::string::npos);

    // Shown again, it holds a new box, unopened.
    Panel().CloseClicked();
    EXPECT_FALSE(PanelOpen());
    Manager().ShowOpenBoxScreen();
    EXPECT_FALSE(Panel().OpenedBox());
    ASSERT_NE(Panel().Box(), nullptr);
    EXPECT_FALSE(Panel().Box()->Opened());
    Panel().OpenBox();
    // Only a rise is checked, as the second box need not pay the same coins as the first.
    EXPECT_GT(SaveData::Money(), money + paid);
}

TEST_F(OpenBoxPanelTest, ButtonsStayFaintForFiveSecondsOfGameTimeThenFadeInOverTwo) {
    ShowBoxOf(*Content().items.PotionPrefab);
    EXPECT_FLOAT_EQ(Panel().ButtonOpacity(), 1.0f);
    Panel().OpenBox();
    struct Step {
        int frames;  // at 60 a second
        float low, high;
    };
    // Frames add up from step to step: 1, 291, 361, 431 and 551 after opening. At 361 frames, 6.02
    // s, a straight fade from 0.1 to 1 over two seconds from 5 s gives about 0.56, inside the
    // third range.
    const Step steps[] = {
        {1, 0.1f, 0.1f},            // just opened
        {4 * 60 + 50, 0.1f, 0.1f},  // 4.85 s
        {60 + 10, 0.5f, 0.6f},      // 6 s: half way
        {60 + 10, 1.0f, 1.0f},      // past 7 s
        {120, 1.0f, 1.0f},
    };
    for (const Step& step : steps) {
        Frames(step.frames);
        EXPECT_GE(Panel().ButtonOpacity(), step.low - 0.01f);
        EXPECT_LE(Panel().ButtonOpacity(), step.high + 0.01f);
    }
}

TEST_F(OpenBoxPanelTest, ExperienceItemsAreOfferedForUseByTheirRules) {
    struct Case {
        std::string_view item;
        bool candyUsedBefore;
        bool useCandy;
    };
    // The small item is offered only until a candy has been used, the large one regardless of
    // that, and a potion not at all.
    const Case cases[] = {
        {ItemContent::XP_UP_NAME, false, true},
        {ItemContent::XP_UP_NAME, true, false},
        {ItemContent::LARGE_XP_UP_NAME, false, true},
        {ItemContent::LARGE_XP_UP_NAME, true, true},
        {Content().items.PotionPrefab->DisplayName(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.candyUsedBefore ? " after a use" : " fresh"));
        OpenBoxPanel::CandyUsed().SetValue(c.candyUsedBefore);
        ShowBoxOf(Find(c.item));
        Panel().OpenBox();
        EXPECT_EQ(Panel().UseCandyShown(), c.useCandy);
        // Exactly one of the two buttons shows: while the item is offered for use, the player
        // can't simply close.
        EXPECT_EQ(Panel().CloseShown(), !c.useCandy);
        EXPECT_TRUE(Panel().DoubleRewardShown());
        // Hidden directly because the close button isn't there in the candy cases. The next case
        // then begins with a new showing.
        Panel().gameObject().SetActive(false);
    }
}

TEST_F(OpenBoxPanelTest, UsingTheCandyFeedsTheMonsterOnShowAndIsOfferedOnlyOnceForTheSmallOne) {
    OpenBoxPanel::CandyUsed().SetValue(false);
    Monster& barney = Owned("Barney", 5);
    // The results come first so that there is a monster on show for the candy to feed.
    ShowResults(barney);
    Item& xpUp = Find(ItemContent::XP_UP_NAME);
    const int owned = xpUp.AmountOwned();
    const int level = barney.Level(), xp = barney.XP();
    ShowBoxOf(xpUp);
    Panel().OpenBox();
    EXPECT_EQ(xpUp.AmountOwned(), owned + 1);
    Panel().UseCandyButtonOnClick();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(xpUp.AmountOwned(), owned) << "the item won is the one used";
    // Either rise will do, since XP alone need not be higher once a level has been gained.
    EXPECT_TRUE(barney.Level() > level || barney.XP() > xp);
    EXPECT_TRUE(OpenBoxPanel::CandyUsed().Value());

    ShowBoxOf(xpUp);
    Panel().OpenBox();
    EXPECT_TRUE(Panel().CloseShown());
    EXPECT_FALSE(Panel().UseCandyShown());
    Panel().UseCandyButtonOnClick();  // not on show: does nothing
    EXPECT_TRUE(PanelOpen());
    // The second item stays in the inventory: won, but not used.
    EXPECT_EQ(xpUp.AmountOwned(), owned + 1);
}

TEST_F(OpenBoxPanelTest, TheBackKeyClosesOnlyWhileTheCloseButtonShows) {
    ShowBoxOf(Find(ItemContent::LARGE_XP_UP_NAME));
    Manager().BackPressed();
    EXPECT_TRUE(PanelOpen()) << "unopened: no close button";
    Panel().OpenBox();
    ASSERT_FALSE(Panel().CloseShown());
    Manager().BackPressed();
    EXPECT_TRUE(PanelOpen()) << "a candy to decide on";

    ShowBoxOf(*Content().items.PotionPrefab);
    // The panel is still open from the candy half of the test, so it is hidden and shown again to
    // get a new box from the potion list.
    Panel().gameObject().SetActive(false);
    Manager().ShowOpenBoxScreen();
    Panel().OpenBox();
    ASSERT_TRUE(Panel().CloseShown());
    Manager().BackPressed();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(OpenBoxPanelTest, AWatchedVideoDoublesTheBoxOnTheNextFrame) {
    WatchedVideo video;
    Panel().rewardedVideo = &video;
    Item& potion = *Content().items.PotionPrefab;
    ShowBoxOf(potion);
    const int money = SaveData::Money(), potions = potion.AmountOwned();
    Panel().OpenBox();
    const int coins = SaveData::Money() - money;
    Panel().DoubleRewardOnClick();
    // The callback has already run inside the click, yet the money is unchanged until the next
    // frame.
    EXPECT_EQ(SaveData::Money(), money + coins) << "paid a frame after the video";
    Frames(1);
    EXPECT_EQ(SaveData::Money(), money + 2 * coins);
    // One potion came from opening the box and one from doubling it.
    EXPECT_EQ(potion.AmountOwned(), potions + 2);
    EXPECT_FALSE(Panel().DoubleRewardShown());
    EXPECT_NE(Panel().TopText().find("2x"), std::string::npos);
    Panel().DoubleRewardOnClick();
    Frames(2);
    EXPECT_EQ(SaveData::Money(), money + 2 * coins) << "doubled once";
    // The panel outlives the local `video`, so its pointer is cleared before the test returns.
    Panel().rewardedVideo = nullptr;
}

TEST_F(OpenBoxPanelTest, WithoutAVideoThePlayerIsToldAndNothingIsPaid) {
    ShowBoxOf(*Content().items.PotionPrefab);
    Panel().OpenBox();
    // Read after opening, so the box's own coins don't count as a payment for the video.
    const int money = SaveData::Money();
    Panel().DoubleRewardOnClick();
    // A doubling is paid on the following frame, so two frames would reveal a wrong one.
    Frames(2);
    EXPECT_TRUE(KrMsgBox::IsShowingDialog());
    EXPECT_EQ(SaveData::Money(), money);
    EXPECT_TRUE(Panel().DoubleRewardShown());
}

}  // namespace
}  // namespace klonky
