// The results screen in the real game scene, reached through the screen manager: what each
// form pays, in which order, with skipping, and where its buttons lead.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Label.h"
#include "game/collection/InfoBar.h"
#include "game/collection/MonsterPreview.h"
#include "game/items/Item.h"
#include "game/items/ItemContent.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/results/EndBattleScreen.h"
#include "game/services/KrConsentForm.h"
#include "game/shell/ConsentScreen.h"
#include "game/shell/MenuManager.h"
#include "game/shell/TopBar.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

using Slot = EndBattleScreen::Slot;

// A video that is watched as soon as it is asked for.
class WatchedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return true; }
    // The callback runs before ShowVideo returns, so a test can check the payment right after
    // DoubleClick without stepping a frame.
    void ShowVideo(std::function<void()> onWatched) override { onWatched(); }
};

class EndBattleScreenTest : public CollectionFixture {
  protected:
    // These flags let a test go straight from ShowRound to the rewards: the consent question is
    // answered, the experience tutorial is done and the gauntlet is unlocked. The tests of those
    // three branches each undo one of them.
    EndBattleScreenTest() {
        Frames(1);
        KrConsentForm::SetHasPickedConsent(true);
        TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::VICTORY);
        SaveData::SetUnlockedGauntlett(true);
        SaveData::SetEggsHatched(1);
        // A ladder of our own with round rewards to tell apart; its progress is in the store.
        ladder.Name = "Test Ladder";
        // A first win adds the First amounts to the normal ones: 100 + 50 = 150 coins and 2 + 3 =
        // 5 gems, plus the egg. A repeat win pays 100 coins and 2 gems.
        Tournament::Round first;
        first.XPReward = 30;
        first.CashReward = 100;
        first.FirstCashReward = 50;
        first.GemReward = 2;
        first.FirstGemReward = 3;
        first.PlayerXPReward = 4;
        first.GivesEggFirstTime = true;
        Tournament::Round empty;  // pays nothing at all
        ladder.Rounds = {first, empty};
        scene.tournaments->TournamentList.push_back(&ladder);
    }
    // The scene's list holds a plain pointer to `ladder`, a member of this fixture, so it has to
    // come out before the member is destroyed. pop_back relies on the ladder still being the last
    // entry.
    ~EndBattleScreenTest() override { scene.tournaments->TournamentList.pop_back(); }

    MenuManager& Manager() { return *scene.menuManager; }
    EndBattleScreen& Results() { return *Manager().endBattleScreen; }
    // Only enters the screen. Progress is written during this call, while the rewards need frames
    // to be stepped afterwards. `round` is an index into ladder.Rounds.
    void ShowRound(Monster& monster, bool defeated, int round) {
        Manager().ShowEndBattleScreen(TournamentResult{&monster, defeated, &ladder, round});
    }
    // Runs the sequence to its end (a generous bound: it takes a few seconds).
    void RunToEnd() {
        for (int i = 0; i < 60 * 20 && Results().Running(); ++i) Frames(1);
        // A fatal assertion in a helper returns from the helper only, so the calling test still
        // runs on after a failure here.
        ASSERT_FALSE(Results().Running());
    }

    // The round's result sounds: how many of each since the test began.
    int Played(SoundClip clip) const {
        // The count is never reset, so a test with several rounds compares it before and after
        // each one.
        int n = 0;
        for (const NullAudio::PlayedClip& played : audio.PlayedClips()) n += played.clip == clip;
        return n;
    }

    NullAudio audio;
    Tournament ladder;
};

