// Our software rasterizer: exact pixels where the answer is known, blending arithmetic, clips,
// textures, and the screenshot of the last finished frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>

#include "engine/render/software/PixelOps.h"
#include "engine/render/software/SoftwareRenderer.h"

namespace klonky {
namespace {

// Draws small lists into a SoftwareRenderer and compares its packed pixels with values worked out
// by hand or by a second route to the same picture. Frame wraps one renderer and runs the begin,
// draw, end sequence, after which At and BoxOf look at the result. The early tests fix which
// pixels a shape covers and how colours, textures and clips combine. The later ones cover state
// kept between frames: a picture may be reused only while lists, textures and clear colour are
// unchanged, and a screenshot shows the last frame that was ended.
constexpr uint32_t RED = 0xff0000ffu, BLUE = 0x0000ffffu, BLACK = 0x000000ffu;

// Channel 0 sits in the top byte, so k = 0 shifts by 24 and k = 3 by 0.
int Channel(uint32_t p, int k) {
    return static_cast<int>((p >> (24 - 8 * k)) & 0xff);
}  // r, g, b, a

// Owns one renderer and can draw repeatedly into it. Textures have to be created through its
// renderer member, since their ids mean something only there.
struct Frame {
    explicit Frame(glm::ivec2 size) : renderer(size) {}
    // The default clear is the same blue as BLUE, so that value marks a pixel nothing has touched.
    const std::vector<uint32_t>& Draw(const DrawList& list, Color clear = Color::Rgb(0x0000ff)) {
        renderer.BeginFrame(clear);
        renderer.Draw(list);
        renderer.EndFrame();
        return renderer.Pixels();
    }
    // Rows follow each other from the top, and there is no range check: x and y must lie inside
    // the frame.
    uint32_t At(int x, int y) const {
        return renderer.Pixels()[static_cast<size_t>(y * renderer.OutputSize().x + x)];
    }
    // The pixels of one colour, as a box: (x0, y0, x1, y1), x1 and y1 one past.
    glm::ivec4 BoxOf(uint32_t color) const {
        // Starts inside out, so the first match replaces all four values. If the colour is absent
        // the box stays like this and equals no real one.
        glm::ivec4 box{1 << 20, 1 << 20, -1, -1};
        glm::ivec2 size = renderer.OutputSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (At(x, y) == color)
                    box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x + 1),
                           std::max(box.w, y + 1)};
        return box;
    }
    SoftwareRenderer renderer;
};

TEST(SoftwareRendererPixels, RectsCoverThePixelsWhoseCentresTheyContain) {
    // A pixel counts when its centre is inside, with the left and top edges included and the right
    // and bottom ones not. In the second case x runs from 2.5 to 5.5: the centres 2.5, 3.5 and 4.5
    // are in and 5.5 is out, so columns 2 to 4 are filled. In the third x runs from 2.6 to 5.4,
    // which leaves columns 3 and 4.
    struct Case {
        RectF rect;
        glm::ivec4 box;
    } cases[] = {
        {{8, 8, 16, 16}, {8, 8, 24, 24}},
        {{2.5f, 3.5f, 3, 2}, {2, 3, 5, 5}},          // centres on the top and left edges are in
        {{2.6f, 3.49f, 2.8f, 1.99f}, {3, 3, 5, 5}},  // ... past them, out
        {{-5, -5, 10.4f, 8}, {0, 0, 5, 3}},          // cut by the frame
    };
    for (const Case& c : cases) {
        Frame f({32, 32});
        DrawList list;
        list.AddRect(c.rect, Color::Rgb(0xff0000));
        f.Draw(list);
        EXPECT_EQ(f.BoxOf(RED), c.box) << c.rect.x << "," << c.rect.y;
        int red = 0;
        // Any colour but red and blue adds 1000, more than the largest box holds, so a single
        // stray pixel spoils the sum. A sum equal to the box's area also rules out holes.
        for (uint32_t p : f.renderer.Pixels()) red += p == RED ? 1 : p == BLUE ? 0 : 1000;
        EXPECT_EQ(red, (c.box.z - c.box.x) * (c.box.w - c.box.y))
            << "only red and blue, a solid box";
    }
}

