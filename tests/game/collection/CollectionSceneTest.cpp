// The collection screens in the real game scene, through the screen manager: the overlay's
// fight and its energy, the back key, the bottom bar's monster button, the evolution notice.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleScreen.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/Tournaments.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterInfoView.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/EvolveMonsterPanel.h"
#include "game/persistence/SaveData.h"
#include "game/results/EndBattleScreen.h"
#include "game/services/analytics/Analytics.h"
#include "game/shell/BaseBar.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/MenuManager.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

// A screen with nothing beyond what Menu provides, so a test can switch to it without any
// behaviour of its own. Its field list is empty apart from the link to the base class's list.
class StandInScreen : public Behaviour<StandInScreen, Menu> {
  public:
    static const FieldList<StandInScreen>& Fields() {
        static const FieldList<StandInScreen> fields{Menu::Fields(), {}};
        return fields;
    }
};

class CollectionSceneTest : public CollectionFixture {
  protected:
    // One frame runs before each test body, so the scene has been stepped once by the time a test
    // opens a screen.
    CollectionSceneTest() { Frames(1); }
    MenuManager& Manager() { return *scene.menuManager; }
    CharacterInfoScreen& Info() { return *scene.characterInfoScreen; }
    const Tournament& Starter() { return *scene.tournaments->TournamentList.front(); }
};

TEST_F(CollectionSceneTest, TheFightLabelCarriesTheCostAndTheFormsShowTheirButtons) {
    // Zero and negative costs both leave the energy part out, so a free fight never shows a
    // number.
    EXPECT_EQ(SmashText(0), "SMASH");
    EXPECT_EQ(SmashText(-1), "SMASH");
    EXPECT_EQ(SmashText(5), "SMASH <sprite=1>5");
    Monster& barney = Owned("Barney");
    Manager().ShowCharacterInfoScreen(&Starter(), 0, barney, false, false);
    EXPECT_TRUE(Info().IsOpen());
    EXPECT_EQ(Info().GetEnergyCost(), Starter().Rounds[0].EnergyCost);
    EXPECT_TRUE(Info().FightShown());
    EXPECT_FALSE(Info().ContinueShown());
    EXPECT_FALSE(Info().CloseShown());
    Button* fight = Info().gameObject().GetComponent<CharacterInfoView>()->FightButton();
    EXPECT_EQ(fight->gameObject().Child("Label")->GetComponent<Label>()->Text(),
              SmashText(Starter().Rounds[0].EnergyCost));
    // Without a tournament there is no round to pay for: the cost falls to 0, and the continue
    // button takes the place of the fight button.
    Manager().ShowCharacterInfoScreen(nullptr, 0, barney, false, true);
    EXPECT_EQ(Info().GetEnergyCost(), 0);
    EXPECT_FALSE(Info().FightShown());
    EXPECT_TRUE(Info().ContinueShown());
}

TEST_F(CollectionSceneTest, FightSpendsTheRoundsEnergyOnceAndIgnoresPressesDuringTheFade) {
    Monster& barney = Owned("Barney");
    barney.SetEnergyRemaining(Monster::MaxEnergy);
    const int cost = Starter().Rounds[0].EnergyCost;
    Manager().ShowCharacterInfoScreen(&Starter(), 0, barney, false, true);
    // The first press pays and begins the fade to the battle. The next comes at once and the third
    // after 30 frames, half a second in, while the fade still runs. Had either counted, the energy
    // would be down by twice the cost.
    Info().SmashPressed();
    ASSERT_TRUE(Manager().StartingBattle());
    Info().SmashPressed();
    Frames(30);
    Info().SmashPressed();
    EXPECT_EQ(barney.EnergyRemaining(), Monster::MaxEnergy - cost) << "one battle, paid once";
    // Together with the 30 above this makes 70 frames, a little over a second, by which time the
    // fade is over and the battle is on screen.
    Frames(40);
    EXPECT_EQ(Manager().GetCurrentScreenName(), "BattleScreen");
    EXPECT_FALSE(Info().IsOpen()) << "the battle covers the overlay it came from";
}

