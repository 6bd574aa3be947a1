/*
 * Turns an entry kind into its member name and back through one table that must keep the enum's
 * order.
 */
#include "game/persistence/EntryType.h"

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
constexpr EnumNames<EntryType, 4> NAMES{{"STRING", "INT", "BOOL", "DATETIME"}};
}

std::string_view EntryTypeName(EntryType type) {
    return NAMES.At(type);
}

std::optional<EntryType> ParseEntryType(std::string_view name) {
    return NAMES.Parse(name);
}

}  // namespace klonky
