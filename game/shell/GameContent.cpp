#include "game/shell/GameContent.h"

namespace klonky {

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    content.progression = LoadProgressionTables(contentDir);
    content.monsters = LoadMonsterContent(contentDir, content.progression.XPPerLevel);
    content.items = LoadItemContent(contentDir, content.monsters.StatusEffects);
    content.enemyControllers =
        LoadEnemyAIContent(contentDir, content.items, content.monsters.Moves);
    content.stages = LoadStageContent(contentDir);
    content.keys = LoadKeysDocument(contentDir);
    content.dailyRewards = LoadDailyRewardTable(contentDir);
    content.menus = LoadMenuContent(contentDir);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    GameContent content = LoadGameContent(contentDir);
    return DescribeMonsterContent(content.monsters) + ", " +
           std::to_string(content.items.ItemPrefabs.size()) + " items, " +
           std::to_string(content.enemyControllers.Controllers.size()) + " enemy controllers, " +
           std::to_string(content.stages.Stages.size()) + " stages, " +
           DescribeProgressionTables(content.progression) + ", " +
           DescribeKeysDocument(content.keys) + ", " +
           std::to_string(content.dailyRewards.Days.size()) + " daily rewards, " +
           std::to_string(content.menus.Screens.size()) + " screen settings";
}

}  // namespace klonky
