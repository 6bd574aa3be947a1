#include "game/shell/GameContent.h"

namespace klonky {

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    content.progression = LoadProgressionTables(contentDir);
    content.monsters = LoadMonsterContent(contentDir, content.progression.XPPerLevel);
    content.items = LoadItemContent(contentDir, content.monsters.StatusEffects);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    GameContent content = LoadGameContent(contentDir);
    return ValidateMonsterContent(contentDir) + ", " + std::to_string(content.items.ItemPrefabs.size()) + " items, " +
           ValidateProgressionTables(contentDir);
}

}  // namespace klonky
