// UI frame cost: layout and drawing of a screen of 500 widgets (100 cards of a rounded
// panel, a button, an icon and two rich-text labels) into our software renderer at 540 x 960,
// with every label changing each frame and with none changing; SDL's software renderer on the
// same screen for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/NumberFormat.h"
#include "engine/game/Game.h"
#include "engine/render/Presentation.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace klonky {
namespace {

struct Screen {
    Game game;
    std::unique_ptr<Renderer> renderer;
    Presentation presentation{*renderer};
    UiSystem ui{&presentation};
    std::vector<Label*> amounts;

    explicit Screen(std::unique_ptr<Renderer> backend =
                        std::make_unique<SoftwareRenderer>(glm::ivec2{540, 960}))
        : renderer(std::move(backend)) {
        Scene& scene = game.GetScene();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 100; ++i) {
            float x = 12.0f + static_cast<float>(i % 5) * 213.0f,
                  y = 12.0f + static_cast<float>(i / 5) * 95.0f;
            GameObject& card = scene.CreateObject("Card", &canvas);
            card.AddComponent<RectTransform>().Place({0, 0}, {x, y}, {205, 88}, {0, 0});
            card.AddComponent<Image>(Color::Rgb(0xFFFFFF), 18.0f)
                .SetShadow(Color{0, 0, 0, 60}, {0, 4});
            card.AddComponent<Button>();
            GameObject& icon = scene.CreateObject("Icon", &card);
            icon.AddComponent<RectTransform>().Place({0, 0}, {8, 8}, {30, 30}, {0, 0});
            icon.AddComponent<Image>(Color::Rgb(0x37D67A), 15.0f);
            GameObject& name = scene.CreateObject("Name", &card);
            name.AddComponent<RectTransform>().Place({0, 0}, {44, 4}, {156, 40}, {0, 0});
            name.AddComponent<Label>(
                "<b>Card " + std::to_string(i) + "</b> <color=\"blue\">Lv</color>", 26.0f,
                Color::Rgb(0x2B2D42));
            GameObject& amount = scene.CreateObject("Amount", &card);
            amount.AddComponent<RectTransform>().Place({0, 0}, {8, 46}, {190, 38}, {0, 0});
            amounts.push_back(&amount.AddComponent<Label>("<sprite=0> " + FormatN0(1000 + i), 26.0f,
                                                          Color::Rgb(0xFF8A00)));
        }
        for (int i = 0; i < 3; ++i) presentation.RenderFrame({});  // glyphs into the atlas
    }
};

void LabelsChanging(benchmark::State& state, Screen& screen) {
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < screen.amounts.size(); ++i)
            screen.amounts[i]->SetText("<sprite=0> " +
                                       FormatN0(static_cast<int64_t>(frame * 7 + i)));
        screen.presentation.RenderFrame({});
    }
}

void BM_Ui500Widgets_LabelsChanging(benchmark::State& state) {
    Screen screen;
    LabelsChanging(state, screen);
}
BENCHMARK(BM_Ui500Widgets_LabelsChanging)->Unit(benchmark::kMillisecond);

void BM_Ui500Widgets_Unchanged(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.presentation.RenderFrame({});
}
BENCHMARK(BM_Ui500Widgets_Unchanged)->Unit(benchmark::kMillisecond);

// Nothing changes, but the clear colour flips each frame so every frame is drawn: what the
// raster costs when the renderer cannot keep the last picture.
void BM_Ui500Widgets_Unchanged_Redrawn(benchmark::State& state) {
    Screen screen;
    uint8_t flip = 0;
    for (auto _ : state) screen.presentation.RenderFrame(Color{flip ^= 1, 0, 0, 255});
}
BENCHMARK(BM_Ui500Widgets_Unchanged_Redrawn)->Unit(benchmark::kMillisecond);

void BM_Ui500Widgets_LabelsChanging_SdlSoftware(benchmark::State& state) {
    Screen screen(SdlRenderer::Offscreen({540, 960}));
    LabelsChanging(state, screen);
}
BENCHMARK(BM_Ui500Widgets_LabelsChanging_SdlSoftware)->Unit(benchmark::kMillisecond);

void BM_Ui500Widgets_Unchanged_SdlSoftware(benchmark::State& state) {
    Screen screen(SdlRenderer::Offscreen({540, 960}));
    for (auto _ : state) screen.presentation.RenderFrame({});
}
BENCHMARK(BM_Ui500Widgets_Unchanged_SdlSoftware)->Unit(benchmark::kMillisecond);

// The UI's own share: layout and the draw list, no pixels.
void BM_Ui500Widgets_LayoutAndDrawListOnly(benchmark::State& state) {
    Screen screen;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        screen.ui.Draw(list, {540, 960});
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_Ui500Widgets_LayoutAndDrawListOnly)->Unit(benchmark::kMillisecond);

void BM_Ui500Widgets_LayoutAndDrawListOnly_LabelsChanging(benchmark::State& state) {
    Screen screen;
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < screen.amounts.size(); ++i)
            screen.amounts[i]->SetText("<sprite=0> " +
                                       FormatN0(static_cast<int64_t>(frame * 7 + i)));
        list.Clear();
        screen.ui.Draw(list, {540, 960});
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
BENCHMARK(BM_Ui500Widgets_LayoutAndDrawListOnly_LabelsChanging)->Unit(benchmark::kMillisecond);

// The floor: clearing and finishing an empty frame in the software renderer (the clear colour
// flips, or the renderer would keep the last picture and do nothing at all).
void BM_SoftwareRendererEmptyFrame(benchmark::State& state) {
    SoftwareRenderer renderer({540, 960});
    Presentation presentation(renderer);
    uint8_t flip = 0;
    for (auto _ : state) presentation.RenderFrame(Color{flip ^= 1, 0, 0, 255});
}
BENCHMARK(BM_SoftwareRendererEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_SdlSoftwareRendererEmptyFrame(benchmark::State& state) {
    auto renderer = SdlRenderer::Offscreen({540, 960});
    Presentation presentation(*renderer);
    for (auto _ : state) presentation.RenderFrame({});
}
BENCHMARK(BM_SdlSoftwareRendererEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
