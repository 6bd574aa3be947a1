// The turn loop on real battles with a seeded source: turn order, fainting, the tutorials of
// a first battle, items, buttons by phase, camera positions and abandoning.
#include "BattleFixture.h"
#include "game/battle/BattleStage.h"

namespace klonky {
namespace {

// Fixture for whole battles between two crafted species. The tests share one pattern: start, run
// frames until the loop awaits input, act through the harness or the screen, then run on and read
// the phase, the battle log or the outcome.
class TurnTest : public BattleTest {
  protected:
    // The harness is rebuilt with just these two species, so a test that loops over cases gets a
    // new battle per pass. Both fight at level 5. Tutorial flags are not touched here: a test that
    // wants a plain battle completes them before calling this.
    void Start(std::shared_ptr<MonsterBreed> me, std::shared_ptr<MonsterBreed> them) {
        Harness({me, them});
        ASSERT_TRUE(harness->StartBattle(me->Id, 5, them->Id, 5));
    }
    // The searched text stops before the move's name, so it finds whichever move was used. An item
    // line has another colour after "used" and does not match. Without a match the index is -1.
    int MyLine() { return IndexOf("<color=#93c1f6>Barney<color=#f1eded> used <color=#faca09>"); }
    // The enemy's name has its own colour in a move line. Its item and fainting lines carry the
    // colour used for the player, so they are not taken for an attack.
    int TheirLine() { return IndexOf("<color=#f75a5a>Kong<color=#f1eded> used <color=#faca09>"); }
};

// Against an enemy of speed 10, speed 20 goes first and speed 5 goes second, but speed 5 with the
// rampage goes first again. Both sides have enough health to outlast the turn, so both lines reach
// the log.
TEST_F(TurnTest, TheFasterMovesFirstAndARampageAlwaysDoes) {
    struct Case {
        int mySpeed;
        bool rampage;
        bool playerFirst;
    };
    for (Case c : {Case{20, false, true}, Case{5, false, false}, Case{5, true, true}}) {
        // The trace number tells the cases apart: 20, 5, and 105 for the slow player with the
        // rampage.
        SCOPED_TRACE(c.mySpeed + (c.rampage ? 100 : 0));
        CompleteBattleTutorials();
        Start(
            Species(CharacterId::Barney, 500, 10, 30, c.mySpeed, {Hit("Jab", 1.0f)}),
            Species(CharacterId::Kong, 500, 10, 30, 10,
                    {Hit("Claw", 1.0f), Hit("Claw", 1.0f), Hit("Claw", 1.0f), Hit("Claw", 1.0f)}));
        UntilPhase(TurnPhase::AwaitingInput);
        if (c.rampage) {
            // The meter has to be full before the rampage is chosen, otherwise the choice is
            // refused and the assertion below stops the test.
            Mine().FillRampage(1);
            ASSERT_TRUE(harness->ChooseRampage());
        } else {
            ASSERT_TRUE(harness->ChooseMove(1));
        }
        UntilPhase(TurnPhase::AwaitingInput);
        // Both lines must exist before they are compared. A missing player line would be -1, which
        // is smaller than any index and would pass for "player first".
        ASSERT_GE(MyLine(), 0);
        ASSERT_GE(TheirLine(), 0);
        EXPECT_EQ(MyLine() < TheirLine(), c.playerFirst);
    }
}

// A statistical check on the tie-break. Over 200 turns 100 player starts are expected, and 200 / 7
// = 28 allows 72 to 128. The standard deviation is about 7, so the band is some four deviations
// wide on either side.
TEST_F(TurnTest, EqualSpeedsStartWithThePlayerAboutHalfTheTime) {
    CompleteBattleTutorials();
    // Health is high so that neither side faints during the 200 turns. The enemy's four moves are
    // alike, so its choice among them makes no difference.
    Start(Species(CharacterId::Barney, 5000, 10, 30, 10, {Hit("Jab", 1.0f)}),
          Species(CharacterId::Kong, 5000, 10, 30, 10,
                  {Hit("Claw", 1.0f), Hit("Claw", 1.0f), Hit("Claw", 1.0f), Hit("Claw", 1.0f)}));
    UntilPhase(TurnPhase::AwaitingInput);
    constexpr int TURNS = 200;
    int playerFirst = 0;
    for (int i = 0; i < TURNS; ++i) {
        // Clearing first means that both indexes below belong to this turn and not to an earlier
        // one.
        TheLog().ClearLog();
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::AwaitingInput);
        // The comparison adds 1 when the player's line comes first and 0 otherwise.
        playerFirst += MyLine() < TheirLine();
    }
    EXPECT_NEAR(playerFirst, TURNS / 2, TURNS / 7);
}

// The player is faster and its blow far exceeds the enemy's 5 health, so the enemy falls before
// its own half of the turn.
TEST_F(TurnTest, AKillByTheFirstMoverEndsTheTurnAndTheResultsFollow) {
    CompleteBattleTutorials();
    Start(Species(CharacterId::Barney, 100, 50, 10, 20, {Hit("Smash", 100.0f)}),
          Species(CharacterId::Kong, 5, 10, 10, 10, {}));
    UntilPhase(TurnPhase::AwaitingInput);
    ASSERT_TRUE(harness->ChooseMove(1));
    // The move's timed second, then a second before the fainting is seen.
    int toOver = FramesUntil([&] { return Phase() == TurnPhase::BattleOver; });
    // At 60 frames a second the two waits make 120 frames. The tolerance of 2 leaves room for
    // phase changes that land on a frame boundary.
    EXPECT_NEAR(toOver, 120, 2);
    EXPECT_EQ(Lines().back(), "<color=#93c1f6>Kong<color=#f1eded> fainted");
    // No attack line from the enemy: the blow ended the turn before its reply.
    EXPECT_EQ(TheirLine(), -1);
    // The outcome is published a second after the battle is over, not together with the phase
    // change. The frame count therefore starts again from BattleOver.
    int toResults = FramesUntil([&] { return harness->LastOutcome().has_value(); });
    EXPECT_NEAR(toResults, 60, 1);
    EXPECT_TRUE(harness->LastOutcome()->won);
    // The turn that was cut short by the kill still counts.
    EXPECT_EQ(harness->LastOutcome()->turns, 1);
}

// Two ways to fall by one's own move, damage to oneself and a status effect put on oneself. In
// both the turn must stop at the revive offer instead of passing to the enemy.
TEST_F(TurnTest, FaintingOnYourOwnTurnKeepsTheEnemyFromActing) {
    MoveInfo reckless = Hit("Reckless", 10.0f);
    reckless.SelfDamage = 50.0f;
    MoveInfo toxic = Hit("Toxic Jab", 1.0f);
    // This is a copy of the shipped effect, so making it deadly leaves the shared content as it
    // was for later tests.
    StatusEffect deadly = Content().monsters.StatusEffects.at("Poison");
    deadly.HealthChange = -1.0f;
    // The effect lands on the user of the move, so the player is the one who faints from it.
    toxic.EffectOnMe = {deadly};
    for (const MoveInfo& move : {reckless, toxic}) {
        SCOPED_TRACE(move.moveName);
        CompleteBattleTutorials();
        Start(Species(CharacterId::Barney, 100, 30, 10, 20, {move}),
              Species(CharacterId::Kong, 500, 10, 10, 10, {}));
        UntilPhase(TurnPhase::AwaitingInput);
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::WaitOnRevive);
        // Two seconds is longer than the waits that follow a blow. If the turn were still running
        // underneath, the enemy's attack or a phase change would show by now.
        Frames(120);
        EXPECT_EQ(Phase(), TurnPhase::WaitOnRevive);
        EXPECT_FALSE(Screen().BattleButtonsInteractable());
        EXPECT_FALSE(Screen().ItemButtonInteractable());
        EXPECT_EQ(TheirLine(), -1);
        EXPECT_TRUE(Saw("<color=#93c1f6>Barney<color=#f1eded> fainted"));
        EXPECT_TRUE(harness->RevivePanelUp());
    }
}

