#include "game/monsters/CharacterId.h"

namespace klonky {
namespace {
constexpr std::array<std::string_view, CHARACTER_ID_COUNT> NAMES = {
    "NOTACHARACTER", "Barney", "Bernie", "SirCharge", "Monty", "Kong", "Claire", "Gary",
    "Graham", "Byte", "Sharky", "Wincey", "KatLePillar", "Charlie", "Dwayne", "Lola",
    "Eddie", "Manny", "Pete", "Bit", "Nero", "Terry", "Raptar", "Finn",
    "Griff", "PaiMei", "Jawz", "Sullivan", "Francesca", "Paul", "Damian",
};
}  // namespace

std::string_view CharacterIdName(CharacterId id) {
    auto index = static_cast<int>(id);
    if (index < 0 || index >= CHARACTER_ID_COUNT) return {};
    return NAMES[static_cast<size_t>(index)];
}

std::optional<CharacterId> ParseCharacterId(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<CharacterId>(i);
    return std::nullopt;
}

}  // namespace klonky
