#pragma once
// A running game with an in-memory store, the XP table in place, and helpers that make species
// and live monster instances (their Awake has run, as in a battle).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"

namespace klonky {

class MonsterTest : public ::testing::Test {
  public:
    static std::shared_ptr<MonsterBreed> Species(CharacterId id = CharacterId::Barney,
                                                 MonsterType type = MonsterType::RED) {
        auto s = std::make_shared<MonsterBreed>();
        s->Id = id;
        s->Type = type;
        return s;
    }

  protected:
    static constexpr float DT = 1.0f / 60.0f;

    MonsterTest() {
        // Every instance announces its model; the tests read what they need from captures.
        Log::SetConsoleLevel(LogLevel::Warning);
        auto& data = scene().CreateObject("SaveData").AddComponent<SaveData>();
        // Level L -> L + 1 costs 100 * L, so the sums are easy to check by hand.
        for (int level = 0; level < 100; ++level)
            data.XPPerLevel.push_back(100 * std::max(level - 1, 1));
    }

    Store& store() { return game.GetStore(); }
    Scene& scene() { return game.GetScene(); }

    // A live instance: its object is active, so Awake has loaded the meter and set the health.
    Monster& Spawn(std::shared_ptr<const MonsterBreed> species) {
        return scene()
            .CreateObject(std::string(CharacterIdName(species->Id)))
            .AddComponent<Monster>(species);
    }
    Monster& Spawn(CharacterId id = CharacterId::Barney, MonsterType type = MonsterType::RED) {
        return Spawn(Species(id, type));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(DT);
    }

    // Runs a routine on a throwaway owner until it ends (or `maxFrames` pass).
    void RunToEnd(Routine routine, int maxFrames = 1000) {
        struct Owner : Behaviour<Owner> {};
        auto& owner = scene().CreateObject("routine owner").AddComponent<Owner>();
        RoutineHandle handle = owner.StartRoutine(std::move(routine));
        for (int i = 0; i < maxFrames && scene().Routines().IsRunning(handle); ++i) Frames(1);
        ASSERT_FALSE(scene().Routines().IsRunning(handle)) << "routine did not finish";
    }

    Game game;
};

}  // namespace klonky
