// The results screen after a won round, headless at 540 x 960: how many heap allocations each
// frame makes once the sequence has started (counted by replacing the global operator new in
// this program), and what a frame costs. Only the frames where a step pays something allocate
// (its label's text, the store's write, the bar's routine); the frames between (the pauses,
// the filling bars) allocate nothing, drawing included.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/campaign/Tournaments.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/results/EndBattleScreen.h"
#include "game/services/KrConsentForm.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/MenuManager.h"
#include "tests/CountingAllocator.h"

namespace klonky {
namespace {

const GameContent& Loaded() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

struct ResultsOnScreen {
    explicit ResultsOnScreen(bool pixels)
        : frontEnd(game, HeadlessFrontEnd::Settings{{540, 960}, pixels, 1.0f / 60.0f}),
          ui(&frontEnd.GetPresentation()) {
        handles = BuildGameScene(game, Loaded());
        world = std::make_unique<WorldPass>(frontEnd.GetPresentation(), game.GetScene());
        monster = handles.catalogue->AllMonsters().front();
        monster->SetUnlocked(true);
        SaveData::SetEggsHatched(1);
        KrConsentForm::SetHasPickedConsent(true);
        TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::VICTORY);
        frontEnd.StepFrame();
    }
    EndBattleScreen& Results() { return *handles.menuManager->endBattleScreen; }
    // The first round of the first tournament won again: every step of the sequence runs.
    void Show() {
        Tournament& t = *handles.tournaments->TournamentList.front();
        t.SetProgress(0);
        handles.menuManager->ShowEndBattleScreen(TournamentResult{monster, false, &t, 0});
        // The switch and the sequence's first step.
        for (int i = 0; i < 3; ++i) frontEnd.StepFrame();
    }
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles handles;
    std::unique_ptr<WorldPass> world;
    Monster* monster = nullptr;
};

void Sequence(benchmark::State& state, bool pixels) {
    Log::SetConsoleLevel(LogLevel::Error);
    Random::SeedAll(3);
    ResultsOnScreen results(pixels);
    long frames = 0, allocated = 0, allocatingFrames = 0, worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!results.Results().Running()) results.Show();
        state.ResumeTiming();
        const long before = test::Allocations();
        results.frontEnd.StepFrame();
        const long made = test::Allocations() - before;
        ++frames;
        allocated += made;
        allocatingFrames += made > 0;
        worst = std::max(worst, made);
    }
    state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["allocating frames"] = static_cast<double>(allocatingFrames);
    state.counters["worst frame"] = static_cast<double>(worst);
}

void ResultsFrameNull(benchmark::State& state) {
    Sequence(state, false);
}
BENCHMARK(ResultsFrameNull)->Unit(benchmark::kMicrosecond)->Iterations(600);

void ResultsFrameSoftware(benchmark::State& state) {
    Sequence(state, true);
}
BENCHMARK(ResultsFrameSoftware)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