TEST_F(EndBattleScreenTest, EachOutcomePaysItsOwnRewards) {
    struct Case {
        const char* name;
        bool defeated;
        int progressBefore, round;
        int xp, coins, gems, playerXp, eggs, progressAfter;
        bool coinSlot, gemSlot, eggSlot;
    };
    // Progress counts the rounds beaten, so round 0 is a first win at progress 0 and a repeat at
    // progress 1. The defeat pays 30 / 4 = 7 XP and leaves progress at 0. In the last case both
    // rounds are already beaten, so progress stays at 2.
    const Case cases[] = {
        // A quarter of the experience (integer division) and nothing else.
        {"defeat", true, 0, 0, 7, 0, 0, 0, 0, 0, false, false, false},
        {"first win", false, 0, 0, 30, 150, 5, 4, 1, 1, true, true, true},
        {"repeat win", false, 1, 0, 30, 100, 2, 4, 0, 1, true, true, false},
        {"all zero", false, 2, 1, 0, 0, 0, 0, 0, 2, false, false, false},
    };
    Monster& barney = Owned("Barney", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ladder.SetProgress(c.progressBefore);
        // The cases run on one store and one monster, so every reward is measured as a difference
        // from these values.
        const int xp = barney.XP(), money = SaveData::Money(), gems = SaveData::Gems();
        const int playerXp = SaveData::PlayerXP(), eggs = SaveData::FreeEggs();
        const int wins = Played(SoundClip::Victory), losses = Played(SoundClip::Defeat);
        ShowRound(barney, c.defeated, c.round);
        EXPECT_EQ(Manager().CurrentMenu(), &Results());
        EXPECT_EQ(Played(SoundClip::Victory) - wins, c.defeated ? 0 : 1);
        EXPECT_EQ(Played(SoundClip::Defeat) - losses, c.defeated ? 1 : 0);
        EXPECT_EQ(ladder.Progress(), c.progressAfter) << "progress is written at entry";
        RunToEnd();
        EXPECT_EQ(barney.XP() - xp, c.xp);
        EXPECT_EQ(SaveData::Money() - money, c.coins);
        EXPECT_EQ(SaveData::Gems() - gems, c.gems);
        EXPECT_EQ(SaveData::PlayerXP() - playerXp, c.playerXp);
        EXPECT_EQ(SaveData::FreeEggs() - eggs, c.eggs);
        // A reward slot is shown only when its amount is above zero, so the defeat and the empty
        // round show none of the three.
        EXPECT_EQ(Results().SlotShown(Slot::Coin), c.coinSlot);
        EXPECT_EQ(Results().SlotShown(Slot::Gem), c.gemSlot);
        EXPECT_EQ(Results().SlotShown(Slot::Egg), c.eggSlot);
        EXPECT_EQ(Results().ShownHeader(),
                  c.defeated ? EndBattleScreen::Header::Defeat : EndBattleScreen::Header::Victory);
        EXPECT_EQ(Results().RematchShown(), c.defeated);
        EXPECT_TRUE(Results().ContinueShown());
    }
}

TEST_F(EndBattleScreenTest, RewardsAreWrittenInOrderAndSkippingStillPaysThemAll) {
    Monster& barney = Owned("Barney", 5);
    const int xp = barney.XP(), money = SaveData::Money(), gems = SaveData::Gems();
    const int playerXp = SaveData::PlayerXP(), eggs = SaveData::FreeEggs();
    std::vector<std::string> order;
    // Notes a reward the first time its saved value differs from the value before the round; later
    // calls with the same name add nothing.
    auto note = [&](const char* name, bool changed) {
        if (changed && std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
    };
    ShowRound(barney, false, 0);
    // Noted before any frame is stepped, because progress must be saved on entry, ahead of every
    // reward.
    note("progress", ladder.Progress() == 1);
    while (Results().Running()) {
        Frames(1);
        note("xp", barney.XP() != xp);
        note("coins", SaveData::Money() != money);
        note("gems", SaveData::Gems() != gems);
        note("player xp", SaveData::PlayerXP() != playerXp);
        note("egg", SaveData::FreeEggs() != eggs);
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"progress", "xp", "coins", "gems", "player xp", "egg"}));

    // The same round again, skipped from its first frame: paid in full, same buttons.
    const int moneyBefore = SaveData::Money(), xpBefore = barney.XP();
    // Progress is now 1, so this is a repeat win: 100 coins are expected and not 150.
    ShowRound(barney, false, 0);
    Results().SkipRewards();
    // Three frames are far too few for the normal sequence, so finding it finished with everything
    // paid shows that skipping shortens the waits and not the rewards.
    Frames(3);
    EXPECT_FALSE(Results().Running());
    EXPECT_EQ(SaveData::Money() - moneyBefore, 100);
    EXPECT_EQ(barney.XP() - xpBefore, 30);
    EXPECT_TRUE(Results().ContinueShown());
    EXPECT_TRUE(Results().DoubleCoinsShown());
    EXPECT_FALSE(Results().RematchShown());
}

