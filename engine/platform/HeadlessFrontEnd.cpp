/*
 * Drives the game frame by frame with a fixed step and no window. Run repeats StepFrame until the
 * count is reached or the game quits; a frame takes its time step and inputs from the replay when
 * there is one, passes them to the recorder if one is set, then steps the game, the audio and the
 * drawing.
 */
#include "engine/platform/HeadlessFrontEnd.h"

#include "engine/audio/NullAudio.h"
#include "engine/game/Game.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Replay.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"

namespace klonky {

HeadlessFrontEnd::HeadlessFrontEnd(Game& g, Settings s) : game(g), settings(s) {
    if (settings.software)
        renderer = std::make_unique<SoftwareRenderer>(settings.size);
    else
        renderer = std::make_unique<NullRenderer>(settings.size);
    presentation = std::make_unique<Presentation>(*renderer);
    audio = std::make_unique<NullAudio>();
}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

AudioDevice& HeadlessFrontEnd::Audio() {
    return *audio;
}

void HeadlessFrontEnd::StepFrame() {
    if (QuitSignals::Received()) game.RequestQuit();
    float dt = settings.deltaTime;
    // Next overwrites dt and queues the recorded events; at the replay's end no frame is recorded,
    // stepped or drawn.
    if (settings.replay && !settings.replay->Next(game, presentation->Input(), dt)) {
        game.RequestQuit();
        return;
    }
    if (recorder) recorder->Frame(dt, presentation->Input().Events());
    presentation->DispatchInput();
    game.Step(dt);
    audio->Update(dt);
    presentation->RenderFrame(CLEAR_COLOR);
    ++framesDrawn;
}

void HeadlessFrontEnd::Run(long frames) {
    // A negative count means no limit, and 0 steps nothing.
    for (long i = 0; (frames < 0 || i < frames) && !game.QuitRequested() && !game.HasQuit(); ++i)
        StepFrame();
}

bool HeadlessFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    // A screenshot before any frame shows the scene as it stands, without stepping it.
    if (framesDrawn == 0) presentation->RenderFrame(CLEAR_COLOR);
    return renderer->SaveScreenshot(file);
}

}  // namespace klonky