// Triangles that share edges must cover each pixel once: no gaps, and no pixel blended twice.
TEST(SoftwareRendererPixels, TrianglesSharingEdgesCoverEveryPixelExactlyOnce) {
    Frame f({64, 64});
    DrawList list;
    std::vector<Vertex> vs;
    std::vector<uint32_t> is;
    // Half-transparent, so that overlaps show: one layer of white over black gives 128, a second
    // would give about 192, and a gap stays 0.
    const Color half{255, 255, 255, 128};
    vs.push_back({{31.3f, 30.7f}, half, {}});
    constexpr int N = 37;  // thin wedges at awkward angles, around a centre off the grid
    // Vertex 0 is the centre and the rim takes 1 to 38. The last rim point repeats the angle of
    // the first, which closes the circle with 37 triangles.
    for (int i = 0; i <= N; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / N;
        vs.push_back({{31.3f + 25.1f * std::cos(a), 30.7f + 23.3f * std::sin(a)}, half, {}});
        if (i > 0)
            is.insert(is.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    list.AddTriangles(vs, is);
    f.Draw(list, Color::Rgb(0x000000));
    const uint32_t once = 0x808080ffu;
    // This square lies well inside the ellipse, away from the outer rim, so each of its pixels
    // must be covered.
    for (int y = 20; y < 42; ++y)
        for (int x = 20; x < 42; ++x)
            ASSERT_EQ(f.At(x, y), once) << x << "," << y << " is well inside: blended exactly once";
    // Near the rim a pixel may be in or out, but it must never hold a third value.
    for (uint32_t p : f.renderer.Pixels()) ASSERT_TRUE(p == once || p == BLACK) << std::hex << p;
}

// The same triangles, each with vertices of its own: nothing joins them into fans or rects.
DrawList Split(const DrawList& list) {
    DrawList out;
    for (const DrawCommand& c : list.Commands()) {
        // A command's clip is already the intersection of all that were pushed, so pushing that
        // one rect is enough to restore it.
        if (c.clipped) out.PushClip(c.clip);
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const Vertex vs[] = {list.Vertices()[list.Indices()[i]],
                                 list.Vertices()[list.Indices()[i + 1]],
                                 list.Vertices()[list.Indices()[i + 2]]};
            const uint32_t is[] = {0, 1, 2, 0, 0, 0};  // a degenerate second: never a rect pair
            out.AddTriangles(vs, is, c.texture);
        }
        if (c.clipped) out.PopClip();
    }
    return out;
}

TEST(SoftwareRendererPixels, FansDrawnAsPolygonsMatchTheirTriangles) {
    DrawList list;
    list.AddCircle({20.3f, 21.7f}, 14.2f, Color::Rgb(0xff8a00));
    // Partly transparent, so a pixel covered twice in either version would differ by more than the
    // one level allowed.
    list.AddRoundedRect({40.5f, 6.25f, 50, 30}, 9, Color{40, 200, 120, 160});
    list.AddEllipse({70, 60}, {25, 9}, 0.7f, Color::Rgb(0x2b2d42));
    list.AddShadedEllipse({25, 62}, {18, 14}, 0.3f, Color::Rgb(0xffffff), Color::Rgb(0x3050c0),
                          {-0.3f, -0.4f});
    list.AddRing({95, 60}, 12, 3, Color::Rgb(0xff4fa3));
    const glm::vec2 zigzag[] = {{5, 85}, {40, 70}, {60, 88}, {110, 72}};
    list.AddPolyline(zigzag, 2.5f, Color::Rgb(0x202020));
    // A concave outline fanned from a corner that sees every other: not one convex polygon.
    const Vertex arrow[] = {{{100, 5}, Color::Rgb(0xffffff), {}},
                            {{118, 15}, Color::Rgb(0xffffff), {}},
                            {{106, 16}, Color::Rgb(0xffffff), {}},
                            {{116, 34}, Color::Rgb(0xffffff), {}},
                            {{98, 30}, Color::Rgb(0xffffff), {}}};
    const uint32_t fan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4};
    list.AddTriangles(arrow, fan);
    // The clip cuts the fan at a fractional edge, so the polygon path has to agree with the
    // triangles there too.
    list.PushClip({10, 10, 70.5f, 60});
    list.AddCircle({60, 40}, 30, Color{255, 255, 0, 128});
    list.PopClip();

    // Separate renderers, so neither picture can be a kept copy of the other.
    Frame joined({120, 96}), split({120, 96});
    joined.Draw(list);
    split.Draw(Split(list));
    int off = 0;
    for (size_t i = 0; i < joined.renderer.Pixels().size(); ++i) {
        const uint32_t a = joined.renderer.Pixels()[i], b = split.renderer.Pixels()[i];
        for (int k = 0; k < 3; ++k) {
            // Plain fills come out identical; a fringe drawn from its quad's single colour
            // plane may round a level differently from the two triangles'.
            ASSERT_LE(std::abs(Channel(a, k) - Channel(b, k)), 1)
                << "pixel " << i % 120 << "," << i / 120;
            // Counts channels, not pixels. Fewer than 40 of 120 * 96 * 3 = 34560 may be off by
            // their one level, so a slight shift over a whole shape still fails.
            off += Channel(a, k) != Channel(b, k) ? 1 : 0;
        }
    }
    EXPECT_LT(off, 40);
}