TEST_F(EndBattleScreenTest, TheExperienceTutorialHoldsTheSequenceOnceUntilDismissed) {
    // Deleting the key undoes the fixture's completed flag, so the tutorial is due again.
    Store::Instance().DeleteKey(TutorialInfo::Key(TutorialInfo::Tutorial::VICTORY));
    Monster& barney = Owned("Barney", 5);
    // Makes the win a repeat, which pays the plain 100 coins.
    ladder.SetProgress(1);
    const int money = SaveData::Money();
    ShowRound(barney, false, 0);
    Results().SkipRewards();
    // Five seconds of frames with the skip already asked for: the sequence must still be waiting,
    // with no coins paid, until the tutorial is dismissed.
    Frames(60 * 5);
    EXPECT_TRUE(Results().XPTutorialShown());
    EXPECT_TRUE(Results().Running()) << "skipping does not pass the tutorial";
    EXPECT_EQ(SaveData::Money(), money);
    Results().DismissXPTutorial();
    RunToEnd();
    EXPECT_EQ(SaveData::Money() - money, 100);
    ShowRound(barney, false, 0);
    RunToEnd();
    EXPECT_FALSE(Results().XPTutorialShown()) << "once in the life of the install";
}

// Leaving mid-sequence would stop it before the later rewards were paid.
TEST_F(EndBattleScreenTest, NothingLeadsOffTheScreenWhileTheRewardsArePaid) {
    Monster& barney = Owned("Barney", 5);
    ShowRound(barney, false, 0);
    ASSERT_NE(Manager().topBar, nullptr);
    // The top bar is hidden while the rewards are paid, which takes away its ways off the screen.
    // The Back press below must be ignored for the same reason.
    EXPECT_FALSE(Manager().topBar->gameObject().ActiveSelf());
    Manager().BackPressed();
    Frames(2);
    EXPECT_EQ(Manager().CurrentMenu(), &Results());
    EXPECT_FALSE(Results().ContinueShown());
}

TEST_F(EndBattleScreenTest, DoubleCoinsPayTheBattlesCoinsAgainOnlyWhenWatched) {
    Monster& barney = Owned("Barney", 5);
    ladder.SetProgress(1);
    ShowRound(barney, false, 0);
    RunToEnd();
    const int money = SaveData::Money();
    // The button goes away after the click even though nothing was paid.
    Results().DoubleClick();  // no video on the desktop: nothing is paid
    EXPECT_EQ(SaveData::Money(), money);
    EXPECT_FALSE(Results().DoubleCoinsShown());
    EXPECT_FALSE(Results().DoubleCoinResultShown());

    WatchedVideo video;
    Results().rewardedVideo = &video;
    ShowRound(barney, false, 0);
    RunToEnd();
    // Read after the round's own 100 coins are in, so the difference below is the doubled part
    // alone.
    const int paid = SaveData::Money();
    Results().DoubleClick();
    EXPECT_EQ(SaveData::Money() - paid, 100);
    EXPECT_EQ(Results().DoubleCoinRewardText(), "x100");
    EXPECT_TRUE(Results().DoubleCoinResultShown());
    // The screen keeps a plain pointer and lives longer than the local `video`, so the pointer is
    // cleared before the video goes out of scope.
    Results().rewardedVideo = nullptr;
}

