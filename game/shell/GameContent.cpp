#include "game/shell/GameContent.h"

namespace klonky {

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    content.progression = LoadProgressionTables(contentDir);
    content.monsters = LoadMonsterContent(contentDir, content.progression.XPPerLevel);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    return ValidateMonsterContent(contentDir) + ", " + ValidateProgressionTables(contentDir);
}

}  // namespace klonky