TEST(SoftwareRendererPixels, GradientRowsAreSampledAtPixelCentres) {
    Frame f({8, 10});
    DrawList list;
    list.AddGradientRect({0, 0, 8, 10}, Color::Rgb(0x000000), Color::Rgb(0xffffff));
    f.Draw(list);
    // Row 0 is sampled at y = 0.5, which gives 12.75 and rounds to 13. Sampling at the row's top
    // edge would give 0.
    EXPECT_EQ(Channel(f.At(3, 0), 0), 13) << "255 * 0.5 / 10";
    EXPECT_EQ(Channel(f.At(3, 9), 0), 242) << "255 * 9.5 / 10";
    EXPECT_EQ(Channel(f.At(3, 5), 1), 140) << "255 * 5.5 / 10";
    EXPECT_EQ(f.At(0, 4), f.At(7, 4)) << "rows are flat";

    // The same gradient as a fan of triangles (no rect fast path) gives the same rows.
    DrawList fan;
    // The centre vertex lies at half the height and carries the halfway colour, so all four
    // triangles describe the same vertical gradient. Halfway between 0 and 255 is no whole level,
    // hence the tolerance of one below.
    const Vertex vs[] = {{{4, 5}, Color::Lerp(Color::Rgb(0), Color::Rgb(0xffffff), 0.5f), {}},
                         {{0, 0}, Color::Rgb(0), {}},
                         {{8, 0}, Color::Rgb(0), {}},
                         {{8, 10}, Color::Rgb(0xffffff), {}},
                         {{0, 10}, Color::Rgb(0xffffff), {}}};
    const uint32_t is[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    fan.AddTriangles(vs, is);
    Frame g({8, 10});
    g.Draw(fan);
    for (int y = 0; y < 10; ++y)
        EXPECT_NEAR(Channel(g.At(2, y), 0), Channel(f.At(2, y), 0), 1) << y;
}

TEST(SoftwareRendererPixels, HalfTransparentColourBlendsStraightAlpha) {
    Frame f({16, 16});
    DrawList list;
    list.AddRect({0, 0, 8, 16}, Color{255, 0, 0, 128});
    // Drawn over the right half, where the untouched blue shows that alpha 0 leaves no trace of
    // its yellow.
    list.AddRect({8, 0, 8, 16}, Color{255, 255, 0, 0});  // fully clear: nothing
    f.Draw(list);
    EXPECT_EQ(f.At(3, 3), 0x80007fffu)
        << "r 255 * 128/255, b 255 * 127/255, the frame stays opaque";
    EXPECT_EQ(f.At(12, 3), BLUE);
}

TEST(SoftwareRendererPixels, BlendMatchesTheFormulaForEveryAlphaAndSpanLength) {
    // FillSpan takes 4 pixels at a time where it can: every length hits both that and the rest.
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t d = 0; d < 256; d += 5) {
            // Seven pixels make one group of four and three left over, so both ways of blending
            // must agree with the formula.
            uint32_t span[7];
            // The channels start from different values, so mixing up two of them would show. The
            // destination's alpha varies as well.
            std::fill_n(span, 7, pixel::Pack(d, 255 - d, d / 2, d));
            const uint32_t src = pixel::Pack(200, 17, 255, a);
            pixel::FillSpan(span, 7, src);
            auto mix = [&](double s, double dst) {
                // The exact result, rounded to the nearest level. Source 200 at alpha 128 over 0
                // gives 25600 / 255 = 100.4, so 100.
                return static_cast<int>(std::lround((s * a + dst * (255 - a)) / 255.0));
            };
            // The alpha channel blends towards 255 rather than towards the source's own alpha,
            // which is why an opaque destination stays opaque. With a = 0 the span must come back
            // untouched.
            const uint32_t want = a == 0 ? pixel::Pack(d, 255 - d, d / 2, d)
                                         : pixel::Pack(static_cast<uint32_t>(mix(200, d)),
                                                       static_cast<uint32_t>(mix(17, 255 - d)),
                                                       static_cast<uint32_t>(mix(255, d / 2)),
                                                       static_cast<uint32_t>(mix(255, d)));
            for (uint32_t p : span) ASSERT_EQ(p, want) << "a " << a << " d " << d;
        }
    }
}