// Each amount is on the screen while its bar fills, not only once the bar is full: a round
// (30 XP, 4 player XP) and a training game (score 10: 10 XP, 2 player XP).
TEST_F(EndBattleScreenTest, AnAmountShowsAsItsBarStartsFilling) {
    Monster& barney = Owned("Barney", 5);
    GameObject* rewards = game.GetScene().Find("Results/EndBattleScreen/panel/rewards");
    GameObject* level = game.GetScene().Find("Results/EndBattleScreen/panel/playerLevel");
    ASSERT_TRUE(rewards && level);
    struct Case {
        const char* name;
        std::function<void()> show;
        const char *xp, *playerXp;
    };
    const Case cases[] = {
        {"round", [&] { ShowRound(barney, false, 0); }, "XP x30", "+4 XP"},
        {"training", [&] { Manager().ShowEndTrainingScreen(barney, 10, 0); }, "XP EARNED: 10",
         "+2 XP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // The labels on the first frame each bar fills.
        std::string xpLine, playerXpLine;
        while (Results().Running()) {
            Frames(1);
            // The empty check keeps the text of the first frame on which the bar is filling. A
            // label written only once the bar was full would not hold the amount yet.
            if (xpLine.empty() && Results().xpBar->AddingXP())
                xpLine = rewards->GetComponent<Label>()->Text();
            if (playerXpLine.empty() && Results().playerLevelBar->AddingXP)
                playerXpLine = level->GetComponent<Label>()->Text();
        }
        EXPECT_NE(xpLine.find(c.xp), std::string::npos) << xpLine;
        EXPECT_NE(playerXpLine.find(c.playerXp), std::string::npos) << playerXpLine;
    }
}

TEST_F(EndBattleScreenTest, TheMonsterThatFoughtStandsOnTheResultsAndLeavesWithThem) {
    Monster& barney = Owned("Barney", 5);
    ShowRound(barney, true, 0);
    Frames(1);
    // The panel is whole from the first frame, while the sequence still waits to pay.
    ASSERT_NE(Results().statsText, nullptr);
    // Checked after one frame and before RunToEnd, so the stats and the model cannot depend on the
    // payments having finished.
    EXPECT_EQ(Results().statsText->Text(), barney.GetFormattedStats());
    MonsterPreview* preview = Results().monsterRenderer;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->MonsterPrefab(), &barney);
    EXPECT_NE(preview->MonsterInstance(), nullptr);
    RunToEnd();
    Results().ReturnToTournamentInfoScreen();
    // The model is looked for only after a frame has passed since leaving the screen.
    Frames(1);
    EXPECT_NE(Manager().CurrentMenu(), &Results());
    EXPECT_EQ(preview->MonsterInstance(), nullptr) << "no model left standing in the world";
}

TEST_F(EndBattleScreenTest, ContinueOpensTheCompletionOnlyAfterTheWinThatCompletedTheLadder) {
    Monster& barney = Owned("Barney", 5);
    std::vector<bool> completed;
    Subscription link = Results().ContinueRequested.Subscribe(
        [&](const Tournament&, bool done) { completed.push_back(done); });
    // The ladder has two rounds. Winning round 1 at progress 1 brings it to 2 and completes it, so
    // the first Continue reports true. The second win finds progress already at 2 and reports
    // false.
    ladder.SetProgress(1);
    ShowRound(barney, false, 1);  // the last round, won for the first time
    RunToEnd();
    Results().ReturnToTournamentInfoScreen();
    ShowRound(barney, false, 1);  // won again
    RunToEnd();
    Results().ReturnToTournamentInfoScreen();
    EXPECT_EQ(completed, (std::vector<bool>{true, false}));
}

TEST_F(EndBattleScreenTest, RematchSpendsTheRoundsEnergyOnceOrOpensTheRefill) {
    Monster& barney = Owned("Barney", 5);
    int rematches = 0, refills = 0;
    Subscription a = Results().RematchRequested.Subscribe(
        [&](const Tournament&, int, Monster&) { ++rematches; });
    Subscription b = Results().RefillRequested.Subscribe([&](Monster&) { ++refills; });
    // Exactly one rematch's worth of energy, so the first click takes it to 0.
    barney.SetEnergyRemaining(ladder.Rounds[0].EnergyCost);
    ShowRound(barney, true, 0);
    RunToEnd();
    Results().RematchClicked();
    // The second click finds no energy left, yet it must neither start another rematch nor ask for
    // a refill: one visit to the screen accepts one rematch.
    Results().RematchClicked();
    EXPECT_EQ(rematches, 1);
    EXPECT_EQ(barney.EnergyRemaining(), 0);
    EXPECT_EQ(refills, 0);

    // A new visit accepts a click again. The energy is still 0, so this time the refill is
    // requested and the rematch count stays at 1.
    ShowRound(barney, true, 0);
    RunToEnd();
    Results().RematchClicked();
    EXPECT_EQ(rematches, 1);
    EXPECT_EQ(refills, 1);
}

