// The revive flow: the countdown and its hold rate, one basic and one video revive per battle,
// buying a missing revive, the panel's labels, and a double faint revived into a win.
#include <cmath>

#include "BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {
namespace {

// A video that is always there and always watched to the end.
class WatchedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return true; }
    void ShowVideo(std::function<void()> onWatched) override {
        ++shown;
        onWatched();
    }
    int shown = 0;
};

class ReviveTest : public BattleTest {
  protected:
    ReviveTest() { CompleteBattleTutorials(); }

    // The enemy is faster and knocks the player's monster out with every blow.
    void StartDeadlyBattle() {
        Harness({Species(CharacterId::Barney, 100, 10, 10, 5, {Hit("Jab", 1.0f)}),
                 Species(CharacterId::Kong, 1000, 500, 10, 20,
                         {Hit("Crush", 500.0f), Hit("Crush", 500.0f), Hit("Crush", 500.0f),
                          Hit("Crush", 500.0f)})});
        ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5));
        UntilPhase(TurnPhase::AwaitingInput);
    }
    void Faint() {
        ASSERT_TRUE(harness->ChooseMove(1));
        UntilPhase(TurnPhase::WaitOnRevive);
        ASSERT_TRUE(harness->RevivePanelUp());
    }
    RevivePanel& Panel() { return Screen().GetRevivePanel(); }
    Item& Revive() { return *Items().FirstOfKind<ReviveItem>(); }
    Item& FullRevive() { return *Items().FirstOfKind<FullReviveItem>(); }
};

TEST_F(ReviveTest, TheCountdownRunsTenSecondsOrFourWhenHeld) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        StartDeadlyBattle();
        Faint();
        if (held) Panel().Press();
        int frames = FramesUntil([&] { return Phase() == TurnPhase::BattleOver; });
        EXPECT_NEAR(frames, held ? 240 : 600, 2);
        EXPECT_FLOAT_EQ(Panel().Cutoff(), 1.0f);
        EXPECT_FALSE(harness->RevivePanelUp());
        FramesUntil([&] { return harness->LastOutcome().has_value(); });
        EXPECT_FALSE(harness->LastOutcome()->won);
        KrMsgBox::Dismiss();
    }
}

TEST_F(ReviveTest, OneBasicRevivePerBattleAndFullRevivesWithoutLimit) {
    Store::Instance().SetInt("ItemRevive", 1);
    Store::Instance().SetInt("ItemFull Revive", 2);
    StartDeadlyBattle();
    Faint();
    EXPECT_EQ(Panel().ReviveText(), "USE");
    EXPECT_EQ(Panel().FullReviveCountText(), "2");
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Basic));
    EXPECT_FALSE(harness->RevivePanelUp());
    EXPECT_EQ(Mine().CurrentHealth(), 50);
    EXPECT_EQ(Revive().AmountOwned(), 0);
    EXPECT_NEAR(FramesUntil([&] { return Phase() == TurnPhase::AwaitingInput; }), 60, 1);

    Faint();
    EXPECT_FALSE(Panel().ReviveButtonVisible());
    EXPECT_TRUE(Panel().FullReviveButtonVisible());
    EXPECT_FALSE(harness->ChooseRevive(BattleHarness::ReviveChoice::Basic));
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Full));
    EXPECT_EQ(Mine().CurrentHealth(), 100);
    UntilPhase(TurnPhase::AwaitingInput);
    Faint();
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Full));
    EXPECT_EQ(FullRevive().AmountOwned(), 0);

    // The next battle offers the basic revive again.
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5));
    UntilPhase(TurnPhase::AwaitingInput);
    Faint();
    EXPECT_TRUE(Panel().ReviveButtonVisible());
}

TEST_F(ReviveTest, AMissingReviveIsBoughtWhenAffordableAndUsedAtOnce) {
    StartDeadlyBattle();
    SaveData::SetMoney(Revive().Cost - 1);
    Faint();
    EXPECT_EQ(Panel().ReviveText(), std::to_string(Revive().Cost) + " <sprite=0>");
    EXPECT_EQ(Panel().FullReviveText(), std::to_string(FullRevive().Cost) + " <sprite=2>");
    Panel().ReviveClicked();
    EXPECT_TRUE(harness->RevivePanelUp()) << "too poor: nothing happens";
    EXPECT_TRUE(Panel().CountingDown());
    SaveData::SetMoney(Revive().Cost + 5);
    Panel().ReviveClicked();
    EXPECT_FALSE(harness->RevivePanelUp());
    EXPECT_EQ(SaveData::Money(), 5);
    EXPECT_EQ(Revive().AmountOwned(), 0);
    UntilPhase(TurnPhase::AwaitingInput);
    EXPECT_EQ(Mine().CurrentHealth(), 50);
}

TEST_F(ReviveTest, OneVideoRevivePerBattle) {
    WatchedVideo video;
    StartDeadlyBattle();
    harness->SetRewardedVideo(&video);
    Faint();
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Video));
    UntilPhase(TurnPhase::AwaitingInput);
    EXPECT_EQ(Mine().CurrentHealth(), 50);
    EXPECT_TRUE(Panel().UsedVideo());
    Faint();
    EXPECT_FALSE(Panel().VideoButtonVisible());
    EXPECT_FALSE(harness->CanChooseRevive(BattleHarness::ReviveChoice::Video));
    EXPECT_EQ(video.shown, 1);
}

// A video that is there but never watched to the end.
class AbandonedVideo : public RewardedVideo {
  public:
    bool IsReady() override { return true; }
    void ShowVideo(std::function<void()> /*onWatched*/) override {}
};

