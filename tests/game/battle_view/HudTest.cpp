/*
 * Checks the battle HUD piece by piece: health bars, damage numbers, move buttons, the rampage
 * meter, item rows and the pause screen. Each test builds just the widgets it needs out of plain
 * boxes, wires their fields by hand and then feeds them monsters, events or taps. Time passes only
 * through Frame, so delays and fades are measured in frames of DT. Saved values such as money,
 * volume and lessons go through the SaveData object that the fixture creates first.
 */
#include <memory>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleItemSlot.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/hud/HealthBarScaler.h"
#include "game/battle/hud/HealthChange.h"
#include "game/battle/hud/MoveButton.h"
#include "game/battle/hud/MoveInfoPanel.h"
#include "game/battle/hud/PauseScreen.h"
#include "game/battle/hud/RampageBar.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/ui/UiKit.h"
#include "tests/engine/ui/UiFixture.h"

namespace klonky {
namespace {

// The frame time by which the tests convert between frames and seconds.
constexpr float DT = 1.0f / 60.0f;

class HudTest : public UiFixture {
  protected:
    HudTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        auto& data = scene().CreateObject("SaveData").AddComponent<SaveData>();
        // Levels 0 to 2 need 100, level 3 needs 200 and level 99 needs 9800; the max keeps the
        // first entries from being zero or negative.
        for (int level = 0; level < 100; ++level)
            data.XPPerLevel.push_back(100 * std::max(level - 1, 1));
    }
    Scene& scene() { return game.GetScene(); }
    // The breed carries nothing but its id, so other figures are whatever a default MonsterBreed
    // gives.
    Monster& Spawn(CharacterId id = CharacterId::Barney) {
        auto species = std::make_shared<MonsterBreed>();
        species->Id = id;
        return scene()
            .CreateObject(std::string(CharacterIdName(id)))
            .AddComponent<Monster>(species);
    }
    // Both images are children of the bar. The top one shows the health itself, the other the part
    // just won or lost, and each has a scale of its own that the tests read.
    HealthBarScaler& Scaler() {
        GameObject& o = Box("bar", {0, 0, 500, 40});
        auto& s = o.AddComponent<HealthBarScaler>();
        s.topBar = &Box("top", {0, 0, 500, 40}, &o).AddComponent<Image>();
        s.changeBar = &Box("change", {0, 0, 500, 40}, &o).AddComponent<Image>();
        return s;
    }
};

TEST_F(HudTest, AHealShowsAtOnceInTheHealColourThenTheBarFillsAfterAPause) {
    HealthBarScaler& bar = Scaler();
    bar.SetValue(0.4f);
    bar.SetTargetScale(0.6f);
    Frame();
    EXPECT_FLOAT_EQ(bar.ChangeScale(), 0.6f);
    EXPECT_FLOAT_EQ(bar.TopScale(), 0.4f);
    EXPECT_EQ(bar.ChangeColor(), bar.healColor);
    Frame(28);  // not yet half a second: still waiting
    EXPECT_FLOAT_EQ(bar.TopScale(), 0.4f);
    // That makes 36 frames or 0.6 s since the heal, about 0.1 s into the filling, so the top bar
    // is caught on its way.
    Frame(7);
    EXPECT_GT(bar.TopScale(), 0.4f);
    EXPECT_LT(bar.TopScale(), 0.6f);
    Frame(8);  // a full bar a second: 0.2 takes 0.2 s
    EXPECT_FLOAT_EQ(bar.TopScale(), 0.6f);
    EXPECT_FLOAT_EQ(bar.topBar->FillAmount(), 0.6f);
}

TEST_F(HudTest, DamageDropsTheTopBarAndTheLostPartFollowsLater) {
    HealthBarScaler& bar = Scaler();
    bar.SetValue(1.0f);
    // The mirror image of a heal: here the top bar jumps and the change bar waits. After 31 frames
    // (0.52 s) it has just begun to shrink, and after 61 (1.02 s) it has had more than the 0.5 s
    // pause plus 0.3 s it needs.
    bar.SetTargetScale(0.7f);
    Frame();
    EXPECT_FLOAT_EQ(bar.TopScale(), 0.7f);
    EXPECT_FLOAT_EQ(bar.ChangeScale(), 1.0f);
    EXPECT_EQ(bar.ChangeColor(), bar.damageColor);
    Frame(30);
    EXPECT_LT(bar.ChangeScale(), 1.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(bar.ChangeScale(), 0.7f) << "back on the top bar, never below it";
}

TEST_F(HudTest, TheHealthFiguresShowHalfTheShieldInBlue) {
    struct Case {
        int current, max, shield;
        const char* text;
    };
    // Half the shield is rounded down, so 1 gives 0 and 5 gives 2. The blue part is left out only
    // when the shield itself is zero: a shield of 1 still prints "(0)".
    for (Case c :
         {Case{40, 100, 30, "40/100<color=\"blue\"> (15)"}, Case{40, 100, 0, "40/100"},
          Case{7, 9, 1, "7/9<color=\"blue\"> (0)"}, Case{7, 9, 5, "7/9<color=\"blue\"> (2)"}})
        EXPECT_EQ(HealthBar::HealthText(c.current, c.max, c.shield), c.text);
}

TEST_F(HudTest, ThreeHitsInOneFrameWithTwoPopupsShowTwoNumbers) {
    Monster& mine = Spawn(CharacterId::Barney);
    Monster& theirs = Spawn(CharacterId::Kong);
    GameObject& o = Box("HealthBar", {0, 0, 800, 200});
    auto& bar = o.AddComponent<HealthBar>();
    for (int i = 0; i < 2; ++i) {
        GameObject& p = Box("popup" + std::to_string(i), {0, 0, 200, 80}, &o);
        auto& popup = p.AddComponent<HealthChange>();
        popup.text = &p.AddComponent<Label>();
        // An inactive popup counts as a free slot, so they must start switched off.
        p.SetActive(false);
        bar.popups.push_back(&popup);
    }
    Frame();
    bar.SetMonster(mine, theirs);
    // All three arrive before a frame passes, so no slot can free itself in between. The first two
    // take the slots in order and the -7 is dropped without replacing either number.
    for (int amount : {-5, -6, -7}) mine.HealthChanged.Invoke(amount);
    EXPECT_TRUE(bar.popups[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(bar.popups[1]->gameObject().ActiveSelf());
    EXPECT_EQ(bar.popups[0]->text->Text(), "-5");
    EXPECT_EQ(bar.popups[1]->text->Text(), "-6");
    EXPECT_EQ(bar.popups[0]->text->GetColor(), Color::Rgb(0xff4d4d));
    // A number rises, fades from half a second and is gone at one; its slot is free again.
    Frame(36);
    // After 36 frames, or 0.6 s, the opacity is 1.5 - 1.2 = 0.3 and the number has risen 50 * 0.6
    // = 30 units.
    EXPECT_NEAR(bar.popups[0]->Opacity(), 1.5f - 2.0f * 36 * DT, 1e-3f);
    EXPECT_NEAR(bar.popups[0]->Risen(), 50.0f * 36 * DT, 1e-2f);
    // 62 frames in all are 1.03 s, just over the number's lifetime.
    Frame(26);
    EXPECT_FALSE(bar.popups[0]->gameObject().ActiveSelf());
    mine.HealthChanged.Invoke(12);
    EXPECT_TRUE(bar.popups[0]->gameObject().ActiveSelf());
    EXPECT_EQ(bar.popups[0]->text->Text(), "+12");
    EXPECT_EQ(bar.popups[0]->text->GetColor(), Color::Rgb(0x5cff6e));
}

// A flurry's numbers each get their own spot; the opponent's critical roll makes the next hit's
// number the big yellow one; the enemy's damage reads in another colour than the player's.
TEST_F(HudTest, PopupsTellCriticalsSidesAndFlurryHitsApart) {
    Monster& mine = Spawn(CharacterId::Barney);
    Monster& theirs = Spawn(CharacterId::Kong);
    // The side is what selects the EnemyHurt style for the ordinary hits below.
    theirs.SetIsEnemy(true);
    GameObject& o = Box("HealthBar", {0, 0, 800, 200});
    auto& bar = o.AddComponent<HealthBar>();
    bar.popupHome = {500, 900};
    for (int i = 0; i < 3; ++i) {
        GameObject& p = Box("popup" + std::to_string(i), {0, 0, 200, 80});
        auto& popup = p.AddComponent<HealthChange>();
        popup.text = &p.AddComponent<Label>();
        p.SetActive(false);
        bar.popups.push_back(&popup);
    }
    Frame();
    bar.SetMonster(theirs, mine);
    // Raised on the opponent, not on the monster the bar shows, and before the hit it belongs to.
    // The bar has to remember it until the next health change.
    mine.CriticalHitLanded.Invoke();
    theirs.HealthChanged.Invoke(-40);
    theirs.HealthChanged.Invoke(-9);
    theirs.HealthChanged.Invoke(-8);
    EXPECT_EQ(bar.popups[0]->Shown(), HealthChange::Style::Critical);
    EXPECT_EQ(bar.popups[0]->text->GetColor(), Color::Rgb(0xffe03a));
    EXPECT_GT(bar.popups[0]->text->FontSize(), bar.popups[1]->text->FontSize());
    EXPECT_EQ(bar.popups[1]->Shown(), HealthChange::Style::EnemyHurt);
    EXPECT_NE(bar.popups[1]->text->GetColor(), Color::Rgb(0xff4d4d));
    // Compares each pair once. The hits land in the same frame, so the distance between start
    // positions is what keeps the numbers readable.
    for (size_t a = 0; a < 3; ++a)
        for (size_t b = a + 1; b < 3; ++b)
            EXPECT_GT(glm::distance(bar.popups[a]->startPosition, bar.popups[b]->startPosition),
                      100.0f)
                << a << " and " << b << " overlap";
    // The critical was for one hit only.
    Frame(70);
    theirs.HealthChanged.Invoke(-5);
    EXPECT_EQ(bar.popups[0]->Shown(), HealthChange::Style::EnemyHurt);
    EXPECT_EQ(bar.popups[0]->startPosition, glm::vec2(500, 900)) << "alone again: over the head";
}

TEST_F(HudTest, ACriticalsNumberNeverHidesBehindItsBanner) {
    struct Case {
        float headY;
        bool critical;
        float expectedY;
    };
    // The height a critical is moved to when it would meet the banner: the banner's top edge less
    // 0.6 of the font size. Heads at 600, 700 and 880 all end up there, while criticals at 300 and
    // 1200 keep their own height, as does an ordinary hit at 700.
    float lifted = HealthBar::BANNER_TOP - HealthChange::CRITICAL_FONT_SIZE * 0.6f;
    for (Case c : {Case{700, true, lifted}, Case{600, true, lifted}, Case{880, true, lifted},
                   Case{700, false, 700}, Case{300, true, 300}, Case{1200, true, 1200}})
        EXPECT_FLOAT_EQ(HealthBar::PopupPoint({540, c.headY}, 0, c.critical).y, c.expectedY)
            << c.headY << (c.critical ? " critical" : "");
}

class MoveButtonTest : public HudTest {
  protected:
    // Wires a real button to a MoveButton and its description panel. The parts are assigned before
    // SetMove, which shows the move on them, and the subscription then counts the taps that get
    // through.
    MoveButtonTest() {
        GameObject& panelObject = Box("MoveInfoPanel", {0, 0, 10, 10});
        panel = &panelObject.AddComponent<MoveInfoPanel>();
        panelObject.SetActive(false);
        Button& b = Ui::MakeButton(scene(), canvas, "move1", {100, 1300, 500, 250}, "", Ui::ORANGE);
        button = &b.gameObject().AddComponent<MoveButton>();
        button->button = &b;
        button->background = b.gameObject().GetComponent<Image>();
        button->nameText = b.gameObject().Child("Label")->GetComponent<Label>();
        button->cooldownText =
            &Ui::Text(scene(), b.gameObject(), "cooldown", {0, 180, 500, 60}, "");
        button->moveInfoPanel = panel;
        Frame();
        move.moveName = "Headbutt";
        move.moveDesctiption = "A hard knock.";
        move.CoolDownDuration = 3;
        button->SetMove(move);
        chosen = button->MoveChosen.Subscribe([this](MoveInfo&) { ++taps; });
    }
    MoveInfoPanel* panel = nullptr;
    MoveButton* button = nullptr;
    // The button follows this very object: changing its cooldown shows on the button without a
    // second SetMove, so it has to live as long as the button is used.
    MoveInfo move;
    int taps = 0;
    Subscription chosen;
    // The middle of the button: 100 + 500 / 2 and 1300 + 250 / 2.
    const glm::vec2 at{350, 1425};
};

TEST_F(MoveButtonTest, AQuickTapMovesAHoldShowsTheDescription) {
    Tap(at);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(panel->Open());

    Down(at);
    // 0.36 / DT is 21.6, cut to 21; the added frame makes 22, or 0.367 s, so the press surely
    // lasts longer than 0.36 s.
    Frame(static_cast<int>(0.36f / DT) + 1);
    EXPECT_TRUE(panel->Open());
    EXPECT_EQ(panel->gameObject().ActiveSelf(), true);
    Up(at);
    Frame();
    EXPECT_EQ(taps, 1) << "a hold is not a tap";
    // The open panel is dealt with first, so that the tap after it reaches the button as an
    // ordinary one.
    panel->Pressed();
    Tap(at);
    EXPECT_EQ(taps, 2);
}

TEST_F(MoveButtonTest, ACoolingMoveIsGreyShowsItsTurnsAndIgnoresTaps) {
    // No frame is run before the checks: tint, text and tap blocking must change with the cooldown
    // itself. The tint multiplies the colour of the move's type, so the type stays recognisable.
    move.SetCoolDownLeft(2);
    EXPECT_EQ(button->Shade(), MoveButton::COOLING_TINT);
    EXPECT_EQ(button->background->GetColor(),
              MoveLook::Of(move.MoveTypeForUI).top * MoveButton::COOLING_TINT);
    EXPECT_EQ(button->cooldownText->Text(), "<sprite=3> 2 TURNS");
    Tap(at);
    EXPECT_EQ(taps, 0);
    // Zero turns left restores the untinted colour and clears the text, instead of showing "0
    // TURNS".
    move.SetCoolDownLeft(0);
    EXPECT_EQ(button->background->GetColor(), MoveLook::Of(move.MoveTypeForUI).top);
    EXPECT_EQ(button->cooldownText->Text(), "");
    Tap(at);
    EXPECT_EQ(taps, 1);
}

TEST_F(HudTest, AFullMeterTakesTapsAfterThePotionLessonOrInTheRampageLesson) {
    Monster& mine = Spawn();
    mine.FillRampage(1);
    GameObject& o = Box("rampage", {0, 0, 200, 300});
    auto& bar = o.AddComponent<RampageBar>();
    bar.flash = &o.AddComponent<Image>();
    bar.bar = &Box("empty", {0, 0, 200, 300}, &o).AddComponent<Image>();
    bar.blocker = &Box("blocker", {0, 0, 200, 300}, &o);
    bar.doubleLabel = &Box("x2", {0, 0, 50, 50}, &o);
    auto& battle = scene().CreateObject("BattleScreen").AddComponent<BattleScreen>();
    Frame();
    bar.SetMonster(mine, battle);
    // This bar covers the empty part of the meter, so a scale of 0 means the meter is full.
    EXPECT_FLOAT_EQ(bar.BarScale(), 0.0f);
    battle.SetCurrentTurnPhase(TurnPhase::AwaitingInput);
    // The meter is full and it is the player's turn, but the potion lesson is not completed, so
    // the blocker stays on. Color{} is plain white, so equality here means the image is not
    // flashing.
    Frame(30);
    EXPECT_TRUE(bar.blocker->ActiveSelf());
    EXPECT_EQ(bar.flash->GetColor(), Color{});
    EXPECT_FALSE(bar.doubleLabel->ActiveSelf());

    // The rampage lesson asks for the rampage whatever the potion lesson's state.
    battle.SetCurrentTurnPhase(TurnPhase::RampageTutorial);
    Frame(30);
    EXPECT_FALSE(bar.blocker->ActiveSelf());
    EXPECT_NE(bar.flash->GetColor(), Color{});
    // Leaving the lesson phase blocks the meter again within one frame, which shows that the
    // lesson's permission does not outlast it.
    battle.SetCurrentTurnPhase(TurnPhase::AwaitingInput);
    Frame();
    EXPECT_TRUE(bar.blocker->ActiveSelf());

    // With the potion lesson done, the ordinary input phase is enough. The second filling is what
    // brings up the x2 label, which stayed hidden after the first.
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::POTION);
    mine.FillRampage(2);
    Frame(30);
    EXPECT_FALSE(bar.blocker->ActiveSelf());
    EXPECT_NE(bar.flash->GetColor(), Color{});
    EXPECT_TRUE(bar.doubleLabel->ActiveSelf());
}

TEST_F(HudTest, AnItemRowDimsWhenItCannotBeUsedAndBuysWhatIsMissing) {
    Monster& mine = Spawn(CharacterId::Barney);
    Monster& theirs = Spawn(CharacterId::Kong);
    HealthPotionItem potion;
    potion.SetDisplayName("Potion");
    potion.Cost = 1500;
    GameObject& row = Box("slot", {0, 0, 900, 100});
    auto& slot = row.AddComponent<BattleItemSlot>();
    slot.fade = &row.AddComponent<CanvasGroup>();
    slot.amountText = &Box("amount", {0, 0, 100, 50}, &row).AddComponent<Label>();
    slot.costText = &Box("cost", {0, 0, 100, 50}, &row).AddComponent<Label>();
    slot.useButton = &Box("use", {0, 0, 100, 50}, &row);
    slot.useButton->AddComponent<Button>();
    slot.buyButton = &Box("buy", {0, 0, 100, 50}, &row);
    slot.buyButton->AddComponent<Button>();
    auto& battle = scene().CreateObject("BattleScreen").AddComponent<BattleScreen>();
    Frame();
    // Not owned: the buy button shows, with the price in thousands.
    slot.SetItem(potion, battle, nullptr);
    slot.UpdateInfo(mine, theirs);
    EXPECT_EQ(slot.costText->Text(), "1,500 <sprite=0>");
    EXPECT_TRUE(slot.buyButton->ActiveSelf());
    EXPECT_FALSE(slot.useButton->ActiveSelf());
    EXPECT_EQ(slot.amountText->Text(), "x0");
    // Full health: a potion would do nothing, so the row is at half opacity and takes no taps.
    EXPECT_FLOAT_EQ(slot.Opacity(), 0.5f);
    EXPECT_FALSE(slot.buyButton->GetComponent<Button>()->Interactable());
    // The row does not have to notice the injury by itself: UpdateInfo is called again to judge
    // the potion against the new health.
    mine.Hurt(10);
    slot.UpdateInfo(mine, theirs);
    EXPECT_FLOAT_EQ(slot.Opacity(), 1.0f);
    EXPECT_TRUE(slot.buyButton->GetComponent<Button>()->Interactable());
    // In the potion lesson the other rows are nearly hidden.
    slot.Hide();
    EXPECT_FLOAT_EQ(slot.Opacity(), 0.2f);
    EXPECT_FALSE(slot.buyButton->GetComponent<Button>()->Interactable());
    // Too few coins: nothing is bought.
    SaveData::SetMoney(1499);
    slot.Buy1();
    EXPECT_EQ(potion.AmountOwned(), 0);
    EXPECT_EQ(SaveData::Money(), 1499);
}

TEST_F(HudTest, ThePauseSliderIsHeardAtOnceAndStoredOnClosing) {
    NullAudio audio;
    SaveData::SetVolume(0.8f);
    GameObject& o = Box("PauseScreen", {0, 0, 1080, 1920});
    // Kept inactive until the slider is assigned, because opening the screen is what copies the
    // stored volume into it.
    o.SetActive(false);
    auto& pause = o.AddComponent<PauseScreen>();
    pause.volumeSlider = &Box("volume", {100, 900, 800, 80}, &o).AddComponent<Slider>();
    o.SetActive(true);
    EXPECT_FLOAT_EQ(pause.volumeSlider->Value(), 0.8f);
    pause.volumeSlider->SetValue(0.25f);
    // The audio object is not handed to the screen, yet the slider's change must reach it without
    // a frame passing. SaveData keeps the old 0.8 until Close, which stores the value and also
    // hides the screen.
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SaveData::Volume(), 0.8f) << "stored only on closing";
    pause.Close();
    EXPECT_FLOAT_EQ(SaveData::Volume(), 0.25f);
    EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
}  // namespace klonky
