#pragma once
// The identities of the monster species. A value's name is the species' CharacterName: the
// prefix of its save keys and the name in every battle line, so the spelling is part of saves.
#include <array>
#include <optional>
#include <string_view>

namespace klonky {

enum class CharacterId {
    NOTACHARACTER = 0,
    Barney = 1,
    Bernie = 2,
    SirCharge = 3,
    Monty = 4,
    Kong = 5,
    Claire = 6,
    Gary = 7,
    Graham = 8,
    Byte = 9,
    Sharky = 10,
    Wincey = 11,
    KatLePillar = 12,
    Charlie = 13,
    Dwayne = 14,
    Lola = 15,
    Eddie = 16,
    Manny = 17,
    Pete = 18,
    Bit = 19,
    Nero = 20,
    Terry = 21,
    Raptar = 22,
    Finn = 23,
    Griff = 24,
    PaiMei = 25,
    Jawz = 26,
    Sullivan = 27,
    Francesca = 28,
    Paul = 29,
    Damian = 30,
};
inline constexpr int CHARACTER_ID_COUNT = 31;  // NOTACHARACTER included
inline constexpr int SPECIES_COUNT = CHARACTER_ID_COUNT - 1;

// The exact member name ("SirCharge"); "" for a value outside the enumeration.
std::string_view CharacterIdName(CharacterId id);
// Only an exact member name gives a value.
std::optional<CharacterId> ParseCharacterId(std::string_view name);

}  // namespace klonky
