/*
 * Turns species identities into their save-name spelling and back through one constant table.
 */
#include "game/monsters/CharacterId.h"

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
// Listed in enumerator order, because the position is the value: SirCharge is 3 and stands at
// index 3. Add a new species at the same place in both.
constexpr EnumNames<CharacterId, CHARACTER_ID_COUNT> NAMES{{
    "NOTACHARACTER", "Barney", "Bernie", "SirCharge", "Monty",       "Kong",    "Claire", "Gary",
    "Graham",        "Byte",   "Sharky", "Wincey",    "KatLePillar", "Charlie", "Dwayne", "Lola",
    "Eddie",         "Manny",  "Pete",   "Bit",       "Nero",        "Terry",   "Raptar", "Finn",
    "Griff",         "PaiMei", "Jawz",   "Sullivan",  "Francesca",   "Paul",    "Damian",
}};
}  // namespace

std::string_view CharacterIdName(CharacterId id) {
    return NAMES.Name(id);
}

std::optional<CharacterId> ParseCharacterId(std::string_view name) {
    return NAMES.Parse(name);
}

}  // namespace klonky
