#pragma once
// The gauntlet's content, from content/battle/gauntlet.json: the stage every run is fought on,
// the six status effects the perks put on, and the species forced on every enemy when one is
// being tried out (empty: none). Each name is checked against its own table at load.
#include <filesystem>
#include <optional>

#include "game/monsters/CharacterId.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

struct MonsterContent;
struct StageContent;
struct StageTemplateData;

struct GauntlettContent {
    static constexpr const char* FILE = "battle/gauntlet.json";
    const StageTemplateData* Stage = nullptr;
    StatusEffect SpeedUp, DefenceUp, AttackUp, SpeedDown, DefenceDown, AttackDown;
    std::optional<CharacterId> ForceMonster;
};

// Throws ContentError at the first problem.
GauntlettContent LoadGauntlettContent(const std::filesystem::path& contentDir,
                                      const MonsterContent& monsters, const StageContent& stages);

}  // namespace klonky
