#pragma once
// Frames with no window: a fixed time step, drawing with the software rasterizer when pictures
// are wanted (screenshots) or into the null renderer when not, and silent audio.
#include <memory>

#include "engine/platform/FrontEnd.h"

namespace klonky {

class NullAudio;
class ReplayPlayer;

class HeadlessFrontEnd : public FrontEnd {
  public:
    struct Settings {
        glm::ivec2 size{540, 960};
        bool software = false;  // draw real pixels (needed for screenshots)
        float deltaTime = 1.0f / 60.0f;
        // Frames, inputs, pauses and the clock come from this replay; its end asks to quit.
        ReplayPlayer* replay = nullptr;
    };
    HeadlessFrontEnd(Game& game, Settings settings);
    ~HeadlessFrontEnd() override;

    Presentation& GetPresentation() override { return *presentation; }
    AudioDevice& Audio() override;
    void StepFrame() override;
    void Run(long frames) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    Renderer& GetRenderer() { return *renderer; }
    long FramesDrawn() const { return framesDrawn; }

  private:
    Game& game;
    Settings settings;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Presentation> presentation;
    std::unique_ptr<NullAudio> audio;
    long framesDrawn = 0;
};

}  // namespace klonky
