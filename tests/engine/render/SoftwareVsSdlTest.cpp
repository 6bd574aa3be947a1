// Our rasterizer against SDL's software renderer on the same DrawLists: the two must agree
// but for the soft edges (SDL snaps vertices to half pixels, we to 1/256), so a headless
// screenshot shows what the window does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/software/SoftwareRenderer.h"

namespace klonky {
namespace {

constexpr glm::ivec2 SIZE{160, 120};

// A white atlas with coverage in alpha: soft-edged blobs and hard bars, like glyphs.
std::vector<uint32_t> GlyphAtlas(int size) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x % 16) - 7.5f, dy = static_cast<float>(y % 16) - 7.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            auto cover = static_cast<uint32_t>(std::clamp((6.0f - d) * 128.0f, 0.0f, 255.0f));
            if ((x / 16 + y / 16) % 2 == 1) cover = (x % 4 < 2) ? 255 : 0;
            texels.push_back(0xffffff00u | cover);
        }
    return texels;
}

struct Scene {
    std::string name;
    // Strokes come out up to half a pixel thicker in SDL (its snapping widens thin strips),
    // so only the shift-tolerant comparison holds for them.
    bool strokes;
    std::function<void(DrawList&, TextureId atlas)> draw;
};

const Scene SCENES[] = {
    {"rounded rects", false,
     [](DrawList& l, TextureId) {
         l.AddRoundedRect({10, 10, 60, 40}, 12, Color::Rgb(0xff8a00));
         l.AddRoundedRect({20.3f, 30.6f, 70, 50}, 18, Color{40, 200, 120, 160});
         l.AddRoundedRect({90, 15, 55, 90}, 4.5f, Color::Rgb(0x2b2d42));
         l.AddRoundedRect({100.5f, 40.5f, 30, 20}, 0, Color::Rgb(0xffffff));
     }},
    {"circles and ellipses", false,
     [](DrawList& l, TextureId) {
         l.AddCircle({40.4f, 60.7f}, 30.3f, Color::Rgb(0x37d67a));
         l.AddCircle({110, 40}, 6.6f, Color{255, 255, 255, 200});
         l.AddEllipse({80, 95}, {40, 12}, 0.4f, Color{0, 0, 0, 90});
         l.AddShadedEllipse({125, 85}, {30, 25}, 0, Color::Rgb(0xffffff), Color::Rgb(0x3050c0),
                            {-0.3f, -0.4f});
     }},
    {"text-like quads", false,
     [](DrawList& l, TextureId atlas) {
         for (int i = 0; i < 24; ++i) {
             float x = static_cast<float>(6 + (i % 8) * 19),
                   y = static_cast<float>(8 + (i / 8) * 35);
             float u = static_cast<float>(i % 4) * 0.25f,
                   v = static_cast<float>((i / 4) % 4) * 0.25f;
             Color tint = i % 3 == 0   ? Color::Rgb(0x2b2d42)
                          : i % 3 == 1 ? Color::Rgb(0xff8a00)
                                       : Color{0, 90, 255, 180};
             l.AddImage(atlas, {x, y, 16, 16}, {u, v, 0.25f, 0.25f}, tint);
         }
     }},
    {"gradients", false,
     [](DrawList& l, TextureId) {
         l.AddGradientRect({0, 0, 160, 60}, Color::Rgb(0x6fb7ff), Color::Rgb(0xd8f0ff));
         l.AddGradientRect({20, 70, 50, 40}, Color{255, 0, 0, 255}, Color{255, 0, 0, 0});
         l.AddGradientRect({90.5f, 64.5f, 60, 3}, Color::Rgb(0x000000), Color::Rgb(0xffff00));
     }},
    {"strokes", true,
     [](DrawList& l, TextureId) {
         l.AddRoundedRectOutline({95, 20, 45, 60}, 10, 3, Color::Rgb(0xffffff));
         l.AddRing({40, 50}, 25, 4, Color::Rgb(0xff4fa3));
         const glm::vec2 zigzag[] = {{10, 20}, {50, 50}, {90, 15}, {150, 55}};
         l.AddPolyline(zigzag, 3.5f, Color::Rgb(0x202020));
         l.AddLine({5, 115}, {155, 62}, 1.5f, Color::Rgb(0xffff00));
     }},
};

int Channel(uint32_t p, int k) {
    return static_cast<int>((p >> (24 - 8 * k)) & 0xff);
}