// A message box with every part it needs, though on no canvas: it only has to take requests.
KrMsgBox& BareMessageBox(Scene& scene) {
    GameObject& root = scene.CreateObject("MsgBox");
    KrMsgBox& box = root.AddComponent<KrMsgBox>();
    box.PanelParent = &scene.CreateObject("Panel", &root);
    box.ScaleParent = &scene.CreateObject("Box", box.PanelParent);
    box.MainTextLabel = &scene.CreateObject("Message", box.ScaleParent).AddComponent<Label>();
    box.ButtonYes = &scene.CreateObject("yesButton", box.ScaleParent).AddComponent<Button>();
    box.ButtonNo = &scene.CreateObject("noButton", box.ScaleParent).AddComponent<Button>();
    box.ButtonOk = &scene.CreateObject("okButton", box.ScaleParent).AddComponent<Button>();
    box.PanelParent->SetActive(false);
    return box;
}

TEST_F(ReviveTest, TheVideoButtonStopsTheCountdownOnlyForAVideo) {
    // No video: the button only tells the player so and the countdown runs out as ever. A
    // video asked for but not watched: the panel waits for another choice without a time limit.
    AbandonedVideo unwatched;
    KrMsgBox& box = BareMessageBox(game.GetScene());
    for (bool videoThere : {false, true}) {
        SCOPED_TRACE(videoThere);
        StartDeadlyBattle();
        if (videoThere) harness->SetRewardedVideo(&unwatched);
        Faint();
        Frames(60);
        Panel().VideoClicked();
        ASSERT_EQ(box.Queue().size(), videoThere ? 0u : 1u);
        if (!videoThere) {
            EXPECT_EQ(box.Queue().front().Title, "VIDEO UNAVAILABLE");
            EXPECT_EQ(box.Queue().front().Message, "Try again later");
            EXPECT_EQ(box.Queue().front().MsgType, KrMsgBoxType::OK);
        }
        EXPECT_EQ(Panel().CountingDown(), !videoThere);
        int frames = FramesUntil([&] { return Phase() == TurnPhase::BattleOver; }, 900);
        if (videoThere) {
            EXPECT_EQ(frames, -1);
            EXPECT_TRUE(harness->RevivePanelUp());
            ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Decline));
        } else {
            EXPECT_NEAR(frames, 540, 2);
        }
        EXPECT_FALSE(Panel().UsedVideo());
        FramesUntil([&] { return harness->LastOutcome().has_value(); });
        ASSERT_TRUE(harness->LastOutcome().has_value());
        EXPECT_FALSE(harness->LastOutcome()->won);
    }
}

TEST_F(ReviveTest, ADoubleFaintRevivedIsAWin) {
    // The player strikes first, fells the enemy and falls to its own recoil.
    MoveInfo allIn = Hit("All In", 200.0f);
    allIn.SelfDamage = 10.0f;
    Harness({Species(CharacterId::Barney, 100, 10, 10, 20, {allIn}),
             Species(CharacterId::Kong, 50, 10, 10, 5, {})});
    Store::Instance().SetInt("ItemRevive", 1);
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 5, CharacterId::Kong, 5));
    UntilPhase(TurnPhase::AwaitingInput);
    ASSERT_TRUE(harness->ChooseMove(1));
    UntilPhase(TurnPhase::WaitOnRevive);
    EXPECT_EQ(Theirs().CurrentHealth(), 0);
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Basic));
    EXPECT_NEAR(FramesUntil([&] { return Phase() == TurnPhase::BattleOver; }), 60, 1);
    EXPECT_EQ(Lines().back(), "<color=#93c1f6>Kong<color=#f1eded> fainted");
    EXPECT_NEAR(FramesUntil([&] { return harness->LastOutcome().has_value(); }), 60, 1);
    EXPECT_TRUE(harness->LastOutcome()->won);
}

TEST_F(ReviveTest, ARevivedMonsterWaitsForTheDamageLessonBeforeTheNextTurn) {
    // A first battle: the damage lesson runs on for 3 s after the blow that fells the player.
    Store::Instance().SetInt(TutorialInfo::Key(Tutorial::FIRST_DAMAGE), 0);
    Store::Instance().SetInt("ItemRevive", 1);
    StartDeadlyBattle();
    Faint();
    ASSERT_TRUE(Screen().OverlayShown(BattleScreen::Overlay::FirstDamage));
    std::vector<TurnPhase> phases;
    Subscription watched =
        Screen().PhaseChanged.Subscribe([&](TurnPhase p) { phases.push_back(p); });
    ASSERT_TRUE(harness->ChooseRevive(BattleHarness::ReviveChoice::Basic));
    // The player taps as soon as a move is taken; the enemy, faster, fells it again first.
    int taps = 0;
    ASSERT_GE(FramesUntil([&] {
                  if (harness->CanChooseMove(1)) {
                      EXPECT_FALSE(Screen().OverlayShown(BattleScreen::Overlay::FirstDamage));
                      taps += harness->ChooseMove(1);
                  }
                  return Phase() == TurnPhase::WaitOnRevive && taps == 1;
              }),
              0);
    Frames(300);
    EXPECT_EQ(phases, (std::vector<TurnPhase>{TurnPhase::AwaitingInput, TurnPhase::MyAttack,
                                              TurnPhase::WaitOnRevive}));
    EXPECT_EQ(Screen().TurnCount(), 2);
    EXPECT_FALSE(Saw("<color=#93c1f6>Barney<color=#f1eded> used")) << "the player never acted";
}

}  // namespace
}  // namespace klonky