TEST_F(CollectionSceneTest, ShortOfEnergyTheRefillOpensAndTheNotificationQuestionComesOnce) {
    Monster& barney = Owned("Barney");
    const int cost = Starter().Rounds[0].EnergyCost;
    // A free round could never be refused, and cost - 1 would be negative, so the test needs a
    // round that costs something.
    ASSERT_GT(cost, 0);
    barney.SetEnergyRemaining(cost - 1);
    int refills = 0;
    Subscription refill = Info().RefillRequested.Subscribe([&](Monster&) { ++refills; });
    Manager().ShowCharacterInfoScreen(&Starter(), 0, barney, false, true);
    // The question depends on this saved flag, so it must be unset for the first press to raise
    // the dialog.
    ASSERT_FALSE(SaveData::AskedToNotify());
    Info().SmashPressed();
    EXPECT_FALSE(Manager().StartingBattle());
    EXPECT_EQ(barney.EnergyRemaining(), cost - 1) << "nothing spent";
    EXPECT_EQ(refills, 1);
    // The flag is saved during the press itself, while the dialog is looked for only after a
    // frame.
    EXPECT_TRUE(SaveData::AskedToNotify());
    Frames(1);
    EXPECT_TRUE(KrMsgBox::IsShowingDialog());
    // The first dialog has to be gone before the second press, or the last check would find it and
    // not a new one.
    KrMsgBox::Dismiss();
    Frames(1);
    Info().SmashPressed();
    Frames(1);
    EXPECT_EQ(refills, 2);
    EXPECT_FALSE(KrMsgBox::IsShowingDialog()) << "asked only the first time";
}

TEST_F(CollectionSceneTest, TheGauntletFormAsksFiveEnergyAndStartsARunWithTheMonster) {
    Monster& barney = Owned("Barney");
    // One below the five a run costs, the highest energy that must still be refused.
    barney.SetEnergyRemaining(CharacterInfoScreen::GAUNTLETT_ENERGY - 1);
    int refills = 0;
    Subscription refill = Info().RefillRequested.Subscribe([&](Monster&) { ++refills; });
    Manager().ShowCharacterSelectScreenForGauntlett();
    Frames(1);
    ASSERT_TRUE(scene.characterSelectScreen->Gauntlett());
    // Picking a monster in gauntlet mode opens the overlay in its gauntlet form. Its cost comes
    // from GAUNTLETT_ENERGY, as no tournament round is involved.
    scene.characterSelectScreen->SelectMonster(barney);
    ASSERT_TRUE(Info().IsOpen());
    EXPECT_TRUE(Info().FightShown());
    EXPECT_EQ(Info()
                  .gameObject()
                  .GetComponent<CharacterInfoView>()
                  ->FightButton()
                  ->gameObject()
                  .Child("Label")
                  ->GetComponent<Label>()
                  ->Text(),
              "SMASH <sprite=1>5");
    Info().SmashPressed();
    EXPECT_EQ(refills, 1);
    EXPECT_FALSE(Manager().StartingBattle()) << "four energy cannot start a run";
    EXPECT_EQ(barney.EnergyRemaining(), CharacterInfoScreen::GAUNTLETT_ENERGY - 1);
    // Clears any dialog the refused press may have raised before trying again with enough energy.
    KrMsgBox::Dismiss();

    barney.SetEnergyRemaining(CharacterInfoScreen::GAUNTLETT_ENERGY);
    Info().SmashPressed();
    Info().SmashPressed();
    EXPECT_EQ(barney.EnergyRemaining(), 0) << "spent once";
    // Long enough for the fade, as in the fight test; the battle screen is current only
    // afterwards.
    Frames(70);
    EXPECT_EQ(Manager().GetCurrentScreenName(), "BattleScreen");
    BattleScreen& battle = *Manager().battleScreen;
    EXPECT_TRUE(battle.Gauntlett());
    EXPECT_EQ(battle.MyMonster()->Id(), barney.Id());
    // A run begins against a level 1 enemy, although Barney is at level 5.
    EXPECT_EQ(battle.EnemyMonster()->Level(), 1);
}

TEST_F(CollectionSceneTest, TheResultsInvitationStartsAFreeRunAndUnlocksTheMap) {
    Monster& barney = Owned("Barney");
    // Two is less than the five a run costs, so reaching the battle with 2 still left proves that
    // the invitation charges nothing.
    barney.SetEnergyRemaining(2);
    SaveData::SetUnlockedGauntlett(false);
    Manager().ShowMapScreen(Starter(), false);
    Frames(1);
    ASSERT_EQ(Manager().GetCurrentScreenName(), "MapScreen");
    EXPECT_FALSE(Manager().mapScreen->GauntlettShown());
    Manager().mapScreen->GauntlettClicked();
    Frames(1);
    EXPECT_TRUE(KrMsgBox::IsShowingDialog()) << "locked: Coming Soon";
    EXPECT_EQ(Manager().GetCurrentScreenName(), "MapScreen");
    KrMsgBox::Dismiss();
    Frames(1);

    // The invitation goes from the results straight into a run: the press saves the unlock and
    // starts the battle without passing through the select screen or the overlay.
    Manager().endBattleScreen->SetTournamentMonsters(barney, true,
                                                     *scene.tournaments->TournamentList.front(), 0);
    Manager().endBattleScreen->TryGauntletPressed();
    Frames(70);
    EXPECT_TRUE(SaveData::UnlockedGauntlett());
    EXPECT_EQ(Manager().GetCurrentScreenName(), "BattleScreen");
    EXPECT_TRUE(Manager().battleScreen->Gauntlett());
    EXPECT_EQ(barney.EnergyRemaining(), 2) << "the invitation's run is free";
}

