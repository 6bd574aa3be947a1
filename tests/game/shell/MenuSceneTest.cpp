// The screen manager in the real game scene: the start button's interim first battle, entered
// through the fade, and its ending leading back to the start screen.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleIntroLines.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"
#include "game/shell/QuickPlay.h"
#include "game/shell/StartCity.h"

namespace klonky {
namespace {

// Adds no fields of its own to Menu's. It only fills the manager's start slot in the first test;
// the second test keeps the start screen that BuildGameScene made, because it needs the city under
// it.
class StandInStart : public Behaviour<StandInStart, Menu> {
  public:
    static const FieldList<StandInStart>& Fields() {
        static const FieldList<StandInStart> fields{Menu::Fields(), {}};
        return fields;
    }
};

TEST(MenuSceneTest, TheFirstBattleFadesInAndItsEndingLeadsBackToTheStartScreen) {
    Log::SetConsoleLevel(LogLevel::Error);
    // Static, so the content outlives the local game whose scene is built from it.
    static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
    Game game;
    GameSceneHandles scene = BuildGameScene(game, content);
    MenuManager& manager = *scene.menuManager;
    GameObject& startObject = game.GetScene().CreateObject("StartScreen");
    startObject.SetActive(false);
    Menu& start = startObject.AddComponent<StandInStart>();
    manager.AddScreen(manager.startScreen, start);
    content.menus.ApplyTo(start);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60);
    };
    frames(1);
    ASSERT_TRUE(manager.IsStartShowing());

    manager.StartFirstBattle();
    EXPECT_TRUE(manager.StartingBattle());
    // Thirty frames of 1/60 s are half a second, still inside the fade. The 40 that follow make
    // 70, about 1.17 s, by which time the battle screen must have taken over.
    frames(30);
    EXPECT_TRUE(manager.StartingBattle());
    EXPECT_TRUE(manager.IsStartShowing()) << "the start screen stays under the fade";
    frames(40);
    EXPECT_EQ(manager.GetCurrentScreenName(), "BattleScreen");
    EXPECT_TRUE(manager.IntroLines->gameObject().ActiveSelf()) << "the battle plays the lines";
    BattleHarness& harness = scene.quickPlay->Harness();
    ASSERT_TRUE(harness.BattleRunning());

    manager.BackPressed();
    EXPECT_TRUE(scene.battleScreen->PauseScreenShown()) << "back in a battle pauses it";
    // This press comes with the pause screen up. The battle is then given up on the harness
    // itself, not through a menu.
    manager.BackPressed();
    harness.AbandonBattle();
    // Two seconds of game time, enough for the abandoned battle to reach its ending.
    frames(120);
    ASSERT_TRUE(scene.quickPlay->EndingShown());
    // The same call that paused the running battle must now leave it, since the ending is what is
    // on show.
    manager.BackPressed();
    EXPECT_TRUE(manager.IsStartShowing());
    EXPECT_FALSE(scene.quickPlay->EndingShown());
    EXPECT_EQ(scene.battleScreen->MyMonster(), nullptr) << "the ended battle is taken down";
    EXPECT_FALSE(manager.IntroLines->gameObject().ActiveSelf());
}

// The city behind the start screen is the world only while that screen shows: its camera
// gives way on every other screen, and the shared sky is whole again there.
TEST(MenuSceneTest, TheStartScreensCityShowsOnlyWithIt) {
    Log::SetConsoleLevel(LogLevel::Error);
    static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
    Game game;
    GameSceneHandles scene = BuildGameScene(game, content);
    MenuManager& manager = *scene.menuManager;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60);
    };
    GameObject* city = game.GetScene().Find("Menus/StartScreen/City");
    ASSERT_NE(city, nullptr);
    Camera* cityCamera = city->Find("Camera")->GetComponent<Camera>();
    Image& sky = *manager.background->GetComponent<Image>();
    // Reads the gradient afresh on each call through the captured reference, so one helper serves
    // before and after every switch of screen.
    auto skyFaded = [&sky] { return sky.GradientBottom() == StartCity::SKY_FADE; };

    frames(1);
    ASSERT_TRUE(manager.IsStartShowing());
    EXPECT_TRUE(manager.background->ActiveInHierarchy()) << "the first screen shows the sky";
    EXPECT_EQ(Camera::Active(game.GetScene()), cityCamera);
    EXPECT_TRUE(skyFaded());

    manager.ShowSettingsScreen();
    // A frame is stepped after each switch before the camera and the sky are looked at.
    frames(1);
    EXPECT_FALSE(city->ActiveInHierarchy());
    EXPECT_NE(Camera::Active(game.GetScene()), cityCamera);
    EXPECT_FALSE(skyFaded()) << "settings show the whole sky";
    manager.ShowStartScreen();
    frames(1);
    EXPECT_EQ(Camera::Active(game.GetScene()), cityCamera);
    EXPECT_TRUE(skyFaded());

    manager.StartFirstBattle();
    // The same 70 frames as the 30 and 40 of the first test, enough to be past the fade.
    frames(70);
    ASSERT_EQ(manager.GetCurrentScreenName(), "BattleScreen");
    EXPECT_FALSE(city->ActiveInHierarchy());
    EXPECT_NE(Camera::Active(game.GetScene()), cityCamera) << "the battle is seen from its stage";
}

}  // namespace
}  // namespace klonky
