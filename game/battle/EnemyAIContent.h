#pragma once
// The enemy controllers a round may name, from content/battle/enemy_ai.json: weights, heal
// threshold, items with their due rules, and a tutorial with its fixed move. The items are
// found by display name and the tutorial move by its move Id, and both are checked at load.
#include <filesystem>
#include <map>
#include <string>

#include "game/battle/EnemyAI.h"

namespace klonky {

struct ItemContent;

struct EnemyAIContent {
    static constexpr const char* FILE = "battle/enemy_ai.json";
    std::map<std::string, EnemyAI> Controllers;  // by Name

    const EnemyAI* Find(const std::string& name) const;
};

// Throws ContentError at the first problem.
EnemyAIContent LoadEnemyAIContent(const std::filesystem::path& contentDir, const ItemContent& items,
                                  const std::map<std::string, MoveInfo>& moves);

}  // namespace klonky