TEST_F(CollectionSceneTest, BackClosesTheOverlayBeforeTheScreenAndTheMonsterButtonBrowses) {
    Owned("Barney");
    Owned("Kong");
    // Leaves a round set on the screen beforehand, so that Browsing being true later proves the
    // monster button cleared it.
    scene.characterSelectScreen->SetRoundInfo(&Starter(), 0);
    Manager().baseBar->MonsterPressed();
    Frames(1);
    EXPECT_EQ(Manager().GetCurrentScreenName(), "CharacterSelectScreen");
    EXPECT_TRUE(scene.characterSelectScreen->Browsing()) << "the bottom bar passes no tournament";
    // Owned only sets Kong's unlock and level again and returns the same catalogue monster, so
    // nothing is added here.
    scene.characterSelectScreen->SelectMonster(Owned("Kong"));
    ASSERT_TRUE(Info().IsOpen());
    EXPECT_EQ(Info().CurrentMonster()->CharacterName(), "Kong");
    // One press closes just the overlay; the select screen below it stays current.
    Manager().BackPressed();
    EXPECT_FALSE(Info().IsOpen());
    EXPECT_EQ(Manager().GetCurrentScreenName(), "CharacterSelectScreen");
}

TEST_F(CollectionSceneTest, ChoosingForARoundFromTheCollectionOnShowRefillsTheGrid) {
    Owned("Barney");
    Manager().ShowCharacterSelectScreen(nullptr, 0);
    Frames(1);
    ASSERT_GT(scene.characterSelectScreen->Tiles().size(), 1u) << "browsing lists the locked too";
    // The select screen is already current and no frame is stepped before the check, so the grid
    // must be refilled within this call.
    Manager().ShowCharacterSelectScreen(&Starter(), 0);
    EXPECT_EQ(scene.characterSelectScreen->Tiles().size(), 1u)
        << "refilled for the round: the owned one only";
    EXPECT_NE(scene.characterSelectScreen->Opponent(), nullptr);
    // No fill is requested here: owning a monster is enough to bring the open grid up to date.
    Owned("Kong");
    EXPECT_EQ(scene.characterSelectScreen->Tiles().size(), 2u) << "a new monster joins at once";
}

TEST_F(CollectionSceneTest, EachSwitchEvolvesTheFirstMonsterDueAndOnlyOne) {
    Monster& finn = Owned("Finn");
    // Finn stands exactly at its evolution level and Bit one above, so both are due at the same
    // time, and reaching the level is enough.
    finn.SetLevel(finn.EvolutionLevel());
    Monster& bit = Owned("Bit");
    bit.SetLevel(bit.EvolutionLevel() + 1);
    ASSERT_TRUE(finn.NeedsToEvolve() && bit.NeedsToEvolve());
    EvolveMonsterPanel& panel = *scene.evolveMonsterPanel;

    Manager().ShowCharacterSelectScreen(nullptr, 0);
    Frames(1);
    ASSERT_TRUE(panel.IsOpen());
    // Which of the two goes first is not fixed here, so it is read from the result. Comparing the
    // two unlock flags for inequality then demands exactly one evolution.
    const bool finnFirst = Species("Sharky").Unlocked();
    EXPECT_NE(finnFirst, Species("Byte").Unlocked()) << "one evolution a switch";
    Monster& first = finnFirst ? finn : bit;
    Monster& evolved = finnFirst ? Species("Sharky") : Species("Byte");
    EXPECT_EQ(panel.Text(), first.CharacterName() + " evolved to " + evolved.CharacterName());
    EXPECT_EQ(evolved.Level(), first.Level()) << "the evolution starts at the monster's level";
    panel.CloseClick();

    // The second evolution needs another switch, hence a second screen. Its object is turned off
    // before the component is added, so it is not active until the manager shows it.
    GameObject& otherObject = game.GetScene().CreateObject("OtherScreen");
    otherObject.SetActive(false);
    Menu& other = otherObject.AddComponent<StandInScreen>();
    Menu* field = nullptr;
    Manager().AddScreen(field, other);
    Manager().ReturnToPreviousMenu(&other);
    Frames(1);
    // The second switch takes the monster that was passed over the first time.
    EXPECT_TRUE(Species("Sharky").Unlocked() && Species("Byte").Unlocked());
}

}  // namespace
}  // namespace klonky