TEST(SoftwareRendererPixels, ClipRectCutsATriangleAndRoundsOutwards) {
    Frame f({40, 40});
    DrawList list;
    // The clip spans x 10.5 to 20.5 and y 12 to 18.2. Its lower bounds round down and its upper
    // ones up, which gives 10..21 by 12..19 with the end excluded, as BoxOf reports it.
    list.PushClip({10.5f, 12, 10, 6.2f});  // covers pixels 10..20 x 12..18
    // Large enough to cover the whole clip, so the red box shows the clip's shape and none of the
    // triangle's own edges.
    const Vertex vs[] = {{{-30, -10}, Color::Rgb(0xff0000), {}},
                         {{70, 5}, Color::Rgb(0xff0000), {}},
                         {{15, 80}, Color::Rgb(0xff0000), {}}};
    const uint32_t is[] = {0, 1, 2};
    list.AddTriangles(vs, is);
    list.PopClip();
    f.Draw(list);
    EXPECT_EQ(f.BoxOf(RED), glm::ivec4(10, 12, 21, 19));
    EXPECT_EQ(f.At(9, 15), BLUE);
    EXPECT_EQ(f.At(21, 15), BLUE);
}

TEST(SoftwareRendererPixels, OneToOneTextureIsReproducedExactly) {
    Frame f({24, 12});
    // Opaque, half-transparent and clear texels: every one must come back as drawn.
    std::vector<uint32_t> texels;
    // Each texel has its own colour, so a swapped, shifted or mirrored one would be noticed. Alpha
    // cycles through 255, 0 and 128; with five texels a row the cycle also shifts from row to row.
    for (uint32_t i = 0; i < 15; ++i)
        texels.push_back(pixel::Pack(i * 17, 255 - i * 9, i * 3,
                                     i % 3 == 0   ? 255
                                     : i % 3 == 1 ? 0
                                                  : 128));
    TextureId tex = f.renderer.CreateTexture(5, 3, texels.data());
    ASSERT_NE(tex, 0u);
    DrawList list;
    list.AddImage(tex, {2, 1, 5, 3});
    list.AddImage(tex, {10.5f, 5.5f, 5, 3});  // centres on texel edges: still texel for texel
    f.Draw(list, Color::Rgb(0x000000));
    for (int origin = 0; origin < 2; ++origin) {
        // The image at (10.5, 5.5) starts at pixel (10, 5), because a centre lying on the left or
        // top edge counts as inside.
        const int ox = origin == 0 ? 2 : 10, oy = origin == 0 ? 1 : 5;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                uint32_t t = texels[static_cast<size_t>(y * 5 + x)];
                // The expected value comes from the renderer's own Blend, whose arithmetic is
                // checked separately above; here the question is only which texel lands where.
                uint32_t want = pixel::Blend(BLACK, t, t & 0xff);
                if ((t & 0xff) == 0) want = BLACK;
                EXPECT_EQ(f.At(ox + x, oy + y), want) << origin << ": texel " << x << "," << y;
            }
    }
    EXPECT_EQ(f.At(1, 1), BLACK);
    EXPECT_EQ(f.At(7, 1), BLACK);

    // Twice the size it is filtered: pixel centres fall a quarter of a texel from texel centres.
    std::vector<uint32_t> two = {pixel::Pack(0, 0, 0, 255), pixel::Pack(200, 0, 0, 255)};
    TextureId pair = f.renderer.CreateTexture(2, 1, two.data());
    DrawList scaled;
    scaled.AddImage(pair, {0, 0, 4, 2});
    f.Draw(scaled, Color::Rgb(0x000000));
    EXPECT_EQ(Channel(f.At(0, 0), 0), 0) << "clamped at the edge";
    EXPECT_EQ(Channel(f.At(1, 0), 0), 50);
    EXPECT_EQ(Channel(f.At(2, 0), 0), 150);
    EXPECT_EQ(Channel(f.At(3, 1), 0), 200);

    // A tint multiplies; a destroyed texture is skipped, not drawn white.
    DrawList tinted;
    // The tint has no green, so the first texel, pure green, turns black.
    tinted.AddImage(tex, {2, 1, 5, 3}, {0, 0, 1, 1}, Color{255, 0, 255, 255});
    f.Draw(tinted, Color::Rgb(0x000000));
    EXPECT_EQ(f.At(2, 1), pixel::Pack(0, 0, 0, 255));
    EXPECT_EQ(f.At(5, 1), pixel::Pack(51, 0, 9, 255)) << "texel 3: (51, 228, 9), green tinted away";
    f.renderer.DestroyTexture(tex);
    f.Draw(tinted, Color::Rgb(0x000000));
    EXPECT_EQ(f.At(5, 1), BLACK);
}

