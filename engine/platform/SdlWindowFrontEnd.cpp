#include "engine/platform/SdlWindowFrontEnd.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <thread>

#include "engine/audio/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/Replay.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/WindowSurfaceRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace klonky {
namespace {

constexpr std::chrono::nanoseconds FRAME{1'000'000'000 / SdlWindowFrontEnd::TARGET_FPS};
// Frames watched (after the first few, slow with start-up work) to decide whether vsync
// alone holds the rate; the check repeats while we trust it.
constexpr int PROBE_SKIP = 5;
constexpr int PROBE_FRAMES = 30;

}  // namespace

SdlWindowFrontEnd::SdlWindowFrontEnd(Game& g, Settings s)
    : game(g), settings(s), opened(Clock::now()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    window = SDL_CreateWindow("Klonky Battles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.size.x, settings.size.y,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + why);
    }
    SDL_SetWindowMinimumSize(window, 270, 480);
    bool promisesVSync = false;
    if (PreferWindowSurface()) renderer = WindowSurfaceRenderer::ForWindow(window);
    if (!renderer) {
        std::unique_ptr<SdlRenderer> gpu = SdlRenderer::ForWindow(window);
        if (gpu) promisesVSync = gpu->PromisesVSync();
        renderer = std::move(gpu);
    }
    if (!renderer) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    presentation = std::make_unique<Presentation>(*renderer);
    audio = SdlAudio::Open();
    if (!audio) audio = std::make_unique<NullAudio>();
    input = std::make_unique<SdlInput>();
    pacing = promisesVSync ? Pacing::Probing : Pacing::Own;
    lastFrame = nextDeadline = probeStart = Clock::now();
}

SdlWindowFrontEnd::~SdlWindowFrontEnd() {
    if (framesShown > 1) {
        double seconds = std::chrono::duration<double>(lastShown - firstShown).count();
        // Intervals between the first and last frame shown: frames - 1 of them.
        double fps = seconds > 0.0 ? static_cast<double>(framesShown - 1) / seconds : 0.0;
        char line[96];
        std::snprintf(line, sizeof line, "window: %ld frames in %.1f s (%.1f fps)", framesShown,
                      seconds, fps);
        Log::Info(line);
    }
    input.reset();
    audio.reset();
    presentation.reset();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlWindowFrontEnd::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindowFrontEnd::PollEvents() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    glm::vec2 output = renderer->OutputSize();
    glm::vec2 points{std::max(pointsW, 1), std::max(pointsH, 1)};
    input->SetScale(output / points, output);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input->Translate(e, presentation->Input())) continue;
        switch (e.type) {
            case SDL_QUIT:
                game.RequestQuit();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        game.RequestQuit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    game.SetPaused(minimised || !focused);
}

void SdlWindowFrontEnd::StepFrame() {
    PollEvents();
    // A frame's time is the real time since the previous frame began, sleep and vsync wait
    // included: measured from the end of the wait, the game would see only its own work.
    Clock::time_point now = Clock::now();
    float realDt = std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    if (!game.Paused() && !game.QuitRequested()) {
        // A paused game does not step: what it does while away it catches up from its
        // timestamps on resume, and stepping too would count that time twice.
        float dt = settings.fixedDeltaTime.value_or(std::clamp(realDt, 0.001f, MAX_DELTA_TIME));
        if (recorder) recorder->Frame(dt, presentation->Input().Events());
        presentation->DispatchInput();
        game.Step(dt);
        audio->Update(dt);
    } else {
        presentation->Input().Clear();
    }
    if (!minimised) {
        presentation->RenderFrame(CLEAR_COLOR);
        lastShown = Clock::now();
        if (framesShown++ == 0) {
            firstShown = lastShown;
            Log::Info("window: first frame shown " +
                      std::to_string(
                          std::chrono::duration_cast<std::chrono::milliseconds>(firstShown - opened)
                              .count()) +
                      " ms after opening");
        }
    }
    Pace();
}

void SdlWindowFrontEnd::Pace() {
    Clock::time_point now = Clock::now();
    if (game.Paused()) {
        // In the background: a few frames a second are plenty, and spare the machine.
        SDL_WaitEventTimeout(nullptr, 50);
        lastFrame = nextDeadline = Clock::now();  // time away is not a frame's time
        return;
    }
    if (pacing != Pacing::Own) {
        // Watch the unpaced rate: vsync that really waits gives 60 a second; much faster
        // means the driver does not honour it, and we pace ourselves from then on.
        if (++probeFrames == PROBE_SKIP) probeStart = now;
        if (probeFrames == PROBE_SKIP + PROBE_FRAMES) {
            auto average = (now - probeStart) / PROBE_FRAMES;
            bool holds = average > FRAME * 97 / 100;
            if (!holds)
                Log::Info("window: vsync does not hold the frame rate, pacing frames ourselves");
            else if (pacing == Pacing::Probing)
                Log::Info("window: vsync holds the frame rate");
            pacing = holds ? Pacing::VSync : Pacing::Own;
            probeFrames = PROBE_SKIP;
            probeStart = nextDeadline = now;
        }
    }
    if (pacing == Pacing::Own) {
        nextDeadline += FRAME;
        if (nextDeadline > now) {
            std::this_thread::sleep_until(nextDeadline);
        } else if (now - nextDeadline > FRAME) {
            nextDeadline = now;  // far behind (a stall): start afresh rather than rush
        }
    }
}

void SdlWindowFrontEnd::Run(long frames) {
    lastFrame = nextDeadline = Clock::now();
    for (long i = 0; (frames < 0 || i < frames) && !game.QuitRequested() && !game.HasQuit(); ++i)
        StepFrame();
}

bool SdlWindowFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
    return renderer->SaveScreenshot(file);
}

}  // namespace klonky
