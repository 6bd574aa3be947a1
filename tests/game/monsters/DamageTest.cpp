#include <gmock/gmock.h>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "game/shell/AudioManager.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

// Flat curves make a stat the same at every level, so the numbers below are easy to follow.
std::shared_ptr<MonsterBreed> Fighter(CharacterId id, MonsterType type, float attack, float defence,
                                      float speed, float health = 200.0f) {
    auto s = MonsterTest::Species(id, type);
    s->AttackCurve = {attack, attack};
    s->DefenceCurve = {defence, defence};
    s->SpeedCurve = {speed, speed};
    s->HealthCurve = {health, health};
    return s;
}

MoveInfo Attack(float power) {
    MoveInfo move;
    move.AttackDamage = power;
    return move;
}

StatusEffect ShieldOf(int block, std::string name = "Shield") {
    StatusEffect e;
    e.Name = std::move(name);
    e.DamageBlock = block;
    return e;
}

class DamageTest : public MonsterTest {
  protected:
    // Draws of the battle source for a seed, as the damage rule will see them.
    static std::vector<float> Draws(uint64_t seed, int n) {
        Random twin(seed);
        std::vector<float> out;
        for (int i = 0; i < n; ++i) out.push_back(twin.Range(0.0f, 1.0f));
        return out;
    }
    void Add(Monster& m, const StatusEffect& e) { RunToEnd(m.AddStatusEffect(e)); }
};

