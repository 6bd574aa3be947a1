/*
 * Checks a monster's progress and the numbers drawn from it: level, XP, energy and ownership, kept
 * in the store under keys built from the species' name, then the stats, type chart, texts, moves
 * and view that depend on them. A test either builds a bare Monster, which is enough for values
 * held in the store, or calls Spawn when it needs current health, a view or moves. It changes the
 * monster through its methods or writes the store key directly, then reads the other side to show
 * that the two agree.
 */
#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

using ::testing::ElementsAre;

using MonsterRecordTest = MonsterTest;

TEST_F(MonsterRecordTest, ASpeciesNeverPlayedReadsItsDefaults) {
    auto species = Species(CharacterId::SirCharge);
    Monster prefab(species);  // a template: persistent reads need no instance
    EXPECT_EQ(prefab.CharacterName(), "SirCharge");
    EXPECT_EQ(prefab.Level(), 5);
    EXPECT_EQ(prefab.XP(), 0);
    EXPECT_EQ(prefab.EnergyRemaining(), 20);
    EXPECT_FALSE(prefab.Unlocked());
    EXPECT_FLOAT_EQ(prefab.PrefabRampagePerc(), 0.0f);
    EXPECT_EQ(prefab.Health(), 100) << "100 until an instance is made";
    // Checked after the reads above, so a getter that stored its default would show up here. It
    // also relies on the fixture's SaveData leaving the store empty.
    EXPECT_EQ(store().Size(), 0u) << "reading writes nothing";
}

// StatValue computes (y - x) * ((level - 1) / span) + x in single precision and drops the
// fraction; the span passed below is 25. The order of operations matters: for {10, 235} at level
// 14, multiplying first gives 225 * 13 / 25 + 10 = 127, not the 126 expected here.
TEST_F(MonsterRecordTest, StatCurvesInSinglePrecision) {
    struct Case {
        StatCurve curve;
        int level;
        int expected;
    };
    const Case cases[] = {
        {{10, 100}, 1, 10},    // level 1 is x
        {{10, 100}, 5, 24},    // 90 * 4/25 + 10 = 24.4
        {{10, 100}, 20, 78},   // the default cap covers 19/25 of the curve
        {{10, 100}, 26, 100},  // y at 1 + span
        {{10, 100}, 40, 150},  // the line goes on past y: 10 + 90 * 39/25 = 150.4
        // 225 * 13/25 + 10 is 127 exactly, but 13/25 in single precision is a hair under
        // 0.52, so the sum is 126.99999 and truncates to 126.
        {{10, 235}, 14, 126},
        {{7.9f, 7.9f}, 3, 7},  // truncated toward zero, not rounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Monster::StatValue(c.curve, c.level, 25.0f), c.expected);
    }
}

// The stats follow the level however it changes: through the instance, through the store
// (another copy of the species writes the same key), or by AI control.
TEST_F(MonsterRecordTest, StatsFollowEveryChangeOfLevel) {
    auto species = Species();
    species->HealthCurve = {10, 100};
    species->AttackCurve = {20, 120};
    species->DefenceCurve = {5, 55};
    species->SpeedCurve = {1, 26};
    Monster& monster = Spawn(species);
    // Compares live getters with StatValue, whose arithmetic has its own test above. HealthCurve
    // {10, 100} gives 24 at level 5, 38 at 9, 56 at 14 and 17 at 3, so a stat remembered from an
    // earlier level would differ at the next step.
    auto expect = [&](int level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(monster.MaxHealth(), Monster::StatValue(species->HealthCurve, level, 25.0f));
        EXPECT_EQ(monster.Attack(), Monster::StatValue(species->AttackCurve, level, 25.0f));
        EXPECT_EQ(monster.Defence(), Monster::StatValue(species->DefenceCurve, level, 25.0f));
        EXPECT_EQ(monster.Speed(), Monster::StatValue(species->SpeedCurve, level, 25.0f));
    };
    expect(Monster::DEFAULT_LEVEL);
    monster.SetLevel(9);
    expect(9);
    store().SetInt("Barney Level", 14);
    expect(14);
    monster.SetAIControlled(3);
    expect(3);
}

