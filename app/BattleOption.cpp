/*
 * Turns the battle text into a match, a refusal or neither: empty text leaves both unset, so
 * callers test refused before match, and notes are printed only for text that parsed.
 */
#include "app/BattleOption.h"

#include <iostream>

#include "app/LaunchOptions.h"

namespace klonky {

BattleOption ReadBattleOption(const LaunchOptions& options, const MonsterContent& monsters) {
    BattleOption out;
    if (options.battle.empty()) return out;
    ParsedBattleMatch parsed = ParseBattleMatch(options.battle, monsters);
    if (!parsed.match) {
        std::cerr << "klonky: --battle " << options.battle << ": " << parsed.error << "\n";
        out.refused = true;
        return out;
    }
    for (const std::string& note : parsed.notes) std::cerr << "klonky: --battle: " << note << "\n";
    out.match = parsed.match;
    return out;
}

}  // namespace klonky