// Follows the tutorials in order through two battles. Progress lives in saved data, so the second
// battle skips the lessons already done but repeats the potion lesson, which is completed by using
// the potion and not by seeing it.
TEST_F(TurnTest, AFirstBattleWalksThroughItsTutorials) {
    MoveInfo squeeze = Hit("Squeeze", 10.0f);
    // The floor makes the result exact: a squeeze that would take the player lower stops at 4,
    // whatever its computed damage.
    squeeze.LeaveAtLeastThisMuchHealth = 4;
    Item& potion = *Items().PotionPrefab;
    // A fresh install: the player has no level yet.
    SaveData::SetPlayerLevel(0);
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {Hit("Jab", 1.0f)}),
          Species(CharacterId::Kong, 500, 10, 10, 10, {squeeze, squeeze, squeeze, squeeze}));
    UntilPhase(TurnPhase::AwaitingFirstMoveTutorial);
    EXPECT_TRUE(Screen().OverlayShown(BattleScreen::Overlay::FirstMove));
    // During this lesson the second move is refused while the first is accepted.
    EXPECT_FALSE(harness->CanChooseMove(2));
    ASSERT_TRUE(harness->ChooseMove(1));
    // The lesson counts as done the moment the move is chosen, before the move has played out.
    EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::FIRST_MOVE));
    EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::FirstMove));
    // The damage hint appears while the turn is running, so it has to be caught on the way. A
    // negative result means that it did not appear.
    ASSERT_GE(
        FramesUntil([&] { return Screen().OverlayShown(BattleScreen::Overlay::FirstDamage); }), 0);
    UntilPhase(TurnPhase::AwaitingInput);
    EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::FIRST_DAMAGE));
    EXPECT_TRUE(Screen().OverlayShown(BattleScreen::Overlay::SecondMove));
    // The item button waits for the potion tutorial.
    EXPECT_FALSE(Screen().ItemButtonInteractable());

    // Once the enemy leaves the player below 6 hit points: the potion tutorial and one free potion.
    Mine().SetHealth(9);
    ASSERT_TRUE(harness->ChooseMove(2));
    EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::SecondMove));
    UntilPhase(TurnPhase::PotionTutorial);
    EXPECT_EQ(Mine().CurrentHealth(), 4);
    EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::SecondMove));
    EXPECT_TRUE(Screen().OverlayShown(BattleScreen::Overlay::Potion));
    EXPECT_TRUE(Screen().ItemButtonInteractable());
    EXPECT_EQ(potion.AmountOwned(), 1);
    // The gift is remembered in the store as well as in the stock, which is what keeps the second
    // battle from giving another.
    EXPECT_EQ(Store::Instance().GetInt("FreePot"), 1);

    // The tutorial again, with the potion still unused: no second free one.
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5));
    UntilPhase(TurnPhase::AwaitingInput);
    Mine().SetHealth(9);
    ASSERT_TRUE(harness->ChooseMove(1));
    UntilPhase(TurnPhase::PotionTutorial);
    EXPECT_EQ(potion.AmountOwned(), 1);

    ASSERT_TRUE(harness->ChooseItem(potion));
    EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::POTION));
    UntilPhase(TurnPhase::AwaitingInput);
    EXPECT_EQ(potion.AmountOwned(), 0);
    // 4 + 20 = 24. The exact figure also shows that the enemy did not strike between the potion
    // and the next input.
    EXPECT_EQ(Mine().CurrentHealth(), 24);
}

