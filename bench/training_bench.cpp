// The training game on screen: a training frame (the yard, the monster, the tower with its
// floors flying off, the training HUD) drawn headless at 540 x 960 with the software
// rasterizer and with the null backend, punched from a safe side 7.5 times a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/battle/BattleScreen.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"
#include "game/training/TimberBuildingController.h"

namespace klonky {
namespace {

using Type = TimberBuilding::TimberBuildingType;

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

struct TrainingOnScreen {
    explicit TrainingOnScreen(bool pixels)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}),
          ui(&frontEnd.GetPresentation()) {
        handles = BuildGameScene(game, Loaded());
        world = std::make_unique<WorldPass>(frontEnd.GetPresentation(), game.GetScene());
        frontEnd.StepFrame();
        Monster& monster = *handles.catalogue->AllMonsters().front();
        handles.menuManager->StartRoutine(handles.menuManager->ShowBattleScreenTraining(monster));
    }
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles handles;
    std::unique_ptr<WorldPass> world;
};

// The side whose punch the obstacles allow.
bool SafeRight(const TimberBuildingController& tower) {
    const auto& floors = tower.ActiveBuildings();
    return floors[0]->Type == Type::LeftObstacle || floors[1]->Type == Type::LeftObstacle;
}

void RunTraining(benchmark::State& state, bool pixels) {
    Log::SetConsoleLevel(LogLevel::Error);
    Random::SeedAll(3);
    TrainingOnScreen training(pixels);
    for (int i = 0; i < 120; ++i) training.frontEnd.StepFrame();
    BattleScreen& screen = *training.handles.battleScreen;
    long frames = 0;
    for (auto _ : state) {
        // A quick player's pace, fast enough that the bar never runs out: every punch gives
        // back more than the frames between drain.
        if (frames % 8 == 0)
            if (auto* tower = dynamic_cast<TimberBuildingController*>(screen.TrainingController()))
                screen.TrainingHit(SafeRight(*tower));
        training.frontEnd.StepFrame();
        ++frames;
    }
    if (screen.MyMonster() && screen.MyMonster()->CurrentHealth() <= 0)
        state.SkipWithError("the monster was squashed during the run");
    state.counters["shapes"] = static_cast<double>(training.world->DrawnCount());
}

void TrainingFrameSoftware(benchmark::State& state) {
    RunTraining(state, true);
}
BENCHMARK(TrainingFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(1200);

void TrainingFrameNull(benchmark::State& state) {
    RunTraining(state, false);
}
BENCHMARK(TrainingFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
