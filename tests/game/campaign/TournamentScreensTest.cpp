// The tournament ladder and completion screens in the real game scene, through the screen
// manager: the slots' looks, the one-time tutorial, the play button's two ways into a round,
// the way back, and the prize paid once a showing.
#include <gtest/gtest.h>

#include "game/battle/BattleScreen.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/hatching/HatchPanel.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/MenuManager.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

using Picture = TournamentSlot::ButtonPicture;

// The tournament under test is built by hand, so its rounds and prizes do not depend on the
// shipped campaign. The screens receive it by reference, and progress set on it shows at the next
// showing.
class TournamentScreensTest : public CollectionFixture {
  protected:
    TournamentScreensTest() {
        Frames(1);
        const char* enemies[] = {"Claire", "Lola", "Finn", "Gary", "Kong"};
        five.Name = "Five Rounds";
        for (int r = 0; r < 5; ++r) {
            Tournament::Round round;
            round.EnemyPrefab = &Species(enemies[r]);
            // Level, reward and cost differ from round to round (levels 3 to 7, rewards 100 to
            // 500), so a slot filled from the wrong round is noticed.
            round.EnemyLevel = r + 3;
            round.XPReward = 100 * (r + 1);
            // Costs from 1000 to 1004 make the slot's text use a thousands separator.
            round.EnergyCost = 1000 + r;
            five.Rounds.push_back(round);
        }
        five.CoinReward = 300;
        five.GemReward = 5;
        five.EggReward = 2;
    }
    MenuManager& Manager() { return *scene.menuManager; }
    TournamentInfoScreen& Ladder() { return *Manager().tournamentScreen; }
    CompletedTournamentScreen& Complete() { return *Manager().tournamentCompleteScreen; }

    Tournament five;
};

TEST_F(TournamentScreensTest, FiveRoundsAtProgressTwoListTopDownWithTheirStates) {
    // Marked as seen, so the tutorial cannot alter the slots being checked.
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::TOURNAMENT_INFO);
    five.SetProgress(2);
    Manager().ShowTournamentInfoScreen(five);
    Frames(1);
    ASSERT_EQ(Manager().CurrentMenu(), &Ladder());
    // The rows run from the last round down. With progress 2, rounds above 2 are locked, dim and
    // red, round 2 is the green one to play, and rounds below it are orange repeats. Only the
    // locked rows cannot be pressed.
    struct Row {
        int round;
        float opacity;
        Picture picture;
        bool playText, repeat, lock, pressable;
    } rows[] = {
        {4, 0.6f, Picture::RED, false, false, true, false},
        {3, 0.6f, Picture::RED, false, false, true, false},
        {2, 1.0f, Picture::GREEN, true, false, false, true},
        {1, 1.0f, Picture::ORANGE, false, true, false, true},
        {0, 1.0f, Picture::ORANGE, false, true, false, true},
    };
    ASSERT_EQ(Ladder().Slots().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const TournamentSlot& slot = *Ladder().Slots()[i];
        const Row& want = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(slot.RoundNumber(), want.round);
        EXPECT_FLOAT_EQ(slot.canvasOpacity, want.opacity);
        EXPECT_EQ(slot.buttonImage, want.picture);
        EXPECT_EQ(slot.PlayTextShown, want.playText);
        EXPECT_EQ(slot.repeatShown, want.repeat);
        EXPECT_EQ(slot.lockShown, want.lock);
        EXPECT_EQ(slot.PlayButtonInteractable, want.pressable);
        const Tournament::Round& round = five.Rounds[static_cast<size_t>(want.round)];
        EXPECT_EQ(slot.Portrait, round.EnemyPrefab);
        EXPECT_EQ(slot.MonsterNameText, round.EnemyPrefab->CharacterName());
        EXPECT_EQ(slot.RoundNumberText, "Level " + std::to_string(round.EnemyLevel));
        EXPECT_EQ(slot.RewardText, "Reward:" + std::to_string(round.XPReward) + "XP");
        // Appending the round number works because every round here is a single digit: round 3
        // costs 1003 and reads "1,003".
        EXPECT_EQ(slot.RoundCostText, "1,00" + std::to_string(want.round));
    }
    EXPECT_EQ(Ladder().FightsCompleted(), "Fights Completed: 2/5");
}

