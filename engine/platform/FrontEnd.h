#pragma once
// Platform front-ends: what drives frames around the game. A window (SDL, real time, vsync)
// or headless (fixed step; the software rasterizer for screenshots, or no drawing at all). Each
// frame: input to the Presentation, Game::Step, the draw passes, present.
#include <filesystem>

#include "engine/render/Presentation.h"

namespace klonky {

class AudioDevice;
class Game;
class ReplayRecorder;

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    virtual Presentation& GetPresentation() = 0;
    virtual AudioDevice& Audio() = 0;
    // One whole frame: input, one game step, drawing.
    virtual void StepFrame() = 0;
    // Frames until the game asks to quit, or `frames` of them when frames >= 0.
    virtual void Run(long frames) = 0;
    // The last frame as PNG; false when this front-end draws nothing or the file fails.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

    // Every stepped frame's time step and inputs go to `recorder` from now on (none: stop).
    void Record(ReplayRecorder* to) { recorder = to; }

    // Behind the world and the UI, seen only where nothing draws (letter-box bars).
    static constexpr Color CLEAR_COLOR = Color::Rgb(0x1d2440);

  protected:
    ReplayRecorder* recorder = nullptr;
};

}  // namespace klonky
