#pragma once
// The shell: start-up of the game scene and, later, the screens. GameContent is every content
// table the scene is built from, loaded and checked as a whole before the first frame, so a
// broken file stops the game with one message instead of failing half-way through play.
#include <filesystem>
#include <string>

#include "game/battle/EnemyAIContent.h"
#include "game/battle/GauntlettContent.h"
#include "game/battle/stage/StageContent.h"
#include "game/campaign/CampaignContent.h"
#include "game/items/ItemContent.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"
#include "game/progression/DailyRewardTable.h"
#include "game/services/KeysDocument.h"
#include "game/shell/MenuContent.h"

namespace klonky {

class SceneLoader;

struct GameContent {
    ProgressionTables progression;
    MonsterContent monsters;
    ItemContent items;
    EnemyAIContent enemyControllers;
    StageContent stages;
    GauntlettContent gauntlett;
    CampaignContent campaign;
    KeysDocument keys;
    DailyRewardTable dailyRewards;
    MenuContent menus;
};

// Every file, stages included, in one pass; throws ContentError (file, entry, field,
// problem) at the first problem.
GameContent LoadGameContent(const std::filesystem::path& contentDir);
// The same loading as steps of a scene loader, one a file, filling `content` in place (it
// must outlive the loader's run); the weights are what each file costs to read and check.
void AddContentSteps(SceneLoader& loader, const std::filesystem::path& contentDir,
                     GameContent& content);
// Loads and checks everything once; the one-line summary of what was found.
std::string ValidateGameContent(const std::filesystem::path& contentDir);

}  // namespace klonky
