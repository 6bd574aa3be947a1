// A typical world frame (a stage of 20 blocks, two monsters, 200 particles) drawn by our
// software rasterizer, by SDL's software renderer (for comparison) and by the null backend;
// a battle frame (that stage under a battle HUD); and start-up of the headless front-end to
// its first software frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/art/ShowcaseStage.h"

namespace klonky {
namespace {

// Shared by the world and battle runners, so that their results differ by the HUD and not by the
// stage.
constexpr ShowcaseOptions BATTLE_STAGE{20, 2, 200, false, false};

// Measures simulation and drawing together for whichever renderer the caller passes in; the
// renderer must outlive the call. The pass is never told to draw here: constructing it on the
// presentation is what ties the scene to RenderFrame, so it has to stay alive through the loop.
void RunFrames(benchmark::State& state, Renderer& renderer) {
    Game game;
    Presentation presentation(renderer);
    WorldPass pass(presentation, game.GetScene());
    BuildShowcaseStage(game.GetScene(), BATTLE_STAGE);
    // Let the particles fill up first.
    for (int i = 0; i < 90; ++i) game.Step(1.0f / 60.0f);
    for (auto _ : state) {
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame({});
    }
    // Read once after the loop, so it describes the end of the run and is not an average over the
    // frames.
    state.counters["shapes"] = static_cast<double>(pass.DrawnCount());
}

void WorldFrameSoftware(benchmark::State& state) {
    SoftwareRenderer renderer({540, 960});
    RunFrames(state, renderer);
}
BENCHMARK(WorldFrameSoftware)->Unit(benchmark::kMillisecond);

void WorldFrameSdlSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::Offscreen({540, 960});
    RunFrames(state, *renderer);
}
BENCHMARK(WorldFrameSdlSoftware)->Unit(benchmark::kMillisecond);

// With no pixels to fill, what remains is the cost of stepping the game and preparing the frame.
void WorldFrameNull(benchmark::State& state) {
    NullRenderer renderer({540, 960});
    RunFrames(state, renderer);
    // The counts belong to the renderer, so they can still be read after RunFrames has destroyed
    // its game and presentation.
    state.counters["triangles"] = static_cast<double>(renderer.GetCounts().triangles);
}
BENCHMARK(WorldFrameNull)->Unit(benchmark::kMillisecond);

// A battle HUD over the stage: two name plates with HP bars, the message box and four move
// buttons; the HP readouts change every frame, as they do while damage ticks down.
struct BattleHud {
    // Both lists gain one entry per side in the same pass of the constructor loop, so an index
    // means the same plate in each. The pointers refer to components of scene objects, so the
    // scene must outlive any call to Tick.
    std::vector<Label*> hpLabels;
    std::vector<Image*> hpFills;

    // Positions are in canvas units, not in pixels of the 540 x 960 target: the lowest buttons end
    // at 1750 + 130 = 1880.
    explicit BattleHud(Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // A null parent puts the panel directly on the canvas. The object is returned so that
        // callers can hang labels and bars on it.
        auto panel = [&](glm::vec2 at, glm::vec2 size, float radius, Color color,
                         GameObject* parent) -> GameObject& {
            GameObject& o = scene.CreateObject("Panel", parent ? parent : &canvas);
            o.AddComponent<RectTransform>().Place({0, 0}, at, size, {0, 0});
            Image& image = o.AddComponent<Image>(color, radius);
            image.SetShadow(Color{0, 0, 0, 70}, {0, 6});
            image.SetOutline(Color::Rgb(0x2b2d42), 4);
            return o;
        };
        auto label = [&](GameObject& parent, glm::vec2 at, glm::vec2 size, const std::string& text,
                         float font) -> Label& {
            GameObject& o = scene.CreateObject("Label", &parent);
            o.AddComponent<RectTransform>().Place({0, 0}, at, size, {0, 0});
            return o.AddComponent<Label>(text, font, Color::Rgb(0x2b2d42));
        };
        const glm::vec2 plates[2] = {{40, 80}, {520, 1180}};
        for (int side = 0; side < 2; ++side) {
            GameObject& plate = panel(plates[side], {520, 170}, 28, Color::Rgb(0xffffff), nullptr);
            label(plate, {24, 14}, {470, 56},
                  side == 0 ? "<b>Sparkfin</b>  Lv 12" : "<b>Blobby</b>  Lv 11", 44);
            GameObject& bar = scene.CreateObject("Bar", &plate);
            bar.AddComponent<RectTransform>().Place({0, 0}, {24, 82}, {470, 30}, {0, 0});
            bar.AddComponent<Image>(Color::Rgb(0x3a3d55), 15.0f);
            GameObject& fill = scene.CreateObject("Fill", &bar);
            // The fill covers the whole bar and keeps its size; the HP level is shown by its fill
            // amount alone.
            fill.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {470, 30}, {0, 0});
            Image& fillImage = fill.AddComponent<Image>(Color::Rgb(0x37d67a), 15.0f);
            fillImage.SetGradientBottom(Color::Rgb(0x1f9e55));
            fillImage.SetFillMethod(Image::FillMethod::Horizontal);
            hpFills.push_back(&fillImage);
            hpLabels.push_back(&label(plate, {24, 116}, {470, 44}, "HP 100/100", 36));
        }
        GameObject& box = panel({40, 1420}, {1000, 150}, 30, Color::Rgb(0xfdf6e3), nullptr);
        label(box, {30, 20}, {940, 110},
              "What will <b>Blobby</b> do? <color=\"orange\">Tackle</color> is super effective!",
              40);
        const char* moves[4] = {"Tackle", "Bubble", "Growl", "Splash"};
        for (int i = 0; i < 4; ++i) {
            // Lays the moves out in two columns and two rows: for i = 3 the column and row are
            // both 1, which gives (550, 1750). The column step of 510 leaves a gap of 20 beside a
            // button 490 wide.
            GameObject& button = panel({40.0f + static_cast<float>(i % 2) * 510.0f,
                                        1600.0f + static_cast<float>(i / 2) * 150.0f},
                                       {490, 130}, 26, Color::Rgb(0x4d8ef7), nullptr);
            // The panel helper has already added the Image, so the result is used without a null
            // check.
            button.GetComponent<Image>()->SetGradientBottom(Color::Rgb(0x2f6fd8));
            button.AddComponent<Button>();
            label(button, {20, 16}, {450, 98},
                  std::string("<b>") + moves[i] + "</b>  <color=\"grey\">PP 20/20</color>", 42);
        }
    }

