#include "engine/game/Game.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace klonky {
namespace {
Game* currentGame = nullptr;
// How long quitting goes on trying to save after a failure (a disk that was full for a moment).
constexpr std::chrono::milliseconds QUIT_SAVE_BUDGET{2000};
}  // namespace

Game::Game(std::unique_ptr<StoreBackend> backend)
    : store(std::make_unique<Store>(std::move(backend))), scene(std::make_unique<Scene>()) {
    Time::Reset();
    currentGame = this;
}

Game::~Game() {
    Quit();
    if (currentGame == this) currentGame = nullptr;
}

Game* Game::Current() {
    return currentGame;
}

void Game::Step(float deltaTime) {
    if (quit) return;
    if (Time::FrameCount() == 0) firstStep = std::chrono::steady_clock::now();
    Time::BeginFrame(deltaTime);
    scene->Step();
    FrameEnded.Invoke();
    store->EndFrame();
}

void Game::SetPaused(bool value) {
    if (quit || paused == value) return;
    PauseChanging.Invoke(value);
    paused = value;
    scene->BroadcastApplicationPause(value);
    if (paused) {
        store->Save();
    } else {
        store->EndFrame();
    }
}

void Game::Quit() {
    if (quit) return;
    Quitting.Invoke();
    quit = true;
    // How the game's clock kept pace with the real one: a window that runs slow or fast
    // shows here, whatever its frame rate says. The clock is read here rather than after
    // every frame, which a simulation stepping a million frames a second would feel.
    if (Time::FrameCount() > 0) {
        double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - firstStep).count();
        Log::Info(fmt::format("frames {}, game time {:.2f} s, wall time {:.2f} s",
                              Time::FrameCount(), Time::Elapsed(), wall));
    }
    scene->Clear();
    store->SaveRetrying(QUIT_SAVE_BUDGET);
}

}  // namespace klonky
