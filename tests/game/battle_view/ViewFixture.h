#pragma once
// A running game for the battle's presentation: frames at a fixed step and a helper that runs
// a routine on a throwaway owner.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/game/Game.h"

namespace klonky {

class ViewTest : public ::testing::Test {
  protected:
    static constexpr float DT = 1.0f / 60.0f;
    ViewTest() { Log::SetConsoleLevel(LogLevel::Error); }

    Scene& scene() { return game.GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Step(DT);
    }
    struct Owner : Behaviour<Owner> {};
    RoutineHandle Run(Routine routine) {
        if (!owner) owner = &scene().CreateObject("owner").AddComponent<Owner>();
        return owner->StartRoutine(std::move(routine));
    }
    bool Running(RoutineHandle h) { return scene().Routines().IsRunning(h); }
    // Frames until the routine ends; how many it took.
    int FramesUntilDone(RoutineHandle h, int limit = 2000) {
        int n = 0;
        while (Running(h) && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    Game game;
    Owner* owner = nullptr;
};

}  // namespace klonky
