#include "game/persistence/EntryType.h"

#include <array>

namespace klonky {
namespace {
constexpr std::array<std::string_view, 4> NAMES = {"STRING", "INT", "BOOL", "DATETIME"};
}

std::string_view EntryTypeName(EntryType type) { return NAMES.at(static_cast<size_t>(type)); }

std::optional<EntryType> ParseEntryType(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<EntryType>(i);
    return std::nullopt;
}

}  // namespace klonky
