#pragma once
// One named, typed value of the cloud-save blob. Only the field its type names is written out.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/persistence/EntryType.h"

namespace klonky {

struct GameSaveEntry {
    std::string Name;
    EntryType Type = EntryType::STRING;
    std::optional<std::string> StringValue;  // absent unless set
    int32_t IntValue = std::numeric_limits<int32_t>::min();
    bool BoolValue = false;
    DateTime DateTimeValue = DateTime::MinValue();

    bool operator==(const GameSaveEntry&) const = default;
};

}  // namespace klonky
