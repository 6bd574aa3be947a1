// The battle's start and end as the player sees them: the intro from its first frame, panels
// that never show an unfilled label, text that reads on what it sits on, and the result over
// the standing stage.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/world/AnimationController.h"
#include "engine/world/ParticleEmitter.h"
#include "game/art/MonsterModel.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/BattleIntro.h"
#include "game/battle/hud/HealthChange.h"
#include "game/battle/hud/MoveButton.h"
#include "game/battle/hud/PauseScreen.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/QuickPlay.h"
#include "game/ui/UiKit.h"
#include "gtest/gtest.h"

namespace klonky {
namespace {

class StartEndTest : public ::testing::Test {
  protected:
    StartEndTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        handles = BuildGameScene(game, Content());
    }
    static const GameContent& Content() {
        static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        return content;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60.0f);
    }
    void Start(CharacterId mine = CharacterId::Barney, CharacterId theirs = CharacterId::Kong) {
        ASSERT_TRUE(handles.ShowBattle(BattleMatch{{mine, 8}, {theirs, 8}}));
    }
    // Without the lessons, a faint goes straight to the revive panel.
    static void SkipLessons() {
        for (auto lesson :
             {TutorialInfo::Tutorial::FIRST_MOVE, TutorialInfo::Tutorial::FIRST_DAMAGE,
              TutorialInfo::Tutorial::SECOND_MOVE, TutorialInfo::Tutorial::POTION,
              TutorialInfo::Tutorial::RAMPAGE})
            TutorialInfo::SetCompletedTutorial(lesson);
    }
    // Plays turns at one health point until the enemy lands a blow and `revive` is on its way
    // (`waitForIt`: until it shows).
    void FaintPlayer(GameObject& revive, bool waitForIt = true) {
        BattleHarness& harness = handles.quickPlay->Harness();
        Screen().EnemyMonster()->SetHealth(100000);
        for (int turn = 0; turn < 20 && Screen().MyMonster()->CurrentHealth() > 0; ++turn) {
            Screen().MyMonster()->SetHealth(1);
            for (int wait = 0; wait < 600 && !harness.CanChooseMove(1); ++wait) Frames(1);
            ASSERT_TRUE(harness.ChooseMove(1));
            for (int wait = 0; wait < 600 && !harness.CanChooseMove(1) &&
                               Screen().MyMonster()->CurrentHealth() > 0;
                 ++wait)
                Frames(1);
        }
        ASSERT_EQ(Screen().MyMonster()->CurrentHealth(), 0);
        if (!waitForIt) return;
        for (int wait = 0; wait < 900 && !revive.ActiveInHierarchy(); ++wait) Frames(1);
        ASSERT_TRUE(revive.ActiveInHierarchy());
    }
    BattleScreen& Screen() { return *handles.battleScreen; }
    GameObject& Find(std::string_view path) {
        GameObject* o = game.GetScene().Find(path);
        if (!o) throw std::runtime_error("no " + std::string(path));
        return *o;
    }
    // The labels drawn under `panel` with nothing in them.
    static std::vector<std::string> EmptyLabels(GameObject& panel) {
        std::vector<Label*> labels;
        panel.GetComponentsInChildren(labels);
        std::vector<std::string> empty;
        for (Label* l : labels)
            if (l->Text().empty() && l->GetColor().a > 0) empty.push_back(l->gameObject().Path());
        return empty;
    }
    // Steps a second frame by frame from the panel's opening, checking each frame it shows.
    void ExpectFilledForASecond(const std::string& path) {
        GameObject& panel = Find(path);
        for (int wait = 0; wait < 900 && !panel.ActiveInHierarchy(); ++wait) Frames(1);
        int shown = 0;
        for (int frame = 0; frame < 60; ++frame) {
            if (panel.ActiveInHierarchy()) {
                ++shown;
                EXPECT_EQ(EmptyLabels(panel), std::vector<std::string>{})
                    << path << ", frame " << frame;
            }
            Frames(1);
        }
        EXPECT_GT(shown, 0) << path << " never showed";
    }

    Game game;
    GameSceneHandles handles;
};

