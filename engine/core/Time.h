#pragma once
// Frame time, as the game loop sets it each frame. Fixed-step in headless runs.
#include <cstdint>

namespace klonky {

struct TimeState {
    float deltaTime = 0.0f;
    double elapsed = 0.0;
    uint64_t frameCount = 0;
};

class Time {
  public:
    static float DeltaTime() { return state.deltaTime; }
    // Seconds of frame time since the game started (double, so long sessions stay exact).
    static double Elapsed() { return state.elapsed; }
    static uint64_t FrameCount() { return state.frameCount; }

    // Called by the game loop only.
    static void BeginFrame(float deltaTime) {
        state.deltaTime = deltaTime;
        state.elapsed += deltaTime;
        ++state.frameCount;
    }
    static void Reset() { state = TimeState{}; }

  private:
    static inline TimeState state;
};

}  // namespace klonky
