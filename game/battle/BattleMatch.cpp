/*
 * Reads a battle's fighters from text in two layers: a match is split at its comma, and each half
 * goes through the parser for a single fighter. Bad input does not throw; it comes back as a
 * struct whose optional value is empty and whose error says why. A level that had to be lowered
 * still succeeds, with a note.
 */
#include "game/battle/BattleMatch.h"

#include <charconv>

#include "engine/core/TextCompare.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterBreed.h"
#include "game/monsters/MonsterContent.h"

namespace klonky {
namespace {

std::string SpeciesNames(const MonsterContent& monsters) {
    std::string names;
    for (const auto& breed : monsters.Species) {
        if (!names.empty()) names += ", ";
        names += CharacterIdName(breed->Id);
    }
    return names;
}

}  // namespace

ParsedFighter ParseBattleFighter(std::string_view text, const MonsterContent& monsters) {
    ParsedFighter out;
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        out.error = "expected SPECIES:LEVEL, not \"" + std::string(text) + "\"";
        return out;
    }
    std::string_view name = text.substr(0, colon), number = text.substr(colon + 1);
    const MonsterBreed* breed = nullptr;
    // Runs through the whole list without stopping, so if two names matched apart from case, the
    // later species would be taken.
    for (const auto& candidate : monsters.Species)
        if (EqualsIgnoringCase(CharacterIdName(candidate->Id), name)) breed = candidate.get();
    if (!breed) {
        out.error = "no species named \"" + std::string(name) + "\"; the species are " +
                    SpeciesNames(monsters);
        return out;
    }
    std::string species(CharacterIdName(breed->Id));
    int level = 0;
    // from_chars skips no leading space and stops at the first character that does not belong to
    // the number. For "8x" it reads 8 without a problem, so the test of `end` below is what
    // refuses it.
    auto [end, problem] = std::from_chars(number.data(), number.data() + number.size(), level);
    // Past the sane bound a level is a typo or a test of the arithmetic, not a battle; up to
    // it, a level over the species' cap is only lowered.
    if (problem != std::errc() || end != number.data() + number.size() ||
        !Monster::IsSaneLevel(level)) {
        out.error = "the level of " + species + " must be a whole number from 1 to " +
                    std::to_string(breed->MaxLevel) + ", not \"" + std::string(number) + "\"";
        return out;
    }
    // With a cap of 20, a level of 25 that passed the check above gives a fighter at 20 and a
    // note.
    if (level > breed->MaxLevel) {
        out.note = "the level of " + species + " was lowered from " + std::to_string(level) +
                   " to its cap of " + std::to_string(breed->MaxLevel);
        level = breed->MaxLevel;
    }
    out.fighter = BattleFighter{breed->Id, level};
    return out;
}

ParsedBattleMatch ParseBattleMatch(std::string_view text, const MonsterContent& monsters) {
    ParsedBattleMatch out;
    size_t comma = text.find(',');
    // A second comma is refused here; otherwise it would land in the enemy's text and be reported
    // as a bad level.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        out.error =
            "expected A:LEVEL,B:LEVEL such as Barney:8,Kong:8, not \"" + std::string(text) + "\"";
        return out;
    }
    ParsedFighter player = ParseBattleFighter(text.substr(0, comma), monsters);
    ParsedFighter enemy = ParseBattleFighter(text.substr(comma + 1), monsters);
    // The player's side is looked at first, so when both are bad the error is the player's.
    for (const ParsedFighter* side : {&player, &enemy}) {
        if (!side->fighter) {
            out.error = side->error;
            return out;
        }
        if (!side->note.empty()) out.notes.push_back(side->note);
    }
    out.match = BattleMatch{*player.fighter, *enemy.fighter};
    return out;
}

}  // namespace klonky
