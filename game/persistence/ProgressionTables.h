#pragma once
// The experience tables of content/tables/progression.json: the XP each monster level needs and
// the curve of XP each player level needs. Checked as they are read, so a broken table stops
// the game at start with one ContentError instead of a level-up that never ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"

namespace klonky {

struct ProgressionTables {
    static constexpr const char* FILE = "tables/progression.json";
    // Monsters go up to level 60 and read their own level's entry, so levels 0 to 60.
    static constexpr size_t MIN_XP_LEVELS = 61;
    // Keys beyond this are not player levels anyone reaches, and would make the check slow.
    static constexpr float MAX_KEY_TIME = 100000.0f;

    std::vector<int32_t> XPPerLevel;
    AnimationCurve PlayerLevelXP;
};

// Throws ContentError naming the file, entry, field and problem.
ProgressionTables LoadProgressionTables(const std::filesystem::path& contentDir);

// The summary for --validate-content, e.g. "100 monster XP levels, player XP curve with 12 keys".
std::string DescribeProgressionTables(const ProgressionTables& tables);
// Loads, checks and describes. Throws ContentError.
std::string ValidateProgressionTables(const std::filesystem::path& contentDir);

}  // namespace klonky