TEST(SoftwareRendererPixels, BrokenGeometryDrawsNothingAndDoesNotCrash) {
    Frame f({16, 16});
    DrawList list;
    const float nan = std::numeric_limits<float>::quiet_NaN(), huge = 1e30f;
    // The indices below take vertices 0 to 2 for the NaN triangle and 3 to 5 for the enormous one.
    // The last two triangles repeat a vertex and so have no area.
    const Vertex vs[] = {
        {{nan, 2}, Color::Rgb(0xff0000), {}},  {{8, 2}, Color::Rgb(0xff0000), {}},
        {{8, 12}, Color::Rgb(0xff0000), {}},   {{-huge, 0}, Color::Rgb(0xff0000), {}},
        {{huge, 0}, Color::Rgb(0xff0000), {}}, {{0, huge}, Color::Rgb(0xff0000), {}},
        {{3, 3}, Color::Rgb(0xff0000), {}},    {{9, 9}, Color::Rgb(0xff0000), {}}};
    const uint32_t is[] = {0, 1, 2, 3, 4, 5, 6, 6, 7, 1, 2, 2};  // NaN, enormous, degenerate
    list.AddTriangles(vs, is);
    // The rect under this clip would paint the whole frame red, so a NaN width has to count as an
    // empty clip, not as no clip.
    list.PushClip({4, 4, std::numeric_limits<float>::quiet_NaN(), 5});
    list.AddRect({0, 0, 16, 16}, Color::Rgb(0xff0000));
    list.PopClip();
    f.Draw(list);
    for (uint32_t p : f.renderer.Pixels()) ASSERT_EQ(p, BLUE);
}