TEST_F(TurnTest, AFullMeterBringsTheRampageTutorialWhereOnlyTheRampageTakesATap) {
    // Before the potion lesson the rampage button is otherwise shut; the lesson must open it.
    for (bool potionDone : {true, false}) {
        SCOPED_TRACE(potionDone);
        CompleteBattleTutorials();
        // The flags are cleared after everything has been completed. In the other order
        // CompleteBattleTutorials could set them again and the lesson would not come.
        Store::Instance().SetInt(TutorialInfo::Key(Tutorial::RAMPAGE), 0);
        Store::Instance().SetInt(TutorialInfo::Key(Tutorial::POTION), potionDone ? 1 : 0);
        Start(Species(CharacterId::Barney, 100, 10, 10, 20, {Hit("Jab", 1.0f)}),
              Species(CharacterId::Kong, 500, 10, 10, 10, {}));
        UntilPhase(TurnPhase::AwaitingInput);
        Mine().FillRampage(1);
        // Outside the lesson a full meter is not enough: with the potion lesson still open the
        // rampage stays shut.
        EXPECT_EQ(harness->CanChooseRampage(), potionDone);
        // An ordinary move is played with the meter full, and the lesson comes up when the turn
        // returns to the player.
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::RampageTutorial);
        EXPECT_TRUE(Screen().OverlayShown(BattleScreen::Overlay::Rampage));
        EXPECT_FALSE(harness->CanChooseMove(1));
        ASSERT_TRUE(harness->ChooseRampage());
        EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::RAMPAGE));
        EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::Rampage));
        // The rampage starts within the call itself, without a frame in between.
        EXPECT_EQ(Phase(), TurnPhase::MyAttack);
        UntilPhase(TurnPhase::AwaitingInput);
        EXPECT_TRUE(Saw("<color=#93c1f6>Barney<color=#f1eded> used <color=#faca09>Rampage"));
    }
}

