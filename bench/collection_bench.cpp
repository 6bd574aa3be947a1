// The collection screen with every species owned: a frame of the browsing grid (all tiles
// with their portraits, the bars, the background) drawn headless at 540 x 960 with the
// software rasterizer and with the null backend, and opening the screen (the grid rebuilt).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

struct CollectionOnScreen {
    explicit CollectionOnScreen(bool pixels, bool open = true)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}),
          ui(&frontEnd.GetPresentation()) {
        handles = BuildGameScene(game, Loaded());
        world = std::make_unique<WorldPass>(frontEnd.GetPresentation(), game.GetScene());
        for (Monster* species : handles.catalogue->AllMonsters()) species->SetUnlocked(true);
        TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::TYPE_INFO);
        frontEnd.StepFrame();
        if (open) Open();
    }
    void Open() {
        handles.menuManager->ShowCharacterSelectScreen(nullptr, 0);
        frontEnd.StepFrame();
    }
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles handles;
    std::unique_ptr<WorldPass> world;
};

void Frame(benchmark::State& state, bool pixels) {
    Log::SetConsoleLevel(LogLevel::Error);
    CollectionOnScreen collection(pixels);
    for (int i = 0; i < 30; ++i) collection.frontEnd.StepFrame();
    // The grid scrolls a little every frame, so each frame is drawn anew.
    ScrollView* grid = collection.game.GetScene()
                           .Find("Collection/CharacterSelectScreen/grid")
                           ->GetComponent<ScrollView>();
    int frame = 0;
    for (auto _ : state) {
        grid->SetScrollOffset(static_cast<float>(frame++ % 200) * 4.0f);
        collection.frontEnd.StepFrame();
    }
    state.counters["tiles"] =
        static_cast<double>(collection.handles.characterSelectScreen->Tiles().size());
}

void CollectionFrameSoftware(benchmark::State& state) {
    Frame(state, true);
}
BENCHMARK(CollectionFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

void CollectionFrameNull(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(CollectionFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Opening the screen again: the grid rebuilt, every tile made and bound, and the first frame
// with it drawn; the portraits are drawn once in the life of the scene, before this.
void CollectionOpen(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    CollectionOnScreen collection(true);
    CharacterSelectScreen& select = *collection.handles.characterSelectScreen;
    for (auto _ : state) {
        select.FillMonsterScroll();
        collection.frontEnd.StepFrame();
    }
}
BENCHMARK(CollectionOpen)->Unit(benchmark::kMillisecond)->Iterations(100);

// The first opening in a scene, portraits included.
void CollectionFirstOpen(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    for (auto _ : state) {
        state.PauseTiming();
        auto collection = std::make_unique<CollectionOnScreen>(true, false);
        state.ResumeTiming();
        collection->Open();
        state.PauseTiming();
        collection.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(CollectionFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
