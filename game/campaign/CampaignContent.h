#pragma once
// The campaign as content, from content/campaign/tournaments.json: the four starters and the
// ladder, each tournament with its stage and rounds. Every name is checked against the other
// tables at load (species, stage, enemy controller, achievement), and so are the rules the
// campaign relies on: names unique across all tournaments, no negative reward or cost, a
// ladder that is not empty, a battle position the stage has.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/campaign/Tournament.h"
#include "game/monsters/CharacterId.h"

namespace klonky {

struct EnemyAIContent;
struct MonsterContent;
struct StageContent;
struct StageTemplateData;

// A tournament as read, before the scene gives it its templates.
struct TournamentRecord {
    Tournament Record;  // the stage and the enemy templates are still unset
    const StageTemplateData* Stage = nullptr;
    std::vector<CharacterId> Enemies;  // one per round
};

struct CampaignContent {
    static constexpr const char* FILE = "campaign/tournaments.json";
    // The colours with a starter, in the order of Starters.
    static constexpr std::array<const char*, 4> STARTER_TYPES{"RED", "BLUE", "GREEN", "YELLOW"};

    std::array<TournamentRecord, 4> Starters;
    std::vector<TournamentRecord> Ladder;

    size_t TournamentCount() const { return Starters.size() + Ladder.size(); }
    size_t RoundCount() const;
};

// Throws ContentError naming the file, the tournament (and round) and the field.
CampaignContent LoadCampaignContent(const std::filesystem::path& contentDir,
                                    const MonsterContent& monsters, const StageContent& stages,
                                    const EnemyAIContent& controllers);
// "14 tournaments, 52 rounds"
std::string DescribeCampaignContent(const CampaignContent& content);

}  // namespace klonky