// The stored 27 reads as 20, the default cap, so health is 90 * 19/25 + 10 = 78.4, cut to 78. The
// store is compared only after the instance is destroyed and a frame has run, when the capped
// level must have replaced the 27.
TEST_F(MonsterRecordTest, StoredLevelIsCappedAndWrittenBackWhenTheInstanceGoes) {
    store().SetInt("Barney Level", 27);
    Monster& m = Spawn();
    EXPECT_EQ(m.Level(), 20);
    EXPECT_EQ(m.MaxHealth(), 78) << "stats read the capped level";
    scene().Destroy(m.gameObject());
    Frames(1);
    EXPECT_EQ(store().GetInt("Barney Level"), 20);
}

// AI control gives the instance a private level that skips the cap of 20: at 40, health is 10 + 90
// * 39/25 = 150.4, cut to 150, and current health is filled to match. SetLevel and SetXP after
// that must not touch the player's record, which shares the species' keys; hence level 7 stays and
// no XP key appears.
TEST_F(MonsterRecordTest, AnAIControlledCopyHasItsOwnUncappedLevelAndStoresNothing) {
    store().SetInt("Barney Level", 7);
    Monster& enemy = Spawn();
    enemy.SetIsEnemy(true);
    AIControllerSettings round;
    round.Name = "Round boss";
    enemy.SetAIControlled(40, &round);
    EXPECT_EQ(enemy.Level(), 40);
    EXPECT_EQ(enemy.MaxHealth(), 150);
    EXPECT_EQ(enemy.CurrentHealth(), 150);
    EXPECT_EQ(enemy.AIController().Name, "Round boss");
    enemy.SetLevel(41);
    enemy.SetXP(5);
    scene().Destroy(enemy.gameObject());
    Frames(1);
    EXPECT_EQ(store().GetInt("Barney Level"), 7);
    EXPECT_FALSE(store().HasKey("Barney XP"));

    // Without a settings argument the monster falls back to its species' default AI controller.
    Monster& gauntlet = Spawn();
    gauntlet.SetAIControlled(3);
    EXPECT_EQ(gauntlet.AIController().Name, gauntlet.Species().defaultAIControllerPrefab.Name);
}

TEST_F(MonsterRecordTest, ExperienceCanPassSeveralLevelsAndStopsAtTheCap) {
    // The fixture's table: level L -> L + 1 costs 100 * L.
    auto species = Species();
    // A cap of 8 lies within reach of the starting level 5, so a few hundred XP are enough to test
    // both the carry and the stop.
    species->MaxLevel = 8;
    Monster& m = Spawn(species);
    EXPECT_EQ(m.NextLevelXP(), 500);
    // SetXP takes the new total, not an increment, and pays for levels out of it: 1150 - 500
    // reaches level 6, 650 - 600 reaches level 7, and 50 stays. The next call therefore adds the
    // 50 back in by hand.
    m.SetXP(500 + 600 + 50);
    EXPECT_EQ(m.Level(), 7);
    EXPECT_EQ(m.XP(), 50);
    m.SetXP(50 + 700 + 999);  // reaches the cap: the rest is dropped
    EXPECT_EQ(m.Level(), 8);
    EXPECT_EQ(m.XP(), 0);
    // A nonzero value is planted so that "nothing changes" can be told apart from a reset to 0.
    store().SetInt("Barney XP", 3);
    m.SetXP(100000);  // at the cap nothing changes
    EXPECT_EQ(m.Level(), 8);
    EXPECT_EQ(m.XP(), 3);
}

