#pragma once
// Rarity and type advantage of a species, named Monster::Rarity and Monster::TypeAdvantage on
// the record; they sit apart so that content and moves can use them without the whole record.
#include <optional>
#include <string_view>

#include "game/persistence/ColourType.h"

namespace klonky {

enum class MonsterRarity { COMMON = 0, UNCOMMON = 1, RARE = 2, EXOTIC = 3, EPIC = 4 };

enum class TypeAdvantage { Advantage = 0, Neutral = 1, Disadvantage = 2 };

std::string_view RarityName(MonsterRarity rarity);
std::optional<MonsterRarity> ParseRarity(std::string_view name);
// The rarity as players read it: "Common", "Uncommon", "Rare", "Exotic", "Epic".
std::string_view RarityLabel(MonsterRarity rarity);

// The second hatch's colour, set by the first's so that a new player's first two monsters
// differ (a purple first, which the first hatch never gives, counts as red's partner: green).
MonsterType SecondHatchType(MonsterType first);

// The attacker's type against the defender's. A value outside the five types is Neutral.
TypeAdvantage TypeAdvantageOf(MonsterType attacker, MonsterType defender);

}  // namespace klonky
