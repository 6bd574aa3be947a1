#include "game/persistence/ColourType.h"

#include <array>

namespace klonky {
namespace {
constexpr std::array<std::string_view, 5> NAMES = {"RED", "BLUE", "GREEN", "YELLOW", "PURPLE"};
}

std::string_view MonsterTypeName(MonsterType type) {
    return NAMES.at(static_cast<size_t>(type));
}

std::optional<MonsterType> ParseMonsterType(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<MonsterType>(i);
    return std::nullopt;
}

}  // namespace klonky
