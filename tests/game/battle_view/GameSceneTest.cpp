/*
 * Builds the whole game scene from the real content and checks how its battle screen, HUD and
 * quick-play harness are joined. Each test owns a fresh Game, while the loaded content is shared.
 * ShowBattle starts a match, and the frames stepped afterwards let it get going before the
 * monsters are examined.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/HealthBar.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/QuickPlay.h"
#include "gtest/gtest.h"

namespace klonky {
namespace {

class GameSceneTest : public ::testing::Test {
  protected:
    GameSceneTest() { Log::SetConsoleLevel(LogLevel::Error); }
    // Loaded on first use and kept until the program ends, so it outlives each test's Game and is
    // read from disk once.
    static const GameContent& Content() {
        static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        return content;
    }
    GameSceneHandles Built(Game& game) { return BuildGameScene(game, Content()); }
    static void Frames(Game& game, int n) {
        for (int i = 0; i < n; ++i) game.Step(1.0f / 60.0f);
    }
};

TEST_F(GameSceneTest, TheSceneHasOneBattleScreenOnACanvasWithItsHudHiddenUntilABattle) {
    Game game;
    GameSceneHandles scene = Built(game);
    ASSERT_NE(scene.battleScreen, nullptr);
    // The screen's object is inactive here, and the search with true has to find it all the same.
    EXPECT_EQ(game.GetScene().FindObjectOfType<BattleScreen>(true), scene.battleScreen);
    GameObject* canvas = scene.battleScreen->gameObject().Parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(scene.battleScreen->gameObject().Path(), "Battle/BattleScreen");
    EXPECT_FALSE(scene.battleScreen->gameObject().ActiveSelf());
    EXPECT_EQ(&scene.quickPlay->Harness().Screen(), scene.battleScreen);
}

TEST_F(GameSceneTest, ShowBattleBindsTheHudToTheScreensOwnMonsters) {
    Game game;
    GameSceneHandles scene = Built(game);
    ASSERT_TRUE(scene.ShowBattle(BattleMatch{{CharacterId::Barney, 8}, {CharacterId::Kong, 8}}));
    // At sixty steps a second this is 2.5 s; the monsters are read only after it.
    Frames(game, 150);
    ASSERT_NE(scene.battleScreen->MyMonster(), nullptr);
    EXPECT_EQ(scene.hud->playerBar->BoundMonster(), scene.battleScreen->MyMonster());
    EXPECT_EQ(scene.hud->enemyBar->BoundMonster(), scene.battleScreen->EnemyMonster());
    EXPECT_EQ(scene.battleScreen->MyMonster()->Id(), CharacterId::Barney);
    EXPECT_TRUE(scene.quickPlay->Harness().BattleRunning());
}

// There is no expectation after Quit: the test passes when quitting and the Game's destructor both
// get through with a match under way.
TEST_F(GameSceneTest, TheGameCanQuitWithABattleRunning) {
    Game game;
    GameSceneHandles scene = Built(game);
    ASSERT_TRUE(scene.ShowBattle(BattleMatch{{CharacterId::Barney, 8}, {CharacterId::Kong, 8}}));
    Frames(game, 150);
    game.Quit();  // the harness goes with the scene, before the screen it points to
}

}  // namespace
}  // namespace klonky
