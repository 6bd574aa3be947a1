#pragma once
// The game in a resizable portrait window: SDL events become InputEvents (in output pixels,
// HiDPI included), focus and minimising pause the game, and frames run at 60 a second, by
// vsync where the driver keeps it, by our own pacing where it does not.
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/platform/FrontEnd.h"

struct SDL_Window;

namespace klonky {

class Renderer;
class SdlInput;

class SdlWindowFrontEnd : public FrontEnd {
  public:
    struct Settings {
        glm::ivec2 size{540, 960};
        // Given: every frame steps the game by this (scripts, replays); else real time.
        std::optional<float> fixedDeltaTime;
    };
    static constexpr int TARGET_FPS = 60;
    // Longest step real time may make, so a stall (a dragged window) is not a leap.
    static constexpr float MAX_DELTA_TIME = 0.1f;

    // Throws std::runtime_error when no window can be opened.
    SdlWindowFrontEnd(Game& game, Settings settings);
    ~SdlWindowFrontEnd() override;

    Presentation& GetPresentation() override { return *presentation; }
    AudioDevice& Audio() override { return *audio; }
    void StepFrame() override;
    void Run(long frames) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

  private:
    using Clock = std::chrono::steady_clock;
    void PollEvents();
    void ToggleFullscreen();
    void Pace();

    Game& game;
    Settings settings;
    Clock::time_point opened;
    SDL_Window* window = nullptr;
    // SDL's accelerated renderer, or our rasterizer through the window surface where the GL
    // would be a software driver.
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Presentation> presentation;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<SdlInput> input;
    bool minimised = false;
    bool focused = true;
    // We trust vsync only while it shows that it holds frames to 60 a second.
    enum class Pacing { Probing, VSync, Own };
    Pacing pacing = Pacing::Own;
    int probeFrames = 0;
    Clock::time_point probeStart;
    Clock::time_point lastFrame;
    Clock::time_point nextDeadline;
    long framesShown = 0;
    Clock::time_point firstShown;
    Clock::time_point lastShown;
};

}  // namespace klonky