TEST_F(StartEndTest, TheIntrosFirstFrameIsItsStartPoseAndItSlidesInFromThere) {
    Start();
    BattleIntro& intro = *handles.hud->intro;
    auto x = [&] {
        return intro.playerBack->gameObject().GetComponent<RectTransform>()->AnchoredPosition().x;
    };
    // Shown at once, and already off to the side: the halves never flash up at rest first.
    ASSERT_TRUE(intro.Playing());
    EXPECT_LE(x(), -1000.0f);
    float last = x();
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        EXPECT_GE(x(), last - 1.0f) << "frame " << frame << ": the half went back out";
        last = x();
    }
    Frames(30);
    EXPECT_NEAR(x(), 0.0f, 1.0f) << "landed and settled";
    EXPECT_EQ(intro.playerLevel->Text(), "LV 8");
    EXPECT_EQ(intro.enemyName->Text(), "Kong");
}

TEST_F(StartEndTest, MonstersOfOneTypeGetHalvesThatStandApart) {
    Start(CharacterId::Sharky, CharacterId::Jawz);
    BattleIntro& intro = *handles.hud->intro;
    ASSERT_EQ(Screen().MyMonster()->Type(), Screen().EnemyMonster()->Type());
    EXPECT_GE(Ui::Contrast(intro.playerBack->GetColor(), intro.opponentBack->GetColor()), 1.5f);
    Start(CharacterId::Barney, CharacterId::Sharky);
    ASSERT_NE(Screen().MyMonster()->Type(), Screen().EnemyMonster()->Type());
    EXPECT_EQ(intro.opponentBack->GetColor(),
              intro.backs[static_cast<size_t>(Screen().EnemyMonster()->Type())]);
}

TEST_F(StartEndTest, NoPanelShowsAnEmptyLabelInItsFirstSecond) {
    SkipLessons();
    Start();
    ExpectFilledForASecond("Battle/BattleScreen/BattleIntro");
    Frames(120);
    Screen().ToggleItemPanel();
    ExpectFilledForASecond("Battle/BattleScreen/ItemPanel");
    Screen().ToggleItemPanel();
    Screen().PauseClicked();
    ExpectFilledForASecond("Battle/BattleScreen/PauseScreen");
    handles.hud->pauseScreen->Close();
    Frames(5);
    FaintPlayer(Find("Battle/BattleScreen/RevivePanel"), false);
    ExpectFilledForASecond("Battle/BattleScreen/RevivePanel");
    Screen().GetRevivePanel().NoThanksClicked();
    ExpectFilledForASecond("Battle/BattleResult");
}

TEST_F(StartEndTest, MoveLabelsDimInTheSameFrameAsTheirButtons) {
    Start();
    MoveButton& move = *handles.hud->moveButtons[0];
    Label& label = *move.nameText;
    int switches = 0;
    bool was = move.button->Interactable();
    for (int frame = 0; frame < 400; ++frame) {
        Frames(1);
        bool on = move.button->Interactable();
        switches += on != was;
        was = on;
        EXPECT_EQ(label.Tint(), on ? move.Shade() : move.button->DisabledColor())
            << "frame " << frame;
        if (frame == 200) move.button->Click();
    }
    EXPECT_GE(switches, 1);
}

// What a label is drawn on: the nearest image at or above it. Labels with none float over
// the world (damage numbers, the VS, flash texts) and carry their own shadows.
// Switched-off buttons are left out: greyed on purpose, as a disabled control may be.
bool OnASwitchedOffButton(const Label& label) {
    for (const GameObject* o = &label.gameObject(); o; o = o->Parent())
        if (const Button* b = o->GetComponent<Button>()) return !b->Interactable();
    return false;
}

// A label of pictures only: the icons draw in their own colours, not the label's ink.
bool PicturesOnly(const Label& label) {
    for (const RichRun& run : ParseRichText(label.Text()).runs)
        if (run.kind == RichRun::Kind::Text && !run.text.empty()) return false;
    return true;
}

const Image* BackgroundOf(const Label& label) {
    for (const GameObject* o = &label.gameObject(); o; o = o->Parent())
        if (const Image* image = o->GetComponent<Image>(); image && image->GetColor().a > 0)
            return image;
    return nullptr;
}

Color Over(Color top, Color under) {
    return Color::Lerp(under.WithAlpha(255), top.WithAlpha(255), static_cast<float>(top.a) / 255);
}

