// The screen manager over small recording screens and a real message box: the switch and its
// fade into the battle, the back-key table, the bars, and the rating prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeOverlay.h"
#include "game/battle/BattleScreen.h"
#include "game/shell/BGMManager.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/MenuManager.h"
#include "game/shell/TopBar.h"

namespace klonky {
namespace {

// Counts the hooks the manager drives it through.
class RecordingMenu : public Behaviour<RecordingMenu, Menu> {
  public:
    static const FieldList<RecordingMenu>& Fields() {
        static const FieldList<RecordingMenu> fields{Menu::Fields(), {}};
        return fields;
    }
    void MyEnable() override { ++enabled; }
    void MyDisable() override { ++disabled; }
    void MyUpdate() override { ++updated; }
    void BackPressed() override { ++backs; }
    int enabled = 0, disabled = 0, updated = 0, backs = 0;
};

class MenuManagerTest : public ::testing::Test {
  protected:
    MenuManagerTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        Scene& scene = game.GetScene();
        KrMsgBoxPanel::Build(scene);
        music = &scene.CreateObject("BGMManager").AddComponent<BGMManager>();
        start = &Screen("StartScreen");
        settings = &Screen("SettingsScreen");
        GameObject& battleObject = scene.CreateObject("BattleScreen");
        battleObject.SetActive(false);
        battle = &battleObject.AddComponent<BattleScreen>();
        battle->cameraSettings.backgroundSound = BGMManager::BGM::BATTLE;

        GameObject& topObject = scene.CreateObject("TopBar");
        topObject.SetActive(false);
        backButton = &scene.CreateObject("back", &topObject).AddComponent<Button>();
        top = &topObject.AddComponent<TopBar>();
        top->backButton = backButton;
        GameObject& fadeObject = scene.CreateObject("Fade");
        fade = &fadeObject.AddComponent<FadeOverlay>();
        fadeObject.SetActive(false);

        GameObject& managerObject = scene.CreateObject("MenuManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<MenuManager>();
        manager->AddScreen(manager->startScreen, static_cast<Menu&>(*start));
        manager->AddScreen(manager->settingsMenu, static_cast<Menu&>(*settings));
        manager->AddScreen(manager->battleScreen, *battle);
        manager->topBar = top;
        manager->fadeOverlay = fade;
        managerObject.SetActive(true);
        Frame();
    }

    RecordingMenu& Screen(const std::string& name) {
        GameObject& object = game.GetScene().CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<RecordingMenu>();
    }
    void Frame() { game.Step(1.0f / 60); }

    Game game;
    BGMManager* music = nullptr;
    RecordingMenu* start = nullptr;
    RecordingMenu* settings = nullptr;
    BattleScreen* battle = nullptr;
    Button* backButton = nullptr;
    TopBar* top = nullptr;
    FadeOverlay* fade = nullptr;
    MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, StartsOnTheStartScreenWithoutASwitch) {
    EXPECT_EQ(manager->GetCurrentScreenName(), "StartScreen");
    EXPECT_TRUE(manager->IsStartShowing());
    EXPECT_EQ(start->enabled, 1);
    EXPECT_TRUE(start->gameObject().ActiveSelf());
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
    EXPECT_EQ(music->CurrentBGM(), BGMManager::BGM::MENU);
    EXPECT_FALSE(top->gameObject().ActiveSelf()) << "no monster hatched yet: no bars";
    Frame();
    EXPECT_GE(start->updated, 1);
}

TEST_F(MenuManagerTest, SwitchingToTheScreenOnShowDoesNothing) {
    manager->ShowStartScreen();
    EXPECT_EQ(start->enabled, 1);
    EXPECT_EQ(start->disabled, 0);

    manager->ShowSettingsScreen();
    EXPECT_EQ(manager->GetCurrentScreenName(), "SettingsScreen");
    EXPECT_EQ(settings->PreviousMenu(), start);
    EXPECT_EQ(start->disabled, 1);
    EXPECT_FALSE(start->gameObject().ActiveSelf());
    manager->ReturnToPreviousMenu(settings->PreviousMenu());
    EXPECT_TRUE(manager->IsStartShowing());
    EXPECT_EQ(start->enabled, 2);
}

TEST_F(MenuManagerTest, BackWithABoxOpenClosesOnlyTheBox) {
    KrMsgBox::Show("Quit?", "Do you want to quit?", KrMsgBoxType::YES_NO);
    Frame();
    ASSERT_TRUE(KrMsgBox::IsShowingDialog());
    manager->BackPressed();
    EXPECT_FALSE(KrMsgBox::IsShowingDialog());
    EXPECT_EQ(start->backs, 0);
    manager->BackPressed();
    EXPECT_EQ(start->backs, 1);
}

TEST_F(MenuManagerTest, CanPressBackFalseIgnoresBackAndDisablesTheBarsButton) {
    settings->cameraSettings.CanPressBack = false;
    manager->ShowSettingsScreen();
    EXPECT_FALSE(backButton->Interactable());
    manager->BackPressed();
    EXPECT_EQ(settings->backs, 0);
    manager->ShowStartScreen();
    EXPECT_TRUE(backButton->Interactable());
}

TEST_F(MenuManagerTest, TheBattleFadesInOverOneSecondWithTheOldScreenUnderIt) {
    manager->StartRoutine(manager->ShowMenu(battle));
    EXPECT_TRUE(manager->StartingBattle());
    EXPECT_TRUE(fade->gameObject().ActiveSelf());
    EXPECT_EQ(music->CurrentBGM(), BGMManager::BGM::BATTLE) << "the music changes at once";
    int frames = 0;
    while (manager->StartingBattle() && frames < 200) {
        EXPECT_TRUE(start->gameObject().ActiveSelf());
        EXPECT_FALSE(battle->gameObject().ActiveSelf());
        EXPECT_EQ(manager->CurrentMenu(), start);
        Frame();
        ++frames;
    }
    // One second of frames, give or take the asking frame and float rounding of the sum.
    EXPECT_NEAR(frames / 60.0, 1.0, 2.0 / 60);
    EXPECT_EQ(manager->CurrentMenu(), battle);
    EXPECT_FALSE(start->gameObject().ActiveSelf());
    EXPECT_FALSE(fade->gameObject().ActiveSelf());
    EXPECT_EQ(manager->fadeMaterial.GetFloat("_Cutoff"), 0.0f);
}

}  // namespace
}  // namespace klonky
