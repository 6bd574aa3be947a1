// The showcase stage drawn by the software backend, as the headless screenshots draw it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/game/Game.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/world/WorldPass.h"
#include "game/art/ShowcaseStage.h"

namespace klonky {
namespace {

TEST(Showcase, DrawsAColourfulCityWithEveryColourType) {
    Game game;
    auto renderer = SdlRenderer::Offscreen({540, 960});
    ASSERT_TRUE(renderer);
    Presentation presentation(*renderer);
    WorldPass pass(presentation, game.GetScene());
    BuildShowcaseStage(game.GetScene());
    for (int i = 0; i < 30; ++i) {
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame(Color::Rgb(0x000000));
    }
    EXPECT_GT(pass.DrawnCount(), 25u);
    if (const char* out = std::getenv("KLONKY_SHOWCASE_PNG")) renderer->SaveScreenshot(out);

    std::vector<uint32_t> pixels = renderer->ReadPixels();
    ASSERT_EQ(pixels.size(), 540u * 960u);
    // Nothing left at the clear colour: the sky and the ground cover the frame.
    size_t black = 0;
    std::set<uint32_t> colours;
    for (uint32_t p : pixels) {
        if ((p >> 8) == 0) ++black;
        colours.insert(p >> 12);  // 4 bits a channel: distinct hues, not noise
    }
    EXPECT_EQ(black, 0u);
    EXPECT_GT(colours.size(), 300u);
}

}  // namespace
}  // namespace klonky
