// The damage rule and one monster's end-of-turn status walk, the two monster operations a
// battle turn runs most.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// Every species gets the same four curves, so two monsters built here differ only in id and type.
std::shared_ptr<MonsterBreed> Species(CharacterId id, MonsterType type) {
    auto s = std::make_shared<MonsterBreed>();
    s->Id = id;
    s->Type = type;
    s->HealthCurve = {70, 220};
    s->AttackCurve = {14, 70};
    s->DefenceCurve = {10, 45};
    s->SpeedCurve = {10, 50};
    return s;
}

// The modifiers keep their StatusEffect defaults; a caller sets just the one its effect needs. The
// callers here pass -1 as the duration of an effect that is not to run out.
StatusEffect Effect(const char* name, int duration) {
    StatusEffect e;
    e.Name = name;
    e.Duration = duration;
    return e;
}

void BM_EvaluateDamage(benchmark::State& state) {
    Game game;
    Monster& attacker = game.GetScene().CreateObject("a").AddComponent<Monster>(
        Species(CharacterId::Barney, MonsterType::RED));
    Monster& defender = game.GetScene().CreateObject("d").AddComponent<Monster>(
        Species(CharacterId::Claire, MonsterType::BLUE));
    StatusEffect up = Effect("Attack Up", -1);
    up.AttackModifier = 1.3f;
    // AddStatusEffect returns a routine and no game step follows, so the measurement relies on the
    // effect being in place once Start returns.
    game.GetScene().Routines().Start(attacker.AddStatusEffect(up));
    MoveInfo move;
    move.AttackDamage = 25;
    // Seeded after the setup, so whatever the loop draws from the battle generator begins at the
    // same point in every run.
    Random::Battle().Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(attacker.EvaluateDamage(attacker, defender, move, false));
}
BENCHMARK(BM_EvaluateDamage);

// Six effects that never run out: stat changes, a shield, a poison and a regeneration, so
// every walk hurts through the shield, heals and writes two log lines.
void BM_ProcessStatusEffects(benchmark::State& state) {
    // Keeps lines below warning level off the console, whose output would otherwise be part of the
    // measured time.
    Log::SetConsoleLevel(LogLevel::Warning);
    Game game;
    Monster& m = game.GetScene().CreateObject("m").AddComponent<Monster>(
        Species(CharacterId::Gary, MonsterType::GREEN));
    StatusEffect effects[6] = {Effect("Attack Up", -1),    Effect("Defence Down", -1),
                               Effect("Shield", -1),       Effect("Poison", -1),
                               Effect("Regeneration", -1), Effect("CritUp", -1)};
    effects[0].AttackModifier = 1.3f;
    effects[1].DefenceModifier = 0.7f;
    // Close to the largest 32-bit signed value, 2147483647, so small hits would need a very long
    // run to use it up.
    effects[2].DamageBlock = 2000000000;
    effects[3].HealthChange = -0.05f;
    effects[4].HealthChange = 0.05f;
    effects[5].CriticalHitModifier = 2.5f;
    for (const StatusEffect& e : effects) game.GetScene().Routines().Start(m.AddStatusEffect(e));
    std::string last;
    // The callback writes to last by reference. Since last is declared first, it is destroyed
    // after the subscription.
    Subscription log =
        Monster::BattleLogLine.Subscribe([&](const std::string& line) { last = line; });
    for (auto _ : state) {
        m.ProcessStatusEffects();
        benchmark::DoNotOptimize(last.data());
    }
    // Read after the loop: a value other than 6 shows that the set of effects did not stay as it
    // was built.
    state.counters["effects"] = static_cast<double>(m.StatusEffects().size());
}
BENCHMARK(BM_ProcessStatusEffects);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