TEST(SoftwareRendererVsSdl, SameDrawListsLookTheSame) {
    auto sdl = SdlRenderer::Offscreen(SIZE);
    ASSERT_TRUE(sdl);
    SoftwareRenderer ours(SIZE);
    const std::vector<uint32_t> atlas = GlyphAtlas(64);
    const TextureId sdlAtlas = sdl->CreateTexture(64, 64, atlas.data()),
                    ourAtlas = ours.CreateTexture(64, 64, atlas.data());
    const Color clear = Color::Rgb(0x5a4a8a);
    for (const Scene& scene : SCENES) {
        DrawList forSdl, forUs;
        scene.draw(forSdl, sdlAtlas);
        scene.draw(forUs, ourAtlas);
        sdl->BeginFrame(clear);
        sdl->Draw(forSdl);
        sdl->EndFrame();
        ours.BeginFrame(clear);
        ours.Draw(forUs);
        ours.EndFrame();
        const std::vector<uint32_t> theirs = sdl->ReadPixels();
        const std::vector<uint32_t>& mine = ours.Pixels();
        ASSERT_EQ(theirs.size(), mine.size());

        double total = 0, totalShifted = 0;
        int worstShifted = 0, worstInside = 0;
        auto off = [&](uint32_t p, uint32_t q) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(Channel(p, k) - Channel(q, k)));
            return d;
        };
        for (int y = 1; y + 1 < SIZE.y; ++y)
            for (int x = 1; x + 1 < SIZE.x; ++x) {
                const size_t i = static_cast<size_t>(y * SIZE.x + x);
                for (int k = 0; k < 3; ++k)
                    total += std::abs(Channel(theirs[i], k) - Channel(mine[i], k));
                // SDL snaps vertices down to half pixels, so its edges sit up to half a pixel
                // up or left of ours: each of our pixels is compared with the closest of SDL's
                // 3x3 around it too. Where SDL's 3x3 is all one colour (inside a shape or in
                // the open) the pixels themselves must agree.
                bool flat = true;
                int shifted = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const uint32_t q = theirs[static_cast<size_t>((y + dy) * SIZE.x + x + dx)];
                        flat = flat && q == theirs[i];
                        shifted = std::min(shifted, off(mine[i], q));
                    }
                totalShifted += shifted;
                worstShifted = std::max(worstShifted, shifted);
                if (flat) worstInside = std::max(worstInside, off(mine[i], theirs[i]));
            }
        const double pixels = (SIZE.x - 2.0) * (SIZE.y - 2.0);
        const double mean = total / (3.0 * pixels), meanShifted = totalShifted / pixels;
        std::printf("%-20s mean %.3f, shifted mean %.3f, worst shifted %d, worst inside %d\n",
                    scene.name.c_str(), mean, meanShifted, worstShifted, worstInside);
        EXPECT_LE(worstInside, 3) << scene.name;
        if (!scene.strokes) {
            EXPECT_LT(mean, 2.0) << scene.name;
        }
        EXPECT_LT(meanShifted, 2.0) << scene.name;
        // A fringe is a one-pixel ramp; half a pixel of it is the most an edge can be off.
        EXPECT_LE(worstShifted, 128) << scene.name;
    }
}

// Plain-colour geometry may carry any uv; an image drawn after it must still show. (SDL
// refuses a textured draw when any vertex it is handed has uv outside 0..1.)
TEST(SoftwareRendererVsSdl, ImageAfterGeometryWithStrayUvShowsInBoth) {
    auto sdl = SdlRenderer::Offscreen({32, 16});
    ASSERT_TRUE(sdl);
    SoftwareRenderer ours({32, 16});
    const std::vector<uint32_t> red(4, Color::Rgb(0xff0000).Packed());
    for (Renderer* r : {static_cast<Renderer*>(sdl.get()), static_cast<Renderer*>(&ours)}) {
        const TextureId tex = r->CreateTexture(2, 2, red.data());
        DrawList list;
        const Vertex stray[] = {{{0, 0}, Color::Rgb(0x00ff00), {7, -3}},
                                {{8, 0}, Color::Rgb(0x00ff00), {9, 9}},
                                {{0, 8}, Color::Rgb(0x00ff00), {-5, 2}}};
        const uint32_t is[] = {0, 1, 2};
        list.AddTriangles(stray, is);
        list.AddImage(tex, {16, 4, 8, 8});
        r->BeginFrame(Color::Rgb(0x000000));
        r->Draw(list);
        r->EndFrame();
    }
    EXPECT_EQ(sdl->ReadPixels()[static_cast<size_t>(8 * 32 + 20)], 0xff0000ffu) << "SDL";
    EXPECT_EQ(ours.Pixels()[static_cast<size_t>(8 * 32 + 20)], 0xff0000ffu) << "ours";
    EXPECT_EQ(sdl->ReadPixels()[static_cast<size_t>(1 * 32 + 1)], 0x00ff00ffu);
}

}  // namespace
}  // namespace klonky
