/*
 * Answers questions about rarity and colour type from constant tables and switches, with no state
 * between calls. Rarity names go both ways, while the player-facing labels go one way only. Type
 * matchups come from a square chart indexed by the two colours' numeric values, so the order of
 * the colours and the order of the chart must change together.
 */
#include "game/monsters/MonsterKinds.h"

#include <array>

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
constexpr EnumNames<MonsterRarity, 5> RARITY_NAMES{
    {"COMMON", "UNCOMMON", "RARE", "EXOTIC", "EPIC"}};

// One-letter names keep the chart's columns aligned. The chart mirrors itself: BLUE against GREEN
// is A, so GREEN against BLUE is D, and a changed cell needs its mirror cell changed too.
constexpr TypeAdvantage A = TypeAdvantage::Advantage;
constexpr TypeAdvantage N = TypeAdvantage::Neutral;
constexpr TypeAdvantage D = TypeAdvantage::Disadvantage;
// Rows attack, columns defend: RED, BLUE, GREEN, YELLOW, PURPLE.
constexpr std::array<std::array<TypeAdvantage, 5>, 5> CHART = {{
    {N, A, N, D, D},
    {D, N, A, N, D},
    {N, D, N, A, D},
    {A, N, D, N, D},
    {A, A, A, A, N},
}};
}  // namespace

std::string_view RarityName(MonsterRarity rarity) {
    return RARITY_NAMES.Name(rarity);
}

std::optional<MonsterRarity> ParseRarity(std::string_view name) {
    return RARITY_NAMES.Parse(name);
}

std::string_view RarityLabel(MonsterRarity rarity) {
    switch (rarity) {
        case MonsterRarity::COMMON:
            return "Common";
        case MonsterRarity::UNCOMMON:
            return "Uncommon";
        case MonsterRarity::RARE:
            return "Rare";
        case MonsterRarity::EXOTIC:
            return "Exotic";
        case MonsterRarity::EPIC:
            return "Epic";
    }
    return "";
}

MonsterType SecondHatchType(MonsterType first) {
    switch (first) {
        case MonsterType::RED:
            return MonsterType::GREEN;
        case MonsterType::BLUE:
            return MonsterType::YELLOW;
        case MonsterType::GREEN:
            return MonsterType::RED;
        case MonsterType::YELLOW:
            return MonsterType::BLUE;
        case MonsterType::PURPLE:
            break;
    }
    // Reached by PURPLE and by values outside the enumeration.
    return MonsterType::GREEN;
}

TypeAdvantage TypeAdvantageOf(MonsterType attacker, MonsterType defender) {
    auto a = static_cast<unsigned>(attacker);
    auto d = static_cast<unsigned>(defender);
    // The unsigned casts turn a negative value into a huge one, so one comparison per index covers
    // both ends.
    if (a >= CHART.size() || d >= CHART.size()) return N;
    return CHART[a][d];
}

}  // namespace klonky