TEST_F(TournamentScreensTest, TheTutorialPointsAtTheSecondRoundOnceAndNeverAtProgressZero) {
    five.SetProgress(0);
    Manager().ShowTournamentInfoScreen(five);
    EXPECT_FALSE(Ladder().TutorialShown());
    // A showing at progress 0 must not use up the tutorial, or it would be missing at progress 1.
    EXPECT_FALSE(TutorialInfo::CompletedTutorial(TutorialInfo::Tutorial::TOURNAMENT_INFO));

    five.SetProgress(1);
    Manager().ShowStartScreen();
    Manager().ShowTournamentInfoScreen(five);
    ASSERT_TRUE(Ladder().TutorialShown());
    ASSERT_NE(Ladder().SecondSlot(), nullptr);
    EXPECT_EQ(Ladder().SecondSlot()->RoundNumber(), 1);
    EXPECT_FALSE(Ladder().SecondSlot()->OnTutorialOverlay()) << "lifted a frame after showing";
    Frames(1);
    EXPECT_TRUE(Ladder().SecondSlot()->OnTutorialOverlay());
    // The list is scrolled for the second of five rounds, to 0.2.
    EXPECT_FLOAT_EQ(Ladder().ScrollPosition(), 1.0f / 5.0f);

    // The earlier showing counts as the one time, though nobody pressed anything. SecondSlot must
    // be cleared as well, or it would still refer to the previous showing.
    Manager().ShowStartScreen();
    Manager().ShowTournamentInfoScreen(five);
    Frames(1);
    EXPECT_FALSE(Ladder().TutorialShown());
    EXPECT_EQ(Ladder().SecondSlot(), nullptr);
    for (const auto& slot : Ladder().Slots()) EXPECT_FALSE(slot->OnTutorialOverlay());
}

TEST_F(TournamentScreensTest, PlayGoesStraightIntoBattleForOneMonsterAndToTheCollectionForMore) {
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::TOURNAMENT_INFO);
    Monster& barney = Owned("Barney");
    barney.SetEnergyRemaining(0);
    five.SetProgress(2);
    // The number of eggs hatched decides the way in. The test raises it to 2 further down without
    // adding a second monster, and that alone leads to the collection.
    SaveData::SetEggsHatched(1);
    Manager().ShowTournamentInfoScreen(five);
    Frames(1);
    // Slots are listed top down, so with five rounds slot i holds round 4 - i. Index 2 is round 2
    // and index 3 is round 1.
    Ladder().Slots()[0]->PlayButtonPressed();  // round 4: locked
    Frames(2);
    EXPECT_EQ(Manager().CurrentMenu(), &Ladder());
    Ladder().Slots()[2]->PlayButtonPressed();  // round 2, with no energy at all
    // The battle does not open at once: 70 frames are a little over a second at 60 a second.
    Frames(70);
    ASSERT_EQ(Manager().CurrentMenu(), Manager().battleScreen);
    // The round costs 1002 and the monster has 0, yet the battle opens and nothing is taken off.
    EXPECT_EQ(barney.EnergyRemaining(), 0);

    SaveData::SetEggsHatched(2);
    Manager().ShowTournamentInfoScreen(five);
    Ladder().Slots()[3]->PlayButtonPressed();  // round 1, a repeat
    CharacterSelectScreen& select = *Manager().characterSelectScreen;
    ASSERT_EQ(Manager().CurrentMenu(), &select);
    EXPECT_EQ(select.CurrentTournament(), &five);
    EXPECT_EQ(select.RoundNumber(), 1);
}

