/*
 * Fills a GameContent through a list of weighted loader steps, each assigning one table.
 * AddContentSteps only queues the work; the tables are read when the loader runs. LoadGameContent
 * runs the whole list at once, and ValidateGameContent turns the outcome into a summary.
 */
#include "game/shell/GameContent.h"

#include "game/shell/SceneLoader.h"

namespace klonky {

void AddContentSteps(SceneLoader& loader, const std::filesystem::path& contentDir,
                     GameContent& content) {
    // Each file reads what the ones before it declared, so the order is fixed. The monsters
    // and the stages are most of the work: their tables are the largest and most checked.
    GameContent* c = &content;
    // Each step holds its own copy of the path, since it runs after this function has returned,
    // but only a pointer to the content. The weights are relative: monsters and stages make up
    // 3250 of 3880, about 84 percent.
    loader.Add("progression tables", 80,
               [c, contentDir] { c->progression = LoadProgressionTables(contentDir); });
    loader.Add("monsters", 1900, [c, contentDir] {
        // The level table is read through c when the step runs, by which time the progression step
        // has filled it; queued earlier, this step would get an empty one.
        c->monsters = LoadMonsterContent(contentDir, c->progression.XPPerLevel);
    });
    loader.Add("items", 90, [c, contentDir] {
        c->items = LoadItemContent(contentDir, c->monsters.StatusEffects);
    });
    loader.Add("enemy controllers", 40, [c, contentDir] {
        c->enemyControllers = LoadEnemyAIContent(contentDir, c->items, c->monsters.Moves);
    });
    // Needs only the folder, but must stay ahead of the gauntlet and the campaign, which both take
    // the loaded stages.
    loader.Add("stages", 1350, [c, contentDir] { c->stages = LoadStageContent(contentDir); });
    loader.Add("gauntlet", 10, [c, contentDir] {
        c->gauntlett = LoadGauntlettContent(contentDir, c->monsters, c->stages);
    });
    loader.Add("campaign", 300, [c, contentDir] {
        c->campaign = LoadCampaignContent(contentDir, c->monsters, c->stages, c->enemyControllers);
    });
    loader.Add("keys", 70, [c, contentDir] { c->keys = LoadKeysDocument(contentDir); });
    loader.Add("daily rewards", 20,
               [c, contentDir] { c->dailyRewards = LoadDailyRewardTable(contentDir); });
    loader.Add("screen settings", 20, [c, contentDir] { c->menus = LoadMenuContent(contentDir); });
}

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    SceneLoader loader;
    AddContentSteps(loader, contentDir, content);
    // Runs every step before returning, while the local content that the steps point to is still
    // in place.
    loader.RunAll();
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    // A content error leaves here as an exception, so a summary is only returned for content that
    // loaded completely.
    GameContent content = LoadGameContent(contentDir);
    return DescribeMonsterContent(content.monsters) + ", " +
           std::to_string(content.items.ItemPrefabs.size()) + " items, " +
           std::to_string(content.enemyControllers.Controllers.size()) + " enemy controllers, " +
           std::to_string(content.stages.Stages.size()) + " stages, " +
           DescribeCampaignContent(content.campaign) + ", " +
           DescribeProgressionTables(content.progression) + ", " +
           DescribeKeysDocument(content.keys) + ", " +
           std::to_string(content.dailyRewards.Days.size()) + " daily rewards, " +
           std::to_string(content.menus.Screens.size()) + " screen settings";
}

}  // namespace klonky