TEST_F(EndBattleScreenTest, ADefeatWithTheGauntletLockedLeavesOnlyByRematchOrInvitation) {
    // With the gauntlet locked, a defeat offers the invitation in place of Continue. Pressing it
    // is also what unlocks the gauntlet in the save.
    SaveData::SetUnlockedGauntlett(false);
    Monster& barney = Owned("Barney", 5);
    ShowRound(barney, true, 0);
    RunToEnd();
    EXPECT_FALSE(Results().ContinueShown());
    EXPECT_TRUE(Results().RematchShown());
    EXPECT_TRUE(Results().TryGauntlettShown());
    Results().TryGauntletPressed();
    EXPECT_TRUE(SaveData::UnlockedGauntlett());
}

TEST_F(EndBattleScreenTest, AnOpenConsentQuestionComesFirstThenTheSameResults) {
    KrConsentForm::SetHasPickedConsent(false);
    Monster& barney = Owned("Barney", 5);
    ShowRound(barney, false, 0);
    EXPECT_EQ(Manager().CurrentMenu(), Manager().consentScreen);
    EXPECT_EQ(ladder.Progress(), 0) << "nothing is paid behind the question";
    // Answering leads to the results within the same call, with no frame stepped. The round shown
    // earlier must have been kept, since progress moves to 1 and the win still counts as the
    // first.
    static_cast<ConsentScreen*>(Manager().consentScreen)->AgreeOnClick();
    EXPECT_EQ(Manager().CurrentMenu(), &Results());
    EXPECT_EQ(ladder.Progress(), 1);
    EXPECT_TRUE(Results().FirstWin());
}

TEST_F(EndBattleScreenTest, AGauntletPaysEachBeatenEnemyFifteenMoreThanTheLast) {
    Monster& barney = Owned("Barney", 5);
    Monster& kong = Species("Kong");
    const int xp = barney.XP(), money = SaveData::Money();
    Manager().ShowEndBattleScreen(barney, {&kong, &kong, &kong, &kong});
    RunToEnd();
    std::vector<int> rows;
    for (const auto& row : Results().GauntlettDefeated()) rows.push_back(row.xp);
    // Each row is worth 15 more than the one before, starting at 100. The last of the four enemies
    // is marked -1 and adds nothing, so the total is 100 + 115 + 130 = 345.
    EXPECT_EQ(rows, (std::vector<int>{100, 115, 130, -1}));
    EXPECT_EQ(barney.XP() - xp, 345);
    // A gauntlet pays experience only; the coins stay as they were.
    EXPECT_EQ(SaveData::Money(), money);
    EXPECT_TRUE(Results().GauntlettContinueShown());
}

TEST_F(EndBattleScreenTest, TrainingPaysFloorsCandiesAndATruncatedPlayerExperience) {
    Item* candy = Content().items.Find(ItemContent::XP_UP_NAME);
    ASSERT_NE(candy, nullptr);
    Monster& barney = Owned("Barney", 5);
    struct Case {
        int score, candies, playerXp;
        const char* playerXpText;
    };
    // The monster earns the score itself as XP. The player's share is cut to a whole number: a
    // score of 10 gives 2, while a score of 3 gives 0 and leaves the slot's text empty.
    for (const Case& c : {Case{10, 2, 2, "x2"}, Case{3, 0, 0, ""}}) {
        SCOPED_TRACE(c.score);
        // Both cases add to the same monster, item and save, so the starting amounts are read
        // again for each.
        const int xp = barney.XP(), items = candy->AmountOwned(), playerXp = SaveData::PlayerXP();
        Manager().ShowEndTrainingScreen(barney, c.score, c.candies);
        RunToEnd();
        EXPECT_EQ(barney.XP() - xp, c.score);
        EXPECT_EQ(candy->AmountOwned() - items, c.candies);
        EXPECT_EQ(SaveData::PlayerXP() - playerXp, c.playerXp);
        EXPECT_EQ(Results().SlotText(Slot::PlayerXP), c.playerXpText);
        EXPECT_EQ(Results().FloorsSmashedText(), "FLOORS SMASHED: " + std::to_string(c.score));
        EXPECT_TRUE(Results().TrainingContinueShown());
    }
}

}  // namespace
}  // namespace klonky
