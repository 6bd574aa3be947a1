#include "game/shell/GameContent.h"

namespace klonky {

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    content.progression = LoadProgressionTables(contentDir);
    content.monsters = LoadMonsterContent(contentDir, content.progression.XPPerLevel);
    content.items = LoadItemContent(contentDir, content.monsters.StatusEffects);
    content.enemyControllers =
        LoadEnemyAIContent(contentDir, content.items, content.monsters.Moves);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    GameContent content = LoadGameContent(contentDir);
    return ValidateMonsterContent(contentDir) + ", " +
           std::to_string(content.items.ItemPrefabs.size()) + " items, " +
           std::to_string(content.enemyControllers.Controllers.size()) + " enemy controllers, " +
           ValidateProgressionTables(contentDir);
}

}  // namespace klonky