TEST_F(TurnTest, TheBackKeyTogglesThePauseScreenAndTheBattleGoesOn) {
    CompleteBattleTutorials();
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {Hit("Jab", 1.0f)}),
          Species(CharacterId::Kong, 500, 10, 10, 10, {}));
    UntilPhase(TurnPhase::AwaitingInput);
    ASSERT_TRUE(harness->ChooseMove(1));
    // The capture has to exist before the key is pressed, because the message is written during
    // that call.
    LogCapture log;
    Screen().BackPressed();
    EXPECT_TRUE(Screen().PauseScreenShown());
    EXPECT_TRUE(log.Contains("Pause Clicked"));
    // The pause screen is still up here, and the turn runs to its end all the same.
    UntilPhase(TurnPhase::AwaitingInput);
    Screen().BackPressed();
    EXPECT_FALSE(Screen().PauseScreenShown());
}

// Plays turns until a critical hit happens, then checks the log and the text from that very frame.
// At one in five, 60 turns without a critical hit have a chance of about 0.8^60, roughly 1.5 in a
// million.
TEST_F(TurnTest, ACriticalHitIsLoggedWithItsDamageAndItsTextFades) {
    CompleteBattleTutorials();
    MoveInfo lucky = Hit("Lucky Jab", 5.0f);
    lucky.CanCriticalHit = true;
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {lucky}),
          Species(CharacterId::Kong, 100000, 10, 10, 10, {}));
    UntilPhase(TurnPhase::AwaitingInput);
    int shown = 0;
    Subscription counted = Screen().CriticalHitShown.Subscribe([&] { ++shown; });
    for (int turn = 0; turn < 60 && shown == 0; ++turn) {
        // The log is emptied per turn so that the critical line found later stands next to the
        // move that caused it.
        TheLog().ClearLog();
        ASSERT_TRUE(harness->ChooseMove(1));
        // Stops on the frame the text appears, while it is still at full opacity, or at the end of
        // a turn without a critical hit.
        ASSERT_GE(FramesUntil([&] { return shown > 0 || Phase() == TurnPhase::AwaitingInput; }), 0);
    }
    ASSERT_EQ(shown, 1) << "no critical hit in 60 turns at one in five";
    int critical = IndexOf("<color=#f39099>Critical hit!");
    // At least 1 and not 0, because the line before it is read next and an index of 0 would wrap
    // around when 1 is subtracted.
    ASSERT_GE(critical, 1);
    EXPECT_EQ(Lines()[static_cast<size_t>(critical) - 1],
              "<color=#93c1f6>Barney<color=#f1eded> used <color=#faca09>Lucky Jab");
    EXPECT_FLOAT_EQ(Screen().CriticalTextOpacity(), 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Screen().CriticalTextOpacity(), 1.0f) << "held for half a second";
    // The figure goes on the critical line; it is there once the strike is dealt.
    UntilPhase(TurnPhase::AwaitingInput);
    // rfind with position 0 matches only at the start of the line, so this is a prefix check. The
    // damage after "(-" is left open.
    EXPECT_EQ(Lines()[static_cast<size_t>(critical)].rfind(
                  "<color=#f39099>Critical hit!<color=#f1eded><color=#f75a5a> (-", 0),
              0u);
    EXPECT_FLOAT_EQ(Screen().CriticalTextOpacity(), 0.0f);
}