TEST_F(MonsterRecordTest, Energy) {
    // These local types show what ConsumeEnergy needs from a tournament: a Rounds list whose
    // entries have an EnergyCost.
    struct Round {
        int EnergyCost;
    };
    struct Tournament {
        std::vector<Round> Rounds;
    };
    Monster& m = Spawn();
    m.AddEnergy(5);
    EXPECT_FALSE(store().HasKey("Barney energyRemaining")) << "full: nothing happens";
    // The round index counts from zero, so index 1 costs 8 and 20 - 8 leaves 12.
    m.ConsumeEnergy(Tournament{{{5}, {8}}}, 1);
    EXPECT_EQ(m.EnergyRemaining(), 12);
    m.AddEnergy(5);
    EXPECT_EQ(m.EnergyRemaining(), 17);
    m.AddEnergy(5);
    EXPECT_EQ(m.EnergyRemaining(), 20);
    m.ConsumeEnergy(23);
    EXPECT_EQ(m.EnergyRemaining(), -3) << "callers check before a fight; no clamp";
    m.RefillEnergy();
    EXPECT_EQ(m.EnergyRemaining(), 20);
    // AddEnergy limits what it adds to 20 (17 + 5 gives 20), but it must not pull a higher amount
    // down: 25 stays 25.
    m.SetEnergyRemaining(25);
    m.AddEnergy(1);
    EXPECT_EQ(m.EnergyRemaining(), 25);
}

TEST_F(MonsterRecordTest, OwnershipAndEvolution) {
    int unlocks = 0;
    Subscription sub = Monster::MonsterUnlocked.Subscribe([&] { ++unlocks; });
    auto species = Species(CharacterId::Finn, MonsterType::BLUE);
    species->MonsterToEvolveTo = CharacterId::Sharky;
    species->EvolutionLevel = 12;
    // A bare Monster will do here, because ownership and level live in the store. The ownership
    // key has no space before "Unlocked", unlike "Barney Level".
    Monster finn(species);
    store().SetInt("FinnUnlocked", 2);
    EXPECT_FALSE(finn.Unlocked()) << "only exactly 1 means owned";
    finn.SetUnlocked(true);
    EXPECT_TRUE(finn.Unlocked());
    EXPECT_EQ(unlocks, 1);
    finn.SetUnlocked(false);
    EXPECT_EQ(store().GetInt("FinnUnlocked"), 0);
    EXPECT_EQ(unlocks, 1);

    // Evolution is due from EvolutionLevel upward, as long as the target is not owned. Finn itself
    // was locked again just above, so its own ownership plays no part. UnlockAtLevel writes
    // Sharky's level and ownership and raises MonsterUnlocked, which brings the count to 2 and
    // ends Finn's need to evolve.
    finn.SetLevel(11);
    EXPECT_FALSE(finn.NeedsToEvolve());
    finn.SetLevel(12);
    EXPECT_TRUE(finn.NeedsToEvolve());
    Monster sharky(Species(CharacterId::Sharky, MonsterType::BLUE));
    sharky.UnlockAtLevel(12);
    EXPECT_EQ(sharky.Level(), 12);
    EXPECT_EQ(unlocks, 2);
    EXPECT_FALSE(finn.NeedsToEvolve()) << "the target is owned now";
    EXPECT_FALSE(sharky.NeedsToEvolve()) << "no target";
}

TEST_F(MonsterRecordTest, HealReviveAndKill) {
    Monster& m = Spawn();  // level 5: MaxHealth 24
    // The cast holds because a monster spawned by the fixture has a NullMonsterView, which records
    // what it is asked to play.
    auto& view = static_cast<NullMonsterView&>(m.View());
    std::vector<int> changes;
    Subscription sub = m.HealthChanged.Subscribe([&](int amount) { changes.push_back(amount); });
    // SetHealth raises no HealthChanged: the list below holds only the 10 from Heal, though just 4
    // of it fitted under the maximum of 24.
    m.SetHealth(20);
    m.Heal(10);
    EXPECT_EQ(m.CurrentHealth(), 24);
    EXPECT_THAT(changes, ElementsAre(10)) << "the amount as asked";

    LogCapture log;
    m.KillMonster();
    EXPECT_EQ(m.CurrentHealth(), 0);
    EXPECT_TRUE(log.Contains("KILL MONSTER"));
    // Revive rounds up, unlike the stat curves, so a small share still gives at least one point.
    // It also has to turn the animator on and return to "Idle", or the monster would stay in its
    // fallen pose.
    m.Revive(0.3f);  // 24 * 0.3 = 7.2 -> 8
    EXPECT_EQ(m.CurrentHealth(), 8);
    EXPECT_TRUE(view.AnimatorEnabled);
    EXPECT_EQ(view.Played.back(), "Idle");
    m.KillMonsterTraining();
    EXPECT_EQ(view.Played.back(), "Fall Down");
    EXPECT_TRUE(log.Contains("KILL MONSTER TRAIN"));

    m.SetHealth(-7);
    EXPECT_FLOAT_EQ(m.HealthPerc(), 0.0f);
    EXPECT_EQ(m.Health(), 0) << "a negative health is reset when read";

    MoveInfo move;
    move.AnimationName = "Attack 2";
    m.ForceAnim(move);
    EXPECT_FLOAT_EQ(view.Speed, 3.0f);
    EXPECT_EQ(view.Played.back(), "Attack 2");
}