TEST_F(DamageTest, HandComputedDamageWithTheCriticalRollDrawnBeforeTheDamageRoll) {
    // Seed 1 draws 0.787 (no critical at 0.1 or 0.2) and then a damage roll of 0.86264092.
    // Seed 4 draws 0.319 (a critical once CritUp makes the chance 0.5) and then 0.92364383.
    ASSERT_NEAR(Draws(1, 1)[0], 0.787148535f, 1e-7f);
    ASSERT_NEAR(Draws(4, 1)[0], 0.319077164f, 1e-7f);
    struct Case {
        const char* what;
        uint64_t seed;
        float attack, defence, power;
        MonsterType attackerType, defenderType;
        bool critUp;
        int expected;
    };
    const Case cases[] = {
        // diff 4: 0.86264092 * 24 = 20.70 -> 20
        {"attack above defence", 1, 24, 20, 20, MonsterType::RED, MonsterType::RED, false, 20},
        // defence 7 above: diff (10 - 17) / 2 = -3, 0.86264092 * 17 = 14.66 -> 14
        {"defence above attack counts half", 1, 10, 17, 20, MonsterType::RED, MonsterType::RED,
         false, 14},
        // 0.92364383 * 20 = 18.4729; * 1.5 = 27.71 -> 27
        {"critical hit", 4, 30, 30, 20, MonsterType::RED, MonsterType::RED, true, 27},
        // 18.4729 * 1.5 * 1.15 = 31.87 -> 31
        {"critical hit with advantage", 4, 30, 30, 20, MonsterType::RED, MonsterType::BLUE, true,
         31},
        // 5 against 100: diff -47, the power cannot cover it; a hit still deals 1
        {"hopeless attack deals 1", 1, 5, 100, 10, MonsterType::RED, MonsterType::RED, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster& attacker = Spawn(Fighter(CharacterId::Barney, c.attackerType, c.attack, 10, 50));
        Monster& defender = Spawn(Fighter(CharacterId::Claire, c.defenderType, 10, c.defence, 10));
        if (c.critUp) {
            StatusEffect critUp;
            critUp.Name = "CritUp";
            critUp.CriticalHitModifier = 2.5f;
            Add(attacker, critUp);
        }
        int criticals = 0;
        Subscription sub = attacker.CriticalHitLanded.Subscribe([&] { ++criticals; });
        Random::Battle().Seed(c.seed);
        MoveInfo move = Attack(c.power);
        EXPECT_EQ(attacker.EvaluateDamage(attacker, defender, move, false), c.expected);
        EXPECT_EQ(criticals, c.critUp ? 1 : 0);
    }
}

TEST_F(DamageTest, TypeFactorsAreSinglePrecisionWidenedToDouble) {
    // Seed 70777: critical roll 0.231 (none), damage roll 0.89440995; power 35 gives a base of
    // 31.304348. 1.15 exactly would make that 36.0000002 -> 36, but 1.15f is 1.14999998, which
    // makes 35.9999994 -> 35.
    // Seed 48229: damage roll 0.95588231, power 16, base 15.294117. In single precision
    // 0.85f * base rounds to 13.0; widened to double it is 12.9999998 -> 12.
    struct Case {
        uint64_t seed;
        float power;
        MonsterType defenderType;
        int expected;
    };
    const Case cases[] = {{70777, 35, MonsterType::BLUE, 35}, {48229, 16, MonsterType::YELLOW, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Monster& attacker = Spawn(Fighter(CharacterId::Barney, MonsterType::RED, 20, 20, 10));
        Monster& defender = Spawn(Fighter(CharacterId::Claire, c.defenderType, 20, 20, 10));
        Random::Battle().Seed(c.seed);
        MoveInfo move = Attack(c.power);
        EXPECT_EQ(attacker.EvaluateDamage(attacker, defender, move, false), c.expected);
    }
}

TEST_F(DamageTest, CriticalChanceFollowsSpeedAndTheStatusMultiplier) {
    Monster& fast = Spawn(Fighter(CharacterId::Barney, MonsterType::RED, 20, 20, 30));
    Monster& slow = Spawn(Fighter(CharacterId::Claire, MonsterType::RED, 20, 20, 10));
    Monster& same = Spawn(Fighter(CharacterId::Gary, MonsterType::RED, 20, 20, 30));
    EXPECT_FLOAT_EQ(fast.CriticalChance(slow), 0.2f);
    EXPECT_FLOAT_EQ(slow.CriticalChance(fast), 0.1f);
    EXPECT_FLOAT_EQ(fast.CriticalChance(same), 0.1f);

    // Seed 108 opens with 0.0003: a critical at any chance above 0, none with a multiplier of 0.
    StatusEffect blind;
    blind.Name = "Blind";
    blind.CriticalHitModifier = 0.0f;
    Add(fast, blind);
    int criticals = 0;
    Subscription sub = fast.CriticalHitLanded.Subscribe([&] { ++criticals; });
    Random::Battle().Seed(108);
    MoveInfo move = Attack(20);
    fast.EvaluateDamage(fast, slow, move, false);
    EXPECT_EQ(criticals, 0);
    fast.RemoveStatus("Blind");
    Random::Battle().Seed(108);
    fast.EvaluateDamage(fast, slow, move, false);
    EXPECT_EQ(criticals, 1);
}

TEST_F(DamageTest, ZeroPowerAndNoCriticalMovesDrawLess) {
    Monster& a = Spawn(Fighter(CharacterId::Barney, MonsterType::RED, 20, 20, 10));
    Monster& b = Spawn(Fighter(CharacterId::Claire, MonsterType::RED, 20, 20, 10));
    LogCapture log;
    MoveInfo nothing = Attack(0);
    nothing.LeaveAtLeastThisMuchHealth = 5;
    Random::Battle().Seed(9);
    EXPECT_EQ(a.EvaluateDamage(a, b, nothing, false), 0);
    EXPECT_TRUE(log.Contains("Move is 0"));
    EXPECT_EQ(Random::Battle().Range(0.0f, 1.0f), Draws(9, 1)[0]) << "no draw was taken";

    // Without a critical roll the first draw is the damage roll: seed 1's 0.787 becomes
    // 0.85 + 0.15 * 0.787 = 0.968; with diff 0 and power 20 that is 19.36 -> 19.
    MoveInfo plain = Attack(20);
    plain.CanCriticalHit = false;
    Random::Battle().Seed(1);
    EXPECT_EQ(a.EvaluateDamage(a, b, plain, false), 19);
}

TEST_F(DamageTest, LeaveAtLeastThisMuchHealthReturnsTheRestUnchanged) {
    struct Case {
        int defenderHealth, leave, expected;
    };
    // The plain damage with seed 1 is 20 (see above).
    const Case cases[] = {
        {100, 25, 20},  // 100 - 20 stays above 25: the damage as rolled
        {30, 25, 5},    // would leave 10: takes it down to exactly 25
        {1, 1, 0},      // already at the floor: untouched
        {20, 25, -5},   // below the floor: the negative difference comes back as it is
        {-4, 1, -1},    // a negative health is read as 0 first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defenderHealth);
        Monster& a = Spawn(Fighter(CharacterId::Barney, MonsterType::RED, 24, 20, 10));
        Monster& b = Spawn(Fighter(CharacterId::Claire, MonsterType::RED, 24, 20, 10));
        b.SetHealth(c.defenderHealth);
        MoveInfo move = Attack(20);
        move.LeaveAtLeastThisMuchHealth = c.leave;
        Random::Battle().Seed(1);
        EXPECT_EQ(a.EvaluateDamage(a, b, move, false), c.expected);
    }
}

TEST_F(DamageTest, HitRule) {
    Monster& a = Spawn();
    Monster& b = Spawn(CharacterId::Claire);
    MoveInfo move;
    move.Accuracy = 0.5f;
    Random::Battle().Seed(1);  // 0.787 > 0.5
    EXPECT_FALSE(a.MoveHits(b, move));
    Random::Battle().Seed(4);  // 0.319 <= 0.5
    EXPECT_TRUE(a.MoveHits(b, move));

    move.Accuracy = 0.0f;  // never misses, and draws nothing
    Random::Battle().Seed(1);
    EXPECT_TRUE(a.MoveHits(b, move));
    move.Accuracy = 0.01f;
    a.SetMovesCanMiss(false);
    EXPECT_TRUE(a.MoveHits(b, move));
    EXPECT_EQ(Random::Battle().Range(0.0f, 1.0f), Draws(1, 1)[0]);
}

TEST_F(DamageTest, HealRuleAtLevelTen) {
    Monster& healer = Spawn();
    store().SetInt("Barney Level", 10);
    MoveInfo move;
    move.HealAmount = 50;
    // (2*10/5 + 2) * 50 / 50 + 2 = 8; the roll runs over [8.5, 10] * 8 = [68, 80].
    Random::Battle().Seed(1);  // roll 0.968 -> 9.68 * 8 = 77.4
    EXPECT_EQ(healer.EvaluateHeal(healer, move), 77);
    Random::Battle().Seed(5);
    for (int i = 0; i < 200; ++i) {
        int heal = healer.EvaluateHeal(healer, move);
        ASSERT_GE(heal, 68);
        ASSERT_LE(heal, 80);
    }
}

TEST_F(DamageTest, ShieldsTakeDamageFirstInListOrder) {
    struct Case {
        const char* what;
        std::vector<int> shields;
        int hit;
        std::vector<int> shieldsAfter;
        int healthLost;
    };
    const Case cases[] = {
        {"absorbed", {30}, 10, {20}, 0},       {"broken through", {30}, 40, {}, 10},
        {"exactly used up", {30}, 30, {}, 0},  {"first of two broken", {10, 15}, 20, {5}, 0},
        {"both broken", {10, 15}, 40, {}, 15}, {"no shield", {}, 12, {}, 12},
        {"nothing to take", {5}, 0, {5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monster& m = Spawn(Fighter(CharacterId::Claire, MonsterType::BLUE, 10, 10, 10, 100));
        for (size_t i = 0; i < c.shields.size(); ++i)
            Add(m, ShieldOf(c.shields[i], "Shield" + std::to_string(i)));
        std::vector<int> changes;
        Subscription sub =
            m.HealthChanged.Subscribe([&](int amount) { changes.push_back(amount); });
        m.Hurt(c.hit);
        std::vector<int> left;
        for (const auto& e : m.StatusEffects()) left.push_back(e->DamageBlock);
        EXPECT_EQ(left, c.shieldsAfter);
        EXPECT_EQ(m.CurrentHealth(), 100 - c.healthLost);
        EXPECT_EQ(changes, c.healthLost ? std::vector<int>{-c.healthLost} : std::vector<int>{});
    }
}

TEST_F(DamageTest, AHitThatGetsThroughSoundsAndAnimates) {
    NullAudio audio;
    scene().CreateObject("Audio").AddComponent<AudioManager>();
    Monster& m = Spawn(Fighter(CharacterId::Claire, MonsterType::BLUE, 10, 10, 10, 30));
    auto& view = static_cast<NullMonsterView&>(m.View());
    Add(m, ShieldOf(10));
    m.Hurt(5);
    EXPECT_TRUE(audio.PlayedClips().empty()) << "absorbed: no sound";
    m.Hurt(10);
    ASSERT_EQ(audio.PlayedClips().size(), 1u);
    EXPECT_EQ(view.Played.back(), "Hit Once");
    m.Hurt(100);
    EXPECT_EQ(view.Played.back(), "Fall Down");
    EXPECT_EQ(m.CurrentHealth(), 0) << "a negative health reads as 0";
}

TEST_F(DamageTest, CooldownsCountTheMonstersOwnTurns) {
    Monster& m = Spawn();
    int changes = 0;
    Subscription sub = m.Move2().CoolDownChanged.Subscribe([&] { ++changes; });
    m.Move2().CoolDownDuration = 2;
    // Turn T: the sequence lowers the cooldowns, then sets the chosen move's.
    m.LowerMoveCooldowns();
    m.Move2().SetCoolDownLeft(m.Move2().CoolDownDuration);
    // Turns T+1 .. T+3: the player chooses, then the sequence (asleep or not) lowers them.
    std::vector<bool> available;
    for (int turn = 1; turn <= 3; ++turn) {
        available.push_back(m.Move2().CoolDownLeft() == 0);
        m.LowerMoveCooldowns();
    }
    EXPECT_EQ(available, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, 5);
    m.Move2().SetCoolDownLeft(-4);
    EXPECT_EQ(m.Move2().CoolDownLeft(), 0);
    EXPECT_EQ(m.Rampage().CoolDownLeft(), 0);
}

}  // namespace
}  // namespace klonky
