// The software backend: real pixels, no display needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/NullRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace klonky {
namespace {

// Draws through the offscreen SDL renderer and reads the pixels back as one row-by-row array, then
// checks the presentation layer that feeds renderers. A frame goes from BeginFrame with the clear
// colour through Draw to EndFrame, and only then are its pixels read. At finds a pixel in the
// array and Channel takes one colour out of it. The last test swaps in a renderer that only
// counts, because there the order of passes and the delivery of input matter, not the picture.
uint32_t At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    return pixels[static_cast<size_t>(y * width + x)];
}
// Pixels are packed with red on top: shift 24 gives red, 16 green, 8 blue and 0 alpha.
int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

TEST(SdlRendererSoftware, DrawsKnownPixelsBlendsAndClips) {
    auto r = SdlRenderer::Offscreen({64, 48});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->OutputSize(), glm::ivec2(64, 48));
    // Half-transparent white texture: straight alpha over the blue.
    std::vector<uint32_t> white(4, Color{255, 255, 255, 128}.Packed());
    TextureId tex = r->CreateTexture(2, 2, white.data());
    ASSERT_NE(tex, 0u);
    DrawList list;
    list.AddRect({8, 8, 16, 16}, Color::Rgb(0xff0000));
    list.AddImage(tex, {40, 8, 16, 16});
    // The clip keeps x 0..32 and y 30..48 of a rect that covers y 20..48 over the full width. The
    // probes at (40, 35) and (10, 25) therefore lie inside the rect but outside the clip.
    list.PushClip({0, 30, 32, 18});
    list.AddRect({0, 20, 64, 28}, Color::Rgb(0x00ff00));  // only its clipped part shows
    list.PopClip();
    r->BeginFrame(Color::Rgb(0x0000ff));
    r->Draw(list);
    r->EndFrame();
    std::vector<uint32_t> px = r->ReadPixels();
    ASSERT_EQ(px.size(), 64u * 48u);
    EXPECT_EQ(At(px, 64, 15, 15), 0xff0000ffu) << "inside the red rect";
    EXPECT_EQ(At(px, 64, 8, 8), 0xff0000ffu) << "its first pixel";
    EXPECT_EQ(At(px, 64, 7, 15), 0x0000ffffu) << "just outside: the clear colour";
    EXPECT_EQ(At(px, 64, 24, 15), 0x0000ffffu) << "one past its right edge";
    uint32_t mixed = At(px, 64, 47, 15);
    // White at alpha 128 over blue: red rises from 0 to about 128, while blue is 255 on both sides
    // and must not change. The tolerance allows for the backend's rounding.
    EXPECT_NEAR(Channel(mixed, 24), 128, 3);
    EXPECT_NEAR(Channel(mixed, 8), 255, 1);
    EXPECT_EQ(At(px, 64, 10, 35), 0x00ff00ffu) << "inside the clip";
    EXPECT_EQ(At(px, 64, 40, 35), 0x0000ffffu) << "right of the clip";
    EXPECT_EQ(At(px, 64, 10, 25), 0x0000ffffu) << "above the clip";

    // A destroyed texture is skipped, not drawn white.
    r->DestroyTexture(tex);
    r->BeginFrame(Color::Rgb(0x000000));
    // The list still names the destroyed texture, so its image must leave the black background
    // alone.
    r->Draw(list);
    r->EndFrame();
    EXPECT_EQ(At(r->ReadPixels(), 64, 47, 15), 0x000000ffu);
}

TEST(SdlRendererSoftware, CircleEdgesAreAntiAliased) {
    auto r = SdlRenderer::Offscreen({40, 40});
    ASSERT_TRUE(r);
    DrawList list;
    list.AddCircle({20, 20}, 12.3f, Color{255, 255, 255, 255});
    r->BeginFrame({0, 0, 0, 255});
    r->Draw(list);
    r->EndFrame();
    std::vector<uint32_t> px = r->ReadPixels();
    // Counts pixels clearly between black and white. The rim is about 77 pixels long (2 * pi *
    // 12.3), so a smooth edge gives far more than 30 and a hard one gives none.
    int partial = 0;
    for (uint32_t p : px)
        if (int g = Channel(p, 16); g > 20 && g < 235) ++partial;
    EXPECT_GT(partial, 30) << "a ring of in-between pixels round the rim";
    EXPECT_EQ(At(px, 40, 20, 20), 0xffffffffu);
    EXPECT_EQ(At(px, 40, 2, 2), 0x000000ffu);
}