TEST_F(MonsterRecordTest, TypeChart) {
    using T = MonsterType;
    using A = TypeAdvantage;
    const A N = A::Neutral, W = A::Advantage, L = A::Disadvantage;
    const T types[] = {T::RED, T::BLUE, T::GREEN, T::YELLOW, T::PURPLE};
    // Rows attack and columns defend, both in the order of types. Red beats blue, blue beats
    // green, green beats yellow and yellow beats red; purple beats the other four. Mirrored cells
    // must be opposites: red against blue is W, blue against red is L.
    const A expected[5][5] = {
        {N, W, N, L, L}, {L, N, W, N, L}, {N, L, N, W, L}, {W, N, L, N, L}, {W, W, W, W, N},
    };
    for (int a = 0; a < 5; ++a)
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(Monster::GetTypeAdvantage(types[a], types[d]), expected[a][d])
                << a << " vs " << d;
    // Values outside the chart give Neutral on either side, so they must be caught before they
    // serve as a table index.
    EXPECT_EQ(Monster::GetTypeAdvantage(static_cast<T>(7), T::RED), N);
    EXPECT_EQ(Monster::GetTypeAdvantage(T::PURPLE, static_cast<T>(-1)), N);

    Monster& red = Spawn(CharacterId::Barney, T::RED);
    Monster& blue = Spawn(CharacterId::Claire, T::BLUE);
    EXPECT_EQ(red.GetTypeAdvantage(blue), W);
    EXPECT_EQ(blue.GetTypeAdvantage(red), L);
}

// At level 5 the curves give defence 18, attack 36 and speed 9. GetFormattedStats includes active
// effects, so Berserk makes attack 36 * 1.5 = 54, while GetFormattedStatsChange leaves them out
// and counts from 36.
TEST_F(MonsterRecordTest, FormattedStatTexts) {
    auto species = Species();
    species->DefenceCurve = {10, 60};
    species->AttackCurve = {20, 120};
    species->SpeedCurve = {5, 30};
    Monster& m = Spawn(species);  // level 5
    StatusEffect berserk;
    berserk.Name = "Berserk";
    berserk.AttackModifier = 1.5f;
    RunToEnd(m.AddStatusEffect(berserk));
    EXPECT_EQ(
        m.GetFormattedStats(),
        "<pos=0%>DEFENCE: <pos=65%>18\n<pos=0%>ATTACK: <pos=65%>54\n<pos=0%>SPEED: <pos=65%>9");
    EXPECT_EQ(Monster::GetHiddenStats(),
              "<pos=0%>DEFENCE: <pos=65%>?\n<pos=0%>ATTACK: <pos=65%>?\n<pos=0%>SPEED: <pos=65%>?");
    // Curve values only: defence 18 -> 20, attack 36 -> 40, speed 9 -> 10.
    EXPECT_EQ(m.GetFormattedStatsChange(5, 6),
              "<pos=0%>DEFENCE: <pos=65%>20<color=#4ce857>+2\n"
              "<color=#f1eded><pos=0%>ATTACK: <pos=65%>40<color=#4ce857>+4\n"
              "<color=#f1eded><pos=0%>SPEED: <pos=65%>10<color=#4ce857>+1");
}

