#pragma once
// The five colour types of monsters. The monster record names this Monster::MonsterType; it
// lives here because the save keys store a type by its member name and come first.
#include <optional>
#include <string_view>

namespace klonky {

enum class MonsterType { RED, BLUE, GREEN, YELLOW, PURPLE };

// The exact member name, e.g. "GREEN".
std::string_view MonsterTypeName(MonsterType type);
// Only an exact member name gives a value.
std::optional<MonsterType> ParseMonsterType(std::string_view name);

}  // namespace klonky