TEST(SdlRendererSoftware, ScreenshotIsAPngOfTheFrame) {
    auto r = SdlRenderer::Offscreen({32, 16});
    ASSERT_TRUE(r);
    Presentation presentation(*r);
    // With no passes added, the frame is just the clear colour, which is enough for a picture.
    presentation.RenderFrame(Color::Rgb(0x336699));
    auto file = std::filesystem::temp_directory_path() / "klonky-shot-test.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then width at 16 and height at 20. The letters PNG follow the signature's first byte.
    char header[24] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // Width and height, big-endian, in the IHDR chunk.
    auto be32 = [&](int at) {
        // Going through uint8_t first matters where char is signed: a byte of 0x80 or more would
        // otherwise spread its sign over the higher bits.
        return (static_cast<uint32_t>(static_cast<uint8_t>(header[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(header[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(header[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(header[at + 3]));
    };
    EXPECT_EQ(be32(16), 32u);
    EXPECT_EQ(be32(20), 16u);
    std::filesystem::remove(file);
    EXPECT_FALSE(r->SaveScreenshot("/nonexistent-dir/x.png"));
}

// Logs its order number at each draw into a vector shared by several passes, so the vector shows
// the sequence in which they ran. It keeps a reference, so the vector must outlive the pass.
struct RecordingPass : DrawPass {
    RecordingPass(int o, std::vector<int>& log, Color c) : order(o), calls(log), color(c) {}
    int DrawOrder() const override { return order; }
    void Draw(DrawList& list, glm::ivec2 size) override {
        calls.push_back(order);
        list.AddRect({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, color);
    }
    int order;
    std::vector<int>& calls;
    Color color;
};

// Adds up over all calls, so events delivered a second time would show as a larger sum.
struct CountingInput : InputHandler {
    void HandleInput(const InputQueue& queue, glm::ivec2) override {
        seen += queue.Events().size();
    }
    size_t seen = 0;
};

TEST(PresentationFrame, PassesDrawByOrderAndInputIsDeliveredOnce) {
    NullRenderer null({100, 50});
    Presentation p(null);
    EXPECT_EQ(Presentation::Instance(), &p);
    std::vector<int> calls;
    RecordingPass ui(100, calls, {}), world(0, calls, {}), overlay(200, calls, {}),
        world2(0, calls, {});
    // Added out of order on purpose: the sequence has to come from DrawOrder, not from the order
    // of adding.
    p.AddPass(ui);
    p.AddPass(overlay);
    p.AddPass(world);
    p.AddPass(world2);
    p.AddPass(world);  // twice is once
    p.RenderFrame(Color::Rgb(0x102030));
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 100, 200}));
    EXPECT_EQ(null.GetCounts().frames, 1u);
    // Four passes drew one rect each, at two triangles a rect. The pass added twice would have
    // made it ten.
    EXPECT_EQ(null.GetCounts().triangles, 8u);
    EXPECT_EQ(null.LastClear(), Color::Rgb(0x102030));
    p.RemovePass(overlay);
    calls.clear();
    p.RenderFrame({});
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 100}));

    CountingInput handler;
    p.AddInputHandler(handler);
    p.Input().Push({InputEvent::Kind::PointerDown, {5, 5}, Key::Unknown});
    p.Input().Push({InputEvent::Kind::PointerUp, {5, 5}, Key::Unknown});
    p.DispatchInput();
    // The first dispatch has to empty the queue, so this one adds nothing and the sum stays at 2
    // instead of 4.
    p.DispatchInput();
    EXPECT_EQ(handler.seen, 2u);
    EXPECT_TRUE(p.Input().Events().empty());
}

}  // namespace
}  // namespace klonky
