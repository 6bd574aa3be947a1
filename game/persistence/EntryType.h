#pragma once
// The kind of a cloud-save entry or typed preference. The blob carries it by member name.
#include <optional>
#include <string_view>

namespace klonky {

enum class EntryType { STRING = 0, INT = 1, BOOL = 2, DATETIME = 3 };

// "STRING", "INT", "BOOL" or "DATETIME".
std::string_view EntryTypeName(EntryType type);
// Only an exact member name gives a value: no numbers, no other case.
std::optional<EntryType> ParseEntryType(std::string_view name);

}  // namespace klonky
