#pragma once
// The frame loop's owner: the scene and the store, stepped one frame at a time. Platform
// front-ends (window, headless driver) call Step each frame and deliver pause and quit.
#include <chrono>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"

namespace klonky {

class Game {
  public:
    explicit Game(std::unique_ptr<StoreBackend> backend = std::make_unique<MemoryBackend>());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    static Game* Current();

    Scene& GetScene() { return *scene; }
    Store& GetStore() { return *store; }

    // One frame: time, the scene's hooks and routines, then the frame's store changes.
    void Step(float deltaTime);
    // Tells every component; going to the background waits until the save is on disk.
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // Ends the game: every object is destroyed and the save waited for, retried for a moment
    // when it fails (GetStore().SavingState() then says what stayed unsaved). Safe to call twice.
    void Quit();
    // The game asks to close (a quit button); the front-end ends the loop.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    bool HasQuit() const { return quit; }

    // Raised after each frame's hooks, before the store's batch is handed over.
    Event<> FrameEnded;
    // Raised as the game goes to or comes back from the background, before anything hears it,
    // and as it quits, before anything is destroyed (a replay records both moments).
    Event<bool> PauseChanging;
    Event<> Quitting;

  private:
    std::unique_ptr<Store> store;
    std::unique_ptr<Scene> scene;
    bool paused = false;
    bool quitRequested = false;
    bool quit = false;
    std::chrono::steady_clock::time_point firstStep;
};

}  // namespace klonky
