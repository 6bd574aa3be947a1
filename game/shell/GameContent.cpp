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
    content.campaign =
        LoadCampaignContent(contentDir, content.monsters, content.stages, content.enemyControllers);
    content.keys = LoadKeysDocument(contentDir);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    GameContent content = LoadGameContent(contentDir);
    return DescribeMonsterContent(content.monsters) + ", " +
           std::to_string(content.items.ItemPrefabs.size()) + " items, " +
           std::to_string(content.enemyControllers.Controllers.size()) + " enemy controllers, " +
           std::to_string(content.stages.Stages.size()) + " stages, " +
           DescribeCampaignContent(content.campaign) + ", " +
           DescribeProgressionTables(content.progression) + ", " +
           DescribeKeysDocument(content.keys);
}

}  // namespace klonky