TEST_F(TournamentScreensTest, TheWayBackSkipsTheBattleAndWithNoneLeadsToTheMapAtTheTournament) {
    Manager().ShowTournamentInfoScreen(five);
    EXPECT_EQ(Ladder().PreviousMenu(), Manager().startScreen);
    Manager().ShowCharacterSelectScreen(&five, 0);
    Manager().ShowTournamentInfoScreen(five);
    EXPECT_EQ(Ladder().PreviousMenu(), Manager().characterSelectScreen);
    Manager().ShowCharacterSelectScreen(&five, 0);
    // ShowBattleScreen only yields a routine. It has to be started on an owner, here the manager,
    // and the frames below carry it through.
    Manager().StartRoutine(Manager().ShowBattleScreen(five, 0, Owned("Barney")));
    Frames(70);
    ASSERT_EQ(Manager().CurrentMenu(), Manager().battleScreen);
    Manager().ShowTournamentInfoScreen(five);
    EXPECT_EQ(Ladder().PreviousMenu(), Manager().characterSelectScreen)
        << "the battle is not a way back";
    // The stored way back is followed, so this leads to the collection even though the battle was
    // the last screen before the ladder.
    Manager().BackPressed();
    EXPECT_EQ(Manager().CurrentMenu(), Manager().characterSelectScreen);

    Ladder().SetPreviousMenu(nullptr);
    Manager().ShowTournamentInfoScreen(five);
    // Showing the ladder records the screen it came from, so the way back has to be cleared again
    // after the showing.
    Ladder().SetPreviousMenu(nullptr);
    Manager().BackPressed();
    EXPECT_EQ(Manager().CurrentMenu(), Manager().mapScreen);
    EXPECT_EQ(Manager().mapScreen->TargetTournament(), &five);
    // Going back only centres the map on this tournament. Panning to the next one is kept for a
    // completed tournament.
    EXPECT_FALSE(Manager().mapScreen->PanToNextTournament());
}

TEST_F(TournamentScreensTest, ThePrizePaysOnceAShowingAndContinueArmsTheRatingQuestion) {
    SaveData::SetMoney(10);
    five.SetProgress(5);
    Manager().ShowTournamentCompleteScreen(five);
    ASSERT_EQ(Manager().CurrentMenu(), &Complete());
    EXPECT_EQ(Complete().ClaimPrize(), "Claim Your Prize!");
    EXPECT_FALSE(Complete().ContinueShown());
    Complete().OpenBox();
    // The second opening must pay nothing: money goes from 10 to 310, where paying twice would
    // give 610, with 10 gems and 4 eggs.
    Complete().OpenBox();
    EXPECT_EQ(SaveData::Money(), 310);
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(SaveData::FreeEggs(), 2);
    EXPECT_TRUE(Complete().ContinueShown());
    EXPECT_EQ(Complete().ClaimPrize(), Complete().Box()->TopText());

    // The flag tells whether free eggs were waiting when the player continued. The one
    // subscription serves both showings below.
    bool eggsDue = false;
    Subscription continued =
        Complete().Continued.Subscribe([&](const Tournament&, bool due) { eggsDue = due; });
    Complete().ContinueClicked();
    EXPECT_TRUE(SaveData::AskToRateNext());
    EXPECT_TRUE(eggsDue);
    EXPECT_TRUE(Manager().HatchOverlayOpen()) << "the eggs won are offered at once";
    EXPECT_EQ(Manager().CurrentMenu(), Manager().mapScreen);
    EXPECT_EQ(Manager().mapScreen->TargetTournament(), &five);
    EXPECT_TRUE(Manager().mapScreen->PanToNextTournament()) << "on to the next tournament";
    // The hatch overlay opened by continuing is closed before the completion screen is shown
    // again.
    if (Manager().hatchPanel) Manager().hatchPanel->Close(false);

    SaveData::SetFreeEggs(0);
    Manager().ShowTournamentCompleteScreen(five);
    Frames(1);
    EXPECT_FALSE(Complete().Box()->Opened()) << "a new showing, a new box";
    Complete().OpenBox();
    // Opening the box has just paid two more eggs. They are taken away so that continuing finds
    // none due.
    SaveData::SetFreeEggs(0);
    Complete().ContinueClicked();
    // The flag was true after the first showing, so false here proves that the event fired again
    // with the new value.
    EXPECT_FALSE(eggsDue);
    EXPECT_EQ(Manager().CurrentMenu(), Manager().mapScreen);
}

}  // namespace
}  // namespace klonky
