/*
 * Builds the game scene, starts a battle through the view host and steps it until it is running,
 * then checks that the HUD is bound to the player's monster. The host works on a game it does not
 * own, so the test also ends the two in either order.
 */
#include <memory>

#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/BattleViewHost.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/stage/StageContent.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "gtest/gtest.h"

namespace klonky {
namespace {

class BattleViewHostTest : public ::testing::Test {
protected:
    BattleViewHostTest() { Log::SetConsoleLevel(LogLevel::Error); }
    static const GameContent& Content() {
        // Loaded on first use and kept for the whole run, so it outlives the hosts built on it.
        static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
        return content;
    }
    static const StageContent& Stages() {
        static const StageContent stages = LoadStageContent(KLONKY_CONTENT_DIR);
        return stages;
    }
    // The scene is built before the host. The 150 steps play 2.5 seconds of battle.
    std::unique_ptr<BattleViewHost> Host(Game& game) {
        BuildGameScene(game, Content());
        auto host = std::make_unique<BattleViewHost>(game, Content().monsters, Content().items, Stages());
        EXPECT_TRUE(host->Start(BattleMatch{{CharacterId::Barney, 8}, {CharacterId::Kong, 8}}));
        for (int i = 0; i < 150; ++i) game.Step(1.0f / 60.0f);
        return host;
    }
};

TEST_F(BattleViewHostTest, TheHudShowsTheBattleAndEitherCanGoFirst) {
    {
        Game game;
        auto host = Host(game);
        // Without this, two null pointers would pass as equal.
        ASSERT_NE(host->Hud().playerBar->BoundMonster(), nullptr);
        EXPECT_EQ(host->Hud().playerBar->BoundMonster(), host->Harness().Screen().MyMonster());
        EXPECT_TRUE(host->Harness().BattleRunning());
        host.reset();  // the host before the game
    }
    {
        Game game;
        auto host = Host(game);
        game.Quit();  // the game before the host
    }
}

}  // namespace
}  // namespace klonky
