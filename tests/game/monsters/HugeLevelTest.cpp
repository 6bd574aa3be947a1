// Stats, damage, heals and the meter at levels far past any content: nothing may overflow (the
// sanitizer build aborts on it) and every figure must stay on its own side of zero.
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <limits>

#include "game/monsters/Saturating.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

// Pushes the monster arithmetic to the ends of the int range and checks that results stop there
// instead of wrapping. It starts with the saturating helpers, goes on to a single stat curve and
// the bounds of a sane level, and ends with a whole monster whose attack, heal, health and meter
// are taken through a fight at three huge levels. Expected values are exact where the limit or the
// formula fixes them, and otherwise only a sign or a bound.
TEST(SaturatingTest, InsideTheRangeAsThePlainOperationAndAtItsEndsOutside) {
    const float nan = std::nanf("");
    EXPECT_EQ(SaturatingTruncate(-1.9f), -1);
    // Floats just below 2^31 are 128 apart, so INT_MAX itself has no float form: the next value up
    // is already 2^31, out of range.
    EXPECT_EQ(SaturatingTruncate(2147483520.0f), 2147483520) << "the largest float below 2^31";
    EXPECT_EQ(SaturatingTruncate(2147483648.0f), INT_MAX);
    EXPECT_EQ(SaturatingTruncate(-2147483648.0f), INT_MIN);
    EXPECT_EQ(SaturatingTruncate(-3.0e9f), INT_MIN);
    EXPECT_EQ(SaturatingTruncate(std::numeric_limits<float>::infinity()), INT_MAX);
    EXPECT_EQ(SaturatingTruncate(nan), 0);
    // These literals are doubles, fine enough to hold a fraction here. Dropping it lands exactly
    // on the ends of the range.
    EXPECT_EQ(SaturatingTruncate(2147483647.9), INT_MAX);
    EXPECT_EQ(SaturatingTruncate(-2147483648.9), INT_MIN);
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MAX, -1), INT_MAX - 1);
    EXPECT_EQ(SaturatingSub(INT_MIN, 1), INT_MIN);
    // The true result is 2^31, one more than an int holds. Negating INT_MIN first and then adding
    // would itself overflow.
    EXPECT_EQ(SaturatingSub(0, INT_MIN), INT_MAX);
    EXPECT_EQ(SaturatingMul(2, INT_MAX), INT_MAX);
    EXPECT_EQ(SaturatingMul(-2, INT_MAX), INT_MIN);
    EXPECT_EQ(SaturatingMul(-3, 7), -21);
}

TEST(HugeLevelStatTest, ACurveSaturatesAtBothEndsOfTheLevelRange) {
    const StatCurve curve{10, 100};
    struct Case {
        int level, expected;
    };
    // At the bound: 90 * 999/25 + 10 = 3606.4.
    const Case cases[] = {
        {1, 10}, {Monster::MAX_SANE_LEVEL, 3606}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Monster::StatValue(curve, c.level, 25.0f), c.expected);
    }
}

TEST(HugeLevelStatTest, SaneLevelsRunFromOneToTheBound) {
    // Both ends count as sane; 0 and the bound plus one are the nearest levels that do not.
    for (int level : {1, 20, Monster::MAX_SANE_LEVEL})
        EXPECT_TRUE(Monster::IsSaneLevel(level)) << level;
    for (int level : {INT_MIN, 0, Monster::MAX_SANE_LEVEL + 1, 300'000'000, INT_MAX})
        EXPECT_FALSE(Monster::IsSaneLevel(level)) << level;
}

class HugeLevelTest : public MonsterTest {
  protected:
    // Steep attack, a double-size meter: the figures that leave the int range first.
    static std::shared_ptr<MonsterBreed> Giant() {
        auto s = Species(CharacterId::Kong, MonsterType::PURPLE);
        s->AttackCurve = {10, 10000};
        s->rampageLimit = 2.0f;
        return s;
    }
    static StatusEffect Berserk() {
        StatusEffect e;
        e.Name = "Berserk";
        e.AttackModifier = 1.6f;
        e.DefenceModifier = 0.8f;
        return e;
    }
};

TEST_F(HugeLevelTest, StatsDamageHealsAndTheMeterStaySaturatedAndSensible) {
    struct Case {
        int level;
        int berserkAttack;  // the attack under a 1.6 multiplier
        bool healSaturates;
    };
    // By the heal rule, level 300,000,000 gives about 120,000,000 before the roll and at most ten
    // times that after it, which still fits an int. At INT_MAX it is about 859,000,000, and even
    // the lowest roll of 8.5 goes past the range.
    const Case cases[] = {
        {INT_MAX, INT_MAX, true},
        {300'000'000, INT_MAX, false},
        // 9990 * 999/25 + 10 = 399210.4 -> 399210; * 1.6 = 638736
        {Monster::MAX_SANE_LEVEL, 638736, false},
    };
    MoveInfo strike;
    strike.AttackDamage = 20;
    MoveInfo mend;
    mend.HealAmount = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Monster& giant = Spawn(Giant());
        giant.SetAIControlled(c.level);
        Monster& small = Spawn(CharacterId::Claire, MonsterType::RED);

        // A sum that wrapped would most likely show as a negative stat, so the sign is checked
        // before anything is built on these figures.
        ASSERT_GT(giant.MaxHealth(), 0);
        EXPECT_EQ(giant.CurrentHealth(), giant.MaxHealth());
        EXPECT_GT(giant.Defence(), 0);
        EXPECT_GT(giant.Speed(), 0);
        RunToEnd(giant.AddStatusEffect(Berserk()));
        EXPECT_EQ(giant.Attack(), c.berserkAttack);

        // Every roll, critical and type factor included, lands between 1 and the int range.
        Random::Battle().Seed(4);
        for (int i = 0; i < 20; ++i)
            EXPECT_GE(giant.EvaluateDamage(giant, small, strike, false), 1);
        int heal = giant.EvaluateHeal(giant, mend);
        EXPECT_GT(heal, 0);
        if (c.healSaturates) {
            EXPECT_EQ(heal, INT_MAX);
        }

        // A hit on the saturated health lowers it; a heal tops it up again.
        int full = giant.MaxHealth();
        // The small monster's hit is tiny against such a defence, but a hit deals at least 1, so
        // the health must leave its maximum without coming near 0.
        giant.Hurt(small.EvaluateDamage(small, giant, strike, false));
        EXPECT_LT(giant.CurrentHealth(), full);
        EXPECT_GT(giant.CurrentHealth(), 0);
        // Adding INT_MAX to an almost full health would overflow a plain sum; the result must be
        // the maximum health.
        giant.Heal(INT_MAX);
        EXPECT_EQ(giant.CurrentHealth(), full);

        // Not strictly greater, because a doubled health that passes INT_MAX is cut off there and
        // can then equal the health itself.
        EXPECT_GE(giant.RampageLimit(), giant.MaxHealth()) << "the meter holds twice the health";
        EXPECT_EQ(giant.NextLevelXP(), INT_MAX) << "no XP entry: no level-up is ever due";
    }
}

TEST_F(HugeLevelTest, TheStatChangeTextSaturatesItsDifference) {
    Monster& m = Spawn();
    // From one end of the int range to the other is 4294967295, about twice what an int holds, so
    // the gain is shown as 2147483647, the same as the new figure.
    EXPECT_THAT(m.GetFormattedStatsChange(INT_MIN, INT_MAX),
                ::testing::HasSubstr("SPEED: <pos=65%>2147483647<color=#4ce857>+2147483647"));
}

}  // namespace
}  // namespace klonky
