/*
 * Checks how ParseBattleMatch turns text such as "Barney:8,Kong:12" into a player and an enemy.
 * Its result holds either a match, perhaps with notes on what was adjusted, or no match and an
 * error with the reason. The tests look species up in the shipped content but never start a
 * battle.
 */
#include "game/battle/BattleMatch.h"
#include "game/monsters/Monster.h"
#include "gtest/gtest.h"
#include "tests/game/battle/BattleFixture.h"

namespace klonky {
namespace {

const MonsterContent& Monsters() {
    return ShippedContent::Get().monsters;
}

// The species names are given in all lower and all upper case, and the first entry becomes the
// player.
TEST(BattleMatchTest, ReadsSpeciesInAnyCaseWithTheirLevels) {
    ParsedBattleMatch parsed = ParseBattleMatch("barney:8,KONG:12", Monsters());
    ASSERT_TRUE(parsed.match) << parsed.error;
    EXPECT_EQ(parsed.match->player.id, CharacterId::Barney);
    EXPECT_EQ(parsed.match->player.level, 8);
    EXPECT_EQ(parsed.match->enemy.id, CharacterId::Kong);
    EXPECT_EQ(parsed.match->enemy.level, 12);
    EXPECT_TRUE(parsed.notes.empty());
}

TEST(BattleMatchTest, ALevelAboveTheCapIsLoweredAndSaidSo) {
    // The cap is read from the content, so the test follows a change to the species.
    int cap = Monsters().Find(CharacterId::Kong)->MaxLevel;
    // The largest level the parser takes. Between the cap and this number a level is lowered with
    // a note; in the cases below a larger one is refused.
    const std::string bound = std::to_string(Monster::MAX_SANE_LEVEL);
    ParsedBattleMatch parsed = ParseBattleMatch("Barney:8,Kong:" + bound, Monsters());
    ASSERT_TRUE(parsed.match) << parsed.error;
    EXPECT_EQ(parsed.match->enemy.level, cap);
    ASSERT_EQ(parsed.notes.size(), 1u);
    EXPECT_NE(parsed.notes[0].find("Kong was lowered from " + bound + " to its cap of " +
                                   std::to_string(cap)),
              std::string::npos)
        << parsed.notes[0];
}

TEST(BattleMatchTest, RefusesWithTheReason) {
    // Each row pairs a text with a part of its error. A part is enough because the full message
    // can list the species or end in a bound that may change.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"Barney:8", "expected A:LEVEL,B:LEVEL"},
        {"Barney:8,Kong:8,Finn:2", "expected A:LEVEL,B:LEVEL"},
        {"Barney8,Kong:8", "expected SPECIES:LEVEL"},
        {"Nobody:3,Kong:3", "no species named \"Nobody\"; the species are Barney, "},
        {"NOTACHARACTER:3,Kong:3", "no species named"},
        {"Barney:0,Kong:8", "the level of Barney must be a whole number from 1"},
        {"Barney:-2,Kong:8", "the level of Barney must be a whole number from 1"},
        {"Barney:8,Kong:8x", "the level of Kong must be"},
        {"Barney:8,Kong:99999999999", "the level of Kong must be"},
        // Once aborted the sanitizer build in the damage arithmetic.
        {"Barney:8,Kong:2147483647", "the level of Kong must be a whole number from 1 to"},
        {"Barney:1001,Kong:8", "the level of Barney must be a whole number from 1 to"},
        {"", "expected A:LEVEL,B:LEVEL"},
    };
    // The input is added to each failure message, as the rows share these two checks.
    for (const Case& c : cases) {
        ParsedBattleMatch parsed = ParseBattleMatch(c.text, Monsters());
        EXPECT_FALSE(parsed.match) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << ": " << parsed.error;
    }
}

}  // namespace
}  // namespace klonky
