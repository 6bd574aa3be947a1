// The map screen of a hatched player: a frame of the 3D city map with its flags, the title with
// the round portraits, the buttons and the bars, drawn headless at 540 x 960 with the software
// rasterizer and with the null backend, the map gliding between flags as it is dragged.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/campaign/MapRenderer.h"
#include "game/campaign/MapScreen.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

struct MapOnScreen {
    explicit MapOnScreen(bool pixels)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}),
          ui(&frontEnd.GetPresentation()) {
        handles = BuildGameScene(game, Loaded());
        world = std::make_unique<WorldPass>(frontEnd.GetPresentation(), game.GetScene());
        handles.catalogue->AllMonsters().front()->SetUnlocked(true);
        SaveData::SetEggsHatched(1);
        frontEnd.StepFrame();
        handles.menuManager->ShowMapScreen();
        for (int i = 0; i < 30; ++i) frontEnd.StepFrame();
    }
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles handles;
    std::unique_ptr<WorldPass> world;
};

void Frame(benchmark::State& state, bool pixels) {
    Log::SetConsoleLevel(LogLevel::Error);
    MapOnScreen map(pixels);
    MapScreen& screen = *map.handles.menuManager->mapScreen;
    int frame = 0;
    for (auto _ : state) {
        // A drag to and fro every few frames keeps the map moving, so each frame is drawn anew.
        const int step = frame++ % 120;
        if (step < 60)
            screen.OnDrag({540.0f - 4.0f * static_cast<float>(step), 900.0f});
        else if (step == 60)
            screen.EndDrag();
        map.frontEnd.StepFrame();
    }
    state.counters["flags"] = static_cast<double>(screen.mapRenderer->Flags().size());
}

void MapFrameSoftware(benchmark::State& state) {
    Frame(state, true);
}
BENCHMARK(MapFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

void MapFrameNull(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(MapFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