TEST_F(MonsterRecordTest, AnInstanceGetsAnchorsItsModelAndCameraShakes) {
    // The capture must exist before Spawn, since the model is announced while the instance is
    // being made.
    LogCapture log;
    auto species = Species();
    species->ModelPath = "monsters/Barney";
    Monster& m = Spawn(species);
    EXPECT_TRUE(log.Contains("Loading monster from path: monsters/Barney"));
    GameObject* target = m.gameObject().Child("CameraTarget");
    GameObject* preview = m.gameObject().Child("PreviewCameraPosition");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(target->GetTransform().LocalPosition().y, 0.26f);
    EXPECT_FLOAT_EQ(preview->GetTransform().LocalPosition().x, -4.81f);
    // A repeated request must reuse the model already loaded; a second entry in LoadedPaths would
    // mean it was loaded again.
    m.InstantiateMaterials();
    EXPECT_EQ(static_cast<NullMonsterView&>(m.View()).LoadedPaths.size(), 1u)
        << "loaded once per instance";

    std::vector<CameraEffect> shakes;
    Subscription sub = m.CameraShake.Subscribe([&](CameraEffect e) { shakes.push_back(e); });
    for (auto e : {AttackAnimationEvent::LeftAttack, AttackAnimationEvent::RightAttack,
                   AttackAnimationEvent::LeftFootAttack, AttackAnimationEvent::BothHandsAttack,
                   AttackAnimationEvent::MouthAttack})
        m.View().AttackEvent.Invoke(e);
    EXPECT_THAT(shakes, ElementsAre(CameraEffect::SHAKE, CameraEffect::SHAKE, CameraEffect::SHAKE,
                                    CameraEffect::SHAKE_BIG, CameraEffect::SHAKE_BIG));
}

TEST_F(MonsterRecordTest, MovesAreCopiedPerInstanceAndAimedBySetEnemy) {
    auto species = Species();
    species->movePrefabs[1].moveName = "Horn Rush";
    species->movePrefabs[1].CoolDownDuration = 2;
    Monster& a = Spawn(species);
    Monster& b = Spawn(species);
    // Move2 comes from movePrefabs[1]. Both monsters share one species object, so a cooldown
    // written there, and not to a's own copy, would show up on b.
    a.Move2().SetCoolDownLeft(2);
    EXPECT_EQ(b.Move2().CoolDownLeft(), 0);
    EXPECT_EQ(b.Move2().moveName, "Horn Rush");
    GameObject& particles = scene().CreateObject("Sparks");
    particles.GetTransform().SetLocalPosition({0, 1, 0});
    // Set before SetEnemy, which moves the particles under the enemy. Their local offset of y = 1
    // must survive the new parent, so that they appear at the same place relative to the target.
    a.Move1().EnemyHitParticleSystem = &particles;
    a.SetEnemy(&b);
    for (MoveInfo& move : a.Moves()) EXPECT_EQ(move.Target(), &b);
    EXPECT_EQ(a.Rampage().Target(), &b);
    EXPECT_EQ(particles.Parent(), &b.gameObject());
    EXPECT_FLOAT_EQ(particles.GetTransform().LocalPosition().y, 1.0f);
}

// Every instance of a species reads through the same keys, made once for the process; a key
// must still never take a row it remembered in one store for a row of the next.
TEST(MonsterProgressKeysTest, EachStoreReadsItsOwnRowsThroughTheSharedKeys) {
    Log::SetConsoleLevel(LogLevel::Warning);
    auto species = MonsterTest::Species();
    {
        // The inner scope destroys the first game before the second is made, so the two stores
        // never exist together. This is also why the test uses no fixture, which would hold a game
        // of its own.
        Game first;
        Monster& barney = first.GetScene().CreateObject("Barney").AddComponent<Monster>(species);
        barney.SetLevel(7);
        EXPECT_EQ(barney.Level(), 7);
    }
    Game second;
    Monster& barney = second.GetScene().CreateObject("Barney").AddComponent<Monster>(species);
    Monster& twin = second.GetScene().CreateObject("Barney").AddComponent<Monster>(species);
    // This read comes before the twin's write on purpose: barney has now seen the default 5, and
    // must still notice the 3 written through another instance.
    EXPECT_EQ(barney.Level(), Monster::DEFAULT_LEVEL) << "nothing saved in this store";
    twin.SetLevel(3);
    EXPECT_EQ(barney.Level(), 3) << "one row per species";
}

}  // namespace
}  // namespace klonky