TEST_F(TurnTest, TheItemPanelBringsTheTopBarAndClosesThePotionHint) {
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {}),
          Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    std::vector<bool> topBar;
    // Watching begins before the first toggle. The list compared at the end then holds exactly one
    // request per toggle, on and off.
    Subscription watched =
        Screen().TopBarRequested.Subscribe([&](bool shown) { topBar.push_back(shown); });
    Screen().ToggleItemPanel();
    EXPECT_TRUE(Screen().ItemPanelShown());
    EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::Potion));
    Screen().ToggleItemPanel();
    EXPECT_FALSE(Screen().ItemPanelShown());
    EXPECT_EQ(topBar, (std::vector<bool>{true, false}));
}

TEST_F(TurnTest, AnItemLeavesTheTurnToThePlayer) {
    CompleteBattleTutorials();
    Item& shield = ItemNamed("Shield");
    // The stock is written straight into the store before the battle, so exactly one shield is
    // owned.
    Store::Instance().SetInt("ItemShield", 1);
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {Hit("Jab", 1.0f)}),
          Species(CharacterId::Kong, 500, 10, 10, 10, {}));
    UntilPhase(TurnPhase::AwaitingInput);
    std::vector<TurnPhase> phases;
    // Subscribed once input is awaited, so the phases of the intro are not in the list.
    Subscription watched =
        Screen().PhaseChanged.Subscribe([&](TurnPhase p) { phases.push_back(p); });
    ASSERT_TRUE(harness->ChooseItem(shield));
    // Three seconds cover a move's timed second and the wait after it. An enemy reply would have
    // logged its line by then.
    Frames(180);
    EXPECT_EQ(phases, (std::vector<TurnPhase>{TurnPhase::WaitForItem, TurnPhase::AwaitingInput}));
    EXPECT_EQ(Phase(), TurnPhase::AwaitingInput);
    EXPECT_EQ(TheirLine(), -1);
    EXPECT_EQ(shield.AmountOwned(), 0);
    EXPECT_TRUE(Mine().HasStatusEffect("Shield"));
    EXPECT_EQ(Lines().back(), "<color=#93c1f6>Barney<color=#f1eded> used <color=#37e5f5>Shield");
    EXPECT_FALSE(harness->CanChooseItem(shield)) << "none left, and one shield at a time";
}

// Sets the phases directly, without running the turn loop, and compares three kinds of button with
// a table.
TEST_F(TurnTest, ButtonsFollowThePhase) {
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {}),
          Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    struct Case {
        TurnPhase phase;
        bool potionDone;
        bool battle, item, basic;
    };
    // The order of the rows matters. Completing the potion lesson is not undone, so the rows
    // without it come first. The two PotionTutorial rows differ because of the row above them:
    // after AwaitingSecondMoveTutorial the battle buttons stay on, after MyAttack they stay off.
    const Case cases[] = {
        {TurnPhase::AwaitingFirstMoveTutorial, false, false, false, true},
        {TurnPhase::AwaitingInput, false, true, false, true},
        {TurnPhase::AwaitingSecondMoveTutorial, true, true, true, true},
        // The potion tutorial leaves the battle buttons as the phase before set them.
        {TurnPhase::PotionTutorial, true, true, true, true},
        {TurnPhase::MyAttack, true, false, false, false},
        {TurnPhase::PotionTutorial, true, false, true, false},
        {TurnPhase::WaitOnRevive, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TURN_PHASE_NAMES.Name(c.phase));
        if (c.potionDone) TutorialInfo::SetCompletedTutorial(Tutorial::POTION);
        Screen().SetCurrentTurnPhase(c.phase);
        EXPECT_EQ(Screen().BattleButtonsInteractable(), c.battle);
        EXPECT_EQ(Screen().ItemButtonInteractable(), c.item);
        EXPECT_EQ(Screen().BasicAttackInteractable(), c.basic);
    }
}