// An unchanged frame keeps the last picture; every kind of change must show.
TEST(SoftwareRendererFrames, UnchangedFramesAreKeptAndEveryChangeShows) {
    Frame f({16, 16});
    const std::vector<uint32_t> green(4, Color::Rgb(0x00ff00).Packed()),
        white(4, Color::Rgb(0xffffff).Packed());
    TextureId tex = f.renderer.CreateTexture(2, 2, green.data());
    DrawList list;
    list.AddImage(tex, {0, 0, 4, 4});
    list.AddRect({8, 8, 4, 4}, Color::Rgb(0xff0000));
    DrawList overlay;
    overlay.AddRect({0, 8, 4, 4}, Color::Rgb(0xffffff));
    // Runs one complete frame from any number of lists. Each call below changes one thing against
    // the frame before it, so a failing step names the change that was missed.
    auto frame = [&](std::initializer_list<const DrawList*> lists, Color clear) {
        f.renderer.BeginFrame(clear);
        for (const DrawList* l : lists) f.renderer.Draw(*l);
        f.renderer.EndFrame();
    };
    struct Expect {
        int x, y;
        uint32_t color;
    };
    auto expect = [&](std::initializer_list<Expect> pixels, const char* step) {
        for (const Expect& e : pixels)
            EXPECT_EQ(f.At(e.x, e.y), e.color) << step << " at " << e.x << "," << e.y;
    };
    frame({&list}, Color::Rgb(0x0000ff));
    expect({{1, 1, 0x00ff00ffu}, {9, 9, RED}, {14, 14, BLUE}}, "first frame");
    frame({&list}, Color::Rgb(0x0000ff));
    expect({{1, 1, 0x00ff00ffu}, {9, 9, RED}, {14, 14, BLUE}}, "the same again");
    // The list and the texture id stay the same and only the texels change, so comparing draw
    // lists alone would wrongly keep the old picture.
    f.renderer.UpdateTexture(tex, white.data());
    frame({&list}, Color::Rgb(0x0000ff));
    expect({{1, 1, 0xffffffffu}}, "texture updated");
    frame({&list}, Color::Rgb(0x000000));
    expect({{14, 14, BLACK}, {9, 9, RED}}, "new clear colour");
    frame({&list, &overlay}, Color::Rgb(0x000000));
    expect({{1, 9, 0xffffffffu}, {9, 9, RED}, {1, 1, 0xffffffffu}}, "a second list on top");
    // Dropping a list has to count as a change too, or the overlay's white square would remain.
    frame({&list}, Color::Rgb(0x000000));
    expect({{1, 9, BLACK}, {9, 9, RED}}, "back to one list");
    // The same DrawList object grows in place, so recognising it by its address would not be
    // enough.
    list.AddRect({12, 0, 4, 4}, Color::Rgb(0xff0000));
    frame({&list}, Color::Rgb(0x000000));
    expect({{13, 1, RED}}, "a shape added");
    f.renderer.DestroyTexture(tex);
    // The list is unchanged again, but its image must now vanish while the untextured rects stay.
    frame({&list}, Color::Rgb(0x000000));
    expect({{1, 1, BLACK}, {13, 1, RED}}, "texture destroyed");
    // A frame without a single Draw still has to clear the previous picture.
    frame({}, Color::Rgb(0x0000ff));
    expect({{9, 9, BLUE}}, "nothing drawn");
}

TEST(SoftwareRendererScreenshot, IsAPngOfTheLastFinishedFrame) {
    SoftwareRenderer r({32, 16});
    auto file = std::filesystem::temp_directory_path() / "klonky-software-shot.png";
    // Before any EndFrame there is no finished picture, so saving has to fail.
    EXPECT_FALSE(r.SaveScreenshot(file)) << "no frame yet";
    DrawList list;
    list.AddRect({4, 4, 8, 8}, Color::Rgb(0xff0000));
    r.BeginFrame(Color::Rgb(0x336699));
    r.Draw(list);
    r.EndFrame();
    // A frame begun but not finished does not show.
    r.BeginFrame(Color::Rgb(0x00ff00));
    ASSERT_EQ(r.Pixels().size(), 32u * 16u);
    // The value is the first frame's clear colour: the green frame has begun but must not show
    // yet.
    EXPECT_EQ(r.Pixels()[0], 0x336699ffu);
    ASSERT_TRUE(r.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Brings the loaded picture into the renderer's own layout, 32 bits with red in the top byte,
    // so whole pixels can be compared.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 32);
    EXPECT_EQ(rgba->h, 16);
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to step
    // in pixels.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(static_cast<const uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x],
                      r.Pixels()[static_cast<size_t>(y * 32 + x)]);
    // The conversion made a second surface, so both have to be freed.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    EXPECT_FALSE(r.SaveScreenshot("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace klonky
