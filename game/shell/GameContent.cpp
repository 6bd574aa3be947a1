#include "game/shell/GameContent.h"

namespace klonky {

GameContent LoadGameContent(const std::filesystem::path& contentDir) {
    GameContent content;
    content.progression = LoadProgressionTables(contentDir);
    return content;
}

std::string ValidateGameContent(const std::filesystem::path& contentDir) {
    return ValidateProgressionTables(contentDir);
}

}  // namespace klonky