// Every label shown under `root` against what it sits on; how many pairs were checked.
int ExpectReadable(GameObject& root) {
    std::vector<Label*> labels;
    root.GetComponentsInChildren(labels);
    int checked = 0;
    for (Label* label : labels) {
        if (label->gameObject().GetComponent<HealthChange>() || OnASwitchedOffButton(*label) ||
            PicturesOnly(*label))
            continue;
        const Image* image = BackgroundOf(*label);
        if (!image) continue;
        std::vector<Color> inks{label->Shown()};
        for (const RichRun& run : ParseRichText(label->Text()).runs)
            if (run.color) inks.push_back(*run.color * label->Tint());
        std::vector<Color> faces{image->Shown()};
        if (image->GradientBottom()) faces.push_back(*image->GradientBottom() * image->Tint());
        for (Color ink : inks)
            for (Color face : faces)
                // A see-through face is checked over the lightest and the darkest behind it.
                for (Color behind : {Ui::WHITE, Color{0, 0, 0, 255}}) {
                    EXPECT_GE(Ui::Contrast(ink, Over(face, behind)), Ui::MIN_CONTRAST)
                        << label->gameObject().Path() << " \"" << label->Text() << "\"";
                    ++checked;
                }
    }
    return checked;
}

TEST_F(StartEndTest, EveryTextOfTheBattleReadsOnWhatItSitsOn) {
    // The kit's buttons on both ends of their faces.
    for (Ui::ButtonColours b : {Ui::GREEN, Ui::ORANGE, Ui::BLUE, Ui::RED, Ui::PURPLE, Ui::GREY})
        for (Color face : {b.top, b.bottom}) EXPECT_GE(Ui::Contrast(b.label, face), 4.5f);

    // Each type's level pill, and every screen of a battle as it is shown.
    SkipLessons();
    for (CharacterId enemy : {CharacterId::Kong, CharacterId::Sharky, CharacterId::Graham,
                              CharacterId::Byte, CharacterId::Wincey}) {
        Start(CharacterId::Barney, enemy);
        Frames(20);
        EXPECT_GT(ExpectReadable(Find("Battle")), 10) << "the intro";
        Frames(130);
        EXPECT_GT(ExpectReadable(Find("Battle")), 20) << "the HUD";
    }
    Start();
    Frames(150);
    Screen().ToggleItemPanel();
    Frames(2);
    EXPECT_GT(ExpectReadable(Find("Battle/BattleScreen/ItemPanel")), 10);
    Screen().ToggleItemPanel();
    Screen().PauseClicked();
    Frames(2);
    EXPECT_GT(ExpectReadable(Find("Battle/BattleScreen/PauseScreen")), 4);
    handles.hud->pauseScreen->Close();
    Frames(60);
    GameObject& revive = Find("Battle/BattleScreen/RevivePanel");
    FaintPlayer(revive);
    Frames(2);
    EXPECT_GT(ExpectReadable(revive), 10);
    handles.quickPlay->Harness().AbandonBattle();
    Frames(2);
    EXPECT_GT(ExpectReadable(Find("Battle/BattleResult")), 4);
}

TEST_F(StartEndTest, TheResultShowsOverTheStandingStageWithTheWinnerCheering) {
    Start();
    Frames(150);
    Monster* enemy = Screen().EnemyMonster();
    handles.quickPlay->Harness().AbandonBattle();
    Frames(1);
    EXPECT_TRUE(Find("Battle/BattleResult").ActiveInHierarchy());
    EXPECT_EQ(Screen().EnemyMonster(), enemy) << "the stage and its monsters still stand";
    EXPECT_NE(Screen().Stage(), nullptr);
    EXPECT_FALSE(handles.hud->hudRoot->ActiveSelf()) << "no empty HUD behind the card";
    std::vector<ParticleEmitter*> confetti;
    enemy->gameObject().GetComponentsInChildren(confetti);
    ASSERT_FALSE(confetti.empty());
    for (ParticleEmitter* e : confetti) EXPECT_GT(e->AliveCount(), 0u);
    auto* animator = enemy->gameObject().GetComponent<MonsterModelView>()->Animator();
    Frames(static_cast<int>(QuickPlay::CHEER_EVERY * 60) + 2);
    EXPECT_TRUE(animator->IsInState(MonsterModel::ROAR));
    // Another battle clears the old one away.
    Button* again = Find("Battle/BattleResult/card/againButton").GetComponent<Button>();
    again->Click();
    Frames(2);
    EXPECT_NE(Screen().EnemyMonster(), enemy);
    EXPECT_FALSE(Find("Battle/BattleResult").ActiveSelf());
}

}  // namespace
}  // namespace klonky