// Raises the camera's event by hand, so no camera has to travel. Hidden and shown positions
// alternate, which makes each later step a real change from the one before.
TEST_F(TurnTest, CloseUpsHideTheHud) {
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {}),
          Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    BattleCamera& camera = Screen().Stage()->Camera();
    for (auto [position, shown] : {std::pair{CameraPosition::PLAYER_MONSTER_FRONT, false},
                                   std::pair{CameraPosition::STAGE_RIGHT, true},
                                   std::pair{CameraPosition::ENEMY_MONSTER_CAMERA, false},
                                   std::pair{CameraPosition::TRAINING, true}}) {
        camera.CameraMoved.Invoke(position);
        EXPECT_EQ(Screen().HudRootShown(), shown) << CAMERA_POSITION_NAMES.Name(position);
    }
}

TEST_F(TurnTest, AbandoningIsALossAtOnceEvenMidTurn) {
    CompleteBattleTutorials();
    Start(Species(CharacterId::Barney, 100, 10, 10, 20, {Hit("Jab", 1.0f)}),
          Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    UntilPhase(TurnPhase::AwaitingInput);
    ASSERT_TRUE(harness->ChooseMove(1));
    // Ten frames lie well inside the move's timed second, so the quit arrives in the middle of the
    // attack.
    Frames(10);
    std::vector<TurnPhase> after;
    Subscription phases = Screen().PhaseChanged.Subscribe([&](TurnPhase p) { after.push_back(p); });
    Screen().AbandonBattle();
    EXPECT_EQ(Phase(), TurnPhase::BattleOver);
    EXPECT_FALSE(harness->RevivePanelUp());
    EXPECT_NEAR(FramesUntil([&] { return harness->LastOutcome().has_value(); }), 60, 1);
    EXPECT_FALSE(harness->LastOutcome()->won);
    // A single phase change after the quit: the interrupted turn must not set a further phase when
    // its waits would have ended.
    EXPECT_EQ(after, std::vector<TurnPhase>{TurnPhase::BattleOver});
}

// Whatever started the end of the battle, a later quit must neither restart the wait for the
// results, nor change who won, nor report again.
TEST_F(TurnTest, AQuitWhileTheBattleEndsLetsTheEndRunOnAndReportOnce) {
    // Quit after a won battle's last blow, or a second quit after the first.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won);
        CompleteBattleTutorials();
        Start(Species(CharacterId::Barney, 100, 50, 10, 20, {Hit("Smash", 100.0f)}),
              Species(CharacterId::Kong, 5, 10, 10, 10, {}));
        UntilPhase(TurnPhase::AwaitingInput);
        if (won) {
            ASSERT_TRUE(harness->ChooseMove(1));
            UntilPhase(TurnPhase::BattleOver);
        } else {
            Screen().AbandonBattle();
        }
        int reports = 0;
        Subscription counted =
            harness->BattleFinished.Subscribe([&](const BattleHarness::Outcome&) { ++reports; });
        Frames(30);
        // Half of the closing second is gone. If this quit began the end anew, the outcome would
        // take 60 more frames instead of the 30 checked below.
        Screen().AbandonBattle();
        EXPECT_EQ(Phase(), TurnPhase::BattleOver);
        EXPECT_NEAR(FramesUntil([&] { return harness->LastOutcome().has_value(); }, 600), 30, 1);
        ASSERT_TRUE(harness->LastOutcome().has_value());
        // Quitting after the last blow leaves a win a win.
        EXPECT_EQ(harness->LastOutcome()->won, won);
        // Two further seconds give a second report the time to arrive before the count is checked.
        Frames(120);
        EXPECT_EQ(reports, 1);
    }
}

}  // namespace
}  // namespace klonky
