#pragma once
// The monster content: status effects, moves and species from content/monsters, read and
// checked as a whole. A broken file stops with one ContentError naming the file, the entry,
// the field and the problem; the checks include the rules other parts rely on (every hatch
// pool non-empty, the XP table long enough, the effects the items look for by name).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/monsters/MonsterBreed.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

class GameObject;
class Monster;
class Scene;

struct MonsterContent {
    static constexpr const char* STATUS_EFFECTS_FILE = "monsters/status_effects.json";
    static constexpr const char* MOVES_FILE = "monsters/moves.json";
    static constexpr const char* BREEDS_FILE = "monsters/breeds.json";
    // The items find these by name.
    static constexpr const char* REQUIRED_EFFECTS[] = {"Poison", "Shield", "Berserk", "CritUp"};

    std::map<std::string, StatusEffect> StatusEffects;  // by Name
    std::map<std::string, MoveInfo> Moves;              // by Id
    // In CharacterId order, one per species.
    std::vector<std::shared_ptr<const MonsterBreed>> Species;

    const MonsterBreed* Find(CharacterId id) const;
};

// Reads and checks everything; `xpPerLevel` is the monster XP table the level caps must fit.
MonsterContent LoadMonsterContent(const std::filesystem::path& contentDir,
                                  const std::vector<int32_t>& xpPerLevel);

// "30 species, N moves, M status effects", for --validate-content.
std::string DescribeMonsterContent(const MonsterContent& content);
// Loads the XP table and the monster content and describes them. Throws ContentError.
std::string ValidateMonsterContent(const std::filesystem::path& contentDir);

// A species' template: an inactive object holding its Monster, ready to be copied into a
// battle, a preview or the training game.
Monster& CreateMonsterTemplate(Scene& scene, std::shared_ptr<const MonsterBreed> species,
                               GameObject* parent = nullptr);

}  // namespace klonky