    // HP runs down from 100 to 1 and then wraps, never showing 0. The offset of 37 keeps the sides
    // apart: frame 1 gives 99 and 62, frame 100 gives 100 and 63. The frame must not be negative,
    // or the remainder could push HP above 100.
    void Tick(int frame) {
        for (size_t side = 0; side < hpLabels.size(); ++side) {
            int hp = 100 - (frame + static_cast<int>(side) * 37) % 100;
            hpLabels[side]->SetText("HP " + std::to_string(hp) + "/100");
            hpFills[side]->SetFillAmount(static_cast<float>(hp) / 100.0f);
        }
    }
};

// Follows the same steps as RunFrames, with a UiSystem on the presentation and a HUD in the same
// scene.
void RunBattleFrames(benchmark::State& state, Renderer& renderer) {
    Game game;
    Presentation presentation(renderer);
    WorldPass pass(presentation, game.GetScene());
    UiSystem ui(&presentation);
    BuildShowcaseStage(game.GetScene(), BATTLE_STAGE);
    BattleHud hud(game.GetScene());
    // Steps 1.5 seconds of game time without drawing. The particles are then in place, but
    // whatever the renderer prepares on its first frame falls inside the measured loop.
    for (int i = 0; i < 90; ++i) game.Step(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // The HUD changes before the step and the drawing, so each measured frame has to show new
        // texts and bar lengths.
        hud.Tick(++frame);
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame({});
    }
}

void BattleFrameSoftware(benchmark::State& state) {
    SoftwareRenderer renderer({540, 960});
    RunBattleFrames(state, renderer);
}
BENCHMARK(BattleFrameSoftware)->Unit(benchmark::kMillisecond);

void BattleFrameSdlSoftware(benchmark::State& state) {
    auto renderer = SdlRenderer::Offscreen({540, 960});
    RunBattleFrames(state, *renderer);
}
BENCHMARK(BattleFrameSdlSoftware)->Unit(benchmark::kMillisecond);

void BattleFrameNull(benchmark::State& state) {
    NullRenderer renderer({540, 960});
    RunBattleFrames(state, renderer);
}
BENCHMARK(BattleFrameNull)->Unit(benchmark::kMillisecond);

// Everything is built inside the loop, so each iteration is a cold start of these objects and also
// pays for destroying them.
void HeadlessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        HeadlessFrontEnd front(game, {{540, 960}, true, 1.0f / 60.0f});
        WorldPass pass(front.GetPresentation(), game.GetScene());
        // Uses the default stage options instead of BATTLE_STAGE, so this time should not be set
        // against the frame benchmarks above.
        BuildShowcaseStage(game.GetScene());
        front.StepFrame();
        benchmark::DoNotOptimize(pass.DrawnCount());
    }
}
BENCHMARK(HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
