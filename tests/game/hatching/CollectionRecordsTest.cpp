/*
 * Builds the real scene from the shipped content and checks that the catalogue, the campaign and
 * the battle screen agree with it and with each other. The content is loaded once and serves both
 * as input to the scene and as the expected values. The first test follows each ladder record to
 * its tournament and on to the enemies in its rounds; the second starts one of those rounds and
 * looks at the monsters that appear.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/battle/BattleScreen.h"
#include "game/campaign/Tournaments.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"

namespace klonky {
namespace {

const GameContent& Shipped() {
    static const GameContent content = LoadGameContent(KLONKY_CONTENT_DIR);
    return content;
}

TEST(CollectionRecordsTest, TheGameSceneHoldsTheCatalogueAndTheCampaignOverOneSetOfTemplates) {
    Log::SetConsoleLevel(LogLevel::Error);
    Game game;
    GameSceneHandles scene = BuildGameScene(game, Shipped());
    ASSERT_NE(scene.catalogue, nullptr);
    ASSERT_NE(scene.tournaments, nullptr);
    EXPECT_EQ(MonsterPrefabs::Instance(), scene.catalogue);
    EXPECT_EQ(Tournaments::Instance(), scene.tournaments);
    EXPECT_EQ(scene.catalogue->AllMonsters().size(), Shipped().monsters.Species.size());

    const CampaignContent& campaign = Shipped().campaign;
    const auto& list = scene.tournaments->TournamentList;
    // Entry 0 is the starter, so ladder record i - 1 matches list entry i.
    ASSERT_EQ(list.size(), campaign.Ladder.size() + 1);
    EXPECT_EQ(list[0]->Name, campaign.Starters[0].Record.Name);
    for (size_t i = 1; i < list.size(); ++i) {
        const TournamentRecord& record = campaign.Ladder[i - 1];
        EXPECT_EQ(list[i]->Name, record.Record.Name);
        EXPECT_NE(list[i]->BattleStagePrefab(), nullptr) << record.Record.Name;
        // Enemies and Rounds run in parallel, so a tournament needs at least as many rounds as its
        // record has enemies.
        for (size_t r = 0; r < record.Enemies.size(); ++r) {
            const Monster* enemy = list[i]->Rounds[r].EnemyPrefab;
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(enemy->Id(), record.Enemies[r]);
            // The enemy is the catalogue's own template, not a copy of it.
            const auto& all = scene.catalogue->AllMonsters();
            EXPECT_NE(std::find(all.begin(), all.end(), enemy), all.end());
        }
    }
}

// A round is set up on the scene's own battle screen like any battle.
TEST(CollectionRecordsTest, ARoundOfTheLadderPlaysOnTheBattleScreen) {
    Log::SetConsoleLevel(LogLevel::Error);
    Game game;
    GameSceneHandles scene = BuildGameScene(game, Shipped());
    // With the starter at 0, entry 2 is the second tournament of the ladder, and round index 1 is
    // its second round.
    const Tournament& cup = *scene.tournaments->TournamentList[2];
    Monster& mine = *scene.catalogue->CommonMonsters[0];
    scene.battleScreen->SetUpBattle(cup, 1, mine);
    // The battle is set up while nothing runs yet; the screen is then activated and stepped a few
    // frames before its monsters are read.
    scene.battleScreen->gameObject().SetActive(true);
    for (int i = 0; i < 5; ++i) game.Step(1.0f / 60.0f);
    ASSERT_NE(scene.battleScreen->EnemyMonster(), nullptr);
    // The fighters are compared by Id and level, not by address, so the check holds whether or not
    // the battle uses the templates themselves.
    EXPECT_EQ(scene.battleScreen->EnemyMonster()->Id(), cup.Rounds[1].EnemyPrefab->Id());
    EXPECT_EQ(scene.battleScreen->EnemyMonster()->Level(), cup.Rounds[1].EnemyLevel);
    EXPECT_EQ(scene.battleScreen->MyMonster()->Id(), mine.Id());
}

}  // namespace
}  // namespace klonky
