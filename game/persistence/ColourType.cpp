/*
 * Turns a colour type into its member name and back through one table, whose order must match the
 * enum's.
 */
#include "game/persistence/ColourType.h"

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
constexpr EnumNames<MonsterType, 5> NAMES{{"RED", "BLUE", "GREEN", "YELLOW", "PURPLE"}};
}

std::string_view MonsterTypeName(MonsterType type) {
    return NAMES.At(type);
}

std::optional<MonsterType> ParseMonsterType(std::string_view name) {
    return NAMES.Parse(name);
}

}  // namespace klonky
