// Tessellation: where shapes land, how clips and batches come out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/DrawList.h"

namespace klonky {
namespace {

// The smallest box around all vertices, the transparent fringe included. An empty list gives an
// inverted box with a negative size, so check that there are vertices first.
RectF Bounds(const DrawList& list) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : list.Vertices()) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Checks that the commands split the index buffer into back-to-back runs and that it holds whole
// triangles of existing vertices. It must return void, because ASSERT_LT leaves by a plain return;
// a failure there ends this helper, not the calling test.
void ExpectIndicesValid(const DrawList& list) {
    size_t total = 0;
    for (const DrawCommand& c : list.Commands()) {
        EXPECT_EQ(c.firstIndex, total) << "commands cover the indices in order, without gaps";
        total += c.indexCount;
    }
    EXPECT_EQ(total, list.Indices().size());
    EXPECT_EQ(total % 3, 0u);
    for (uint32_t i : list.Indices()) ASSERT_LT(i, list.Vertices().size());
}

TEST(DrawListTessellation, ShapesStayWithinTheirBoundsPlusTheEdgeFringe) {
    struct Case {
        const char* name;
        std::function<void(DrawList&)> draw;
        RectF expected;
    };
    const glm::vec2 quad[] = {{10, 10}, {50, 10}, {50, 40}, {10, 40}};
    const glm::vec2 zigzag[] = {{0, 0}, {40, 30}, {80, 0}};
    const Case cases[] = {
        {"rect",
         [](DrawList& l) {
             l.AddRect({10, 20, 30, 40}, {});
         },
         {10, 20, 30, 40}},
        {"rounded rect",
         [](DrawList& l) {
             l.AddRoundedRect({10, 20, 100, 50}, 12, {});
         },
         {10, 20, 100, 50}},
        {"outline inside its rect",
         [](DrawList& l) {
             l.AddRoundedRectOutline({0, 0, 80, 60}, 10, 6, {});
         },
         {0, 0, 80, 60}},
        {"circle",
         [](DrawList& l) {
             l.AddCircle({100, 100}, 25, {});
         },
         {75, 75, 50, 50}},
        {"rotated ellipse",
         [](DrawList& l) {
             // A quarter turn swaps the radii 40 and 10, so the box is 20 wide and 80 high around
             // the origin.
             l.AddEllipse({0, 0}, {40, 10}, 1.5707963f, {});
         },
         {-10, -40, 20, 80}},
        {"ring centred on its radius",
         [](DrawList& l) {
             // The stroke straddles the radius: 20 plus half of 4 puts the outer edge at 22, hence
             // a box of 44.
             l.AddRing({0, 0}, 20, 4, {});
         },
         {-22, -22, 44, 44}},
        {"polygon", [&](DrawList& l) { l.AddConvexPolygon(quad, {}); }, {10, 10, 40, 30}},
        {"shaded ellipse",
         [](DrawList& l) {
             l.AddShadedEllipse({50, 50}, {30, 20}, 0, {}, {}, {-0.4f, -0.4f});
         },
         {20, 30, 60, 40}},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.draw(list);
        ASSERT_FALSE(list.Vertices().empty()) << c.name;
        RectF b = Bounds(list);
        // The fringe reaches half a pixel out (a curve's chord sits a little inside).
        const float slack = 0.6f;
        EXPECT_NEAR(b.x, c.expected.x, slack) << c.name;
        EXPECT_NEAR(b.y, c.expected.y, slack) << c.name;
        // Compares the far edges, not the sizes: a width takes in the fringe of both sides and
        // could be a whole pixel over, beyond the slack.
        EXPECT_NEAR(b.x + b.w, c.expected.x + c.expected.w, slack) << c.name;
        EXPECT_NEAR(b.y + b.h, c.expected.y + c.expected.h, slack) << c.name;
        ExpectIndicesValid(list);
    }
    // A thick polyline keeps its width at the corner (mitre), within the limit.
    DrawList line;
    line.AddPolyline(zigzag, 8, {});
    RectF b = Bounds(line);
    // Half the width is 4, so a corner cut square would end at about 34. The segments run along
    // (0.8, 0.6) and (0.8, -0.6), so the mitre reaches 4 / 0.8 = 5 past the point, to 35 plus
    // fringe. The upper bound allows three half widths and 2 to spare.
    EXPECT_GT(b.y + b.h, 30 + 4);
    EXPECT_LT(b.y + b.h, 30 + 4 * 3 + 2);
    ExpectIndicesValid(line);
}

TEST(DrawListTessellation, EdgesFadeToClearAndCurvesGetEnoughSegments) {
    DrawList list;
    list.AddCircle({0, 0}, 50, Color{200, 10, 10, 255});
    size_t clear = 0, solid = 0;
    // The conditional picks which counter to increment. The fill is opaque, so a vertex with zero
    // alpha can only belong to the fringe.
    for (const Vertex& v : list.Vertices()) (v.color.a == 0 ? clear : solid)++;
    EXPECT_EQ(clear, solid) << "one fringe vertex per rim vertex";
    EXPECT_GT(DrawList::SegmentsFor(200), DrawList::SegmentsFor(20));
    // Tiny and huge radii stay between 8 and 512 segments.
    EXPECT_GE(DrawList::SegmentsFor(0.1f), 8);
    EXPECT_LE(DrawList::SegmentsFor(1e6f), 512);
    // The chord of one segment never strays more than a third of a pixel from the circle.
    for (float r : {5.0f, 50.0f, 400.0f}) {
        // The gap between the middle of a chord and its arc, for n segments, is r * (1 - cos(pi /
        // n)). At radius 50, 29 segments leave about 0.293, within the limit below, while 28 would
        // leave about 0.314.
        float sagitta =
            r * (1.0f - std::cos(3.14159265f / static_cast<float>(DrawList::SegmentsFor(r))));
        EXPECT_LE(sagitta, 0.31f) << r;
    }
    DrawList nothing;
    // Three ways to be nothing: no alpha, no width, and a polygon whose points coincide.
    nothing.AddCircle({0, 0}, 10, Color{1, 2, 3, 0});
    nothing.AddRect({0, 0, 0, 10}, {});
    const glm::vec2 line[] = {{1, 1}, {1, 1}, {1, 1}};
    nothing.AddConvexPolygon(line, {});
    EXPECT_TRUE(nothing.Vertices().empty()) << "invisible and degenerate shapes add nothing";
}

// The unit circle is kept per segment count: interleaved sizes must each get their own, the
// same every time, and counts beyond what any radius asks for still come out whole.
TEST(DrawListTessellation, EllipsesKeepTheirOwnSegmentCountsAndPoints) {
    // Returns a copy of the vertices, as the next call clears the shared list. A segment count of
    // 0 leaves the choice to the list, which goes by the larger radius.
    auto rim = [](float radius, int segments) {
        static DrawList list;  // one list across the calls, so its kept circles are reused
        list.Clear();
        list.AddEllipse({100, 100}, {radius, radius * 0.5f}, 0.3f, Color{9, 9, 9, 255}, segments);
        return list.Vertices();
    };
    const std::vector<Vertex> small = rim(5, 0), large = rim(300, 0);
    EXPECT_EQ(small.size(), 2u * static_cast<size_t>(DrawList::SegmentsFor(5)));
    EXPECT_EQ(large.size(), 2u * static_cast<size_t>(DrawList::SegmentsFor(300)));
    // Asks for the small size again after the large one, so a kept circle that had been
    // overwritten or mixed up would show here.
    const std::vector<Vertex> again = rim(5, 0);
    ASSERT_EQ(again.size(), small.size());
    for (size_t i = 0; i < small.size(); ++i) EXPECT_EQ(again[i].position, small[i].position);
    // More than the 512 that SegmentsFor stops at. An explicit count is used as given, with two
    // vertices per segment; the 7 below likewise passes under the usual minimum of 8.
    EXPECT_EQ(rim(5, 1000).size(), 2000u) << "a caller's own count past the kept ones";
    EXPECT_EQ(rim(5, 7).size(), 14u);
    // Every rim point lies on the rotated ellipse.
    for (size_t i = 0; i < large.size(); i += 2) {
        glm::vec2 d = large[i].position - glm::vec2(100, 100);
        float c = std::cos(0.3f), s = std::sin(0.3f);
        // Turns the offset back by 0.3 radians to line it up with the ellipse's axes. Dividing by
        // the radii 300 and 150 then puts a point of the ellipse at distance 1.
        glm::vec2 local{d.x * c + d.y * s, -d.x * s + d.y * c};
        float onEllipse = std::hypot(local.x / 300.0f, local.y / 150.0f);
        EXPECT_NEAR(onEllipse, 1.0f, 0.01f);
    }
}

TEST(DrawListClipping, ClipsStackByIntersectionAndPopBack) {
    DrawList list;
    list.AddRect({0, 0, 5, 5}, {});
    list.PushClip({10, 10, 100, 100});
    list.AddRect({0, 0, 5, 5}, {});
    list.PushClip({50, 0, 100, 80});
    list.AddRect({0, 0, 5, 5}, {});
    list.PopClip();
    list.AddRect({0, 0, 5, 5}, {});
    list.PopClip();
    list.AddRect({0, 0, 5, 5}, {});
    const auto& c = list.Commands();
    // The five rectangles are alike, so only the change of clip between them starts a new command.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_FALSE(c[0].clipped);
    EXPECT_TRUE(c[1].clipped);
    EXPECT_FLOAT_EQ(c[1].clip.x, 10);
    EXPECT_TRUE(c[2].clipped);
    // The first clip spans 10 to 110 both ways, the second 50 to 150 across and 0 to 80 down. They
    // share 50 to 110 and 10 to 80, which is {50, 10, 60, 70}.
    EXPECT_FLOAT_EQ(c[2].clip.x, 50);
    EXPECT_FLOAT_EQ(c[2].clip.y, 10);
    EXPECT_FLOAT_EQ(c[2].clip.w, 60);
    EXPECT_FLOAT_EQ(c[2].clip.h, 70);
    EXPECT_FLOAT_EQ(c[3].clip.w, 100);
    EXPECT_FALSE(c[4].clipped);
    ExpectIndicesValid(list);

    DrawList hidden;
    hidden.PushClip({0, 0, 10, 10});
    hidden.PushClip({20, 20, 10, 10});
    // The circle lies wholly within the inner clip, but that clip shares nothing with the outer
    // one, so no geometry is added.
    hidden.AddCircle({25, 25}, 4, {});
    EXPECT_TRUE(hidden.Vertices().empty()) << "nothing survives an empty clip";
    hidden.PopClip();
    hidden.PopClip();
    hidden.PopClip();  // one pop too many is harmless
    EXPECT_FALSE(hidden.Clipping());
}

TEST(DrawListBatching, ConsecutiveTrianglesOfOneTextureAndClipShareACommand) {
    DrawList list;
    list.AddRect({0, 0, 10, 10}, {});
    list.AddCircle({5, 5}, 3, {});
    list.AddRoundedRect({0, 0, 20, 20}, 4, {});
    EXPECT_EQ(list.Commands().size(), 1u);
    list.AddImage(7, {0, 0, 10, 10});
    list.AddImage(7, {10, 0, 10, 10});
    EXPECT_EQ(list.Commands().size(), 2u);
    list.AddImage(8, {0, 0, 10, 10});
    list.AddRect({0, 0, 1, 1}, {});
    // Texture 8 opens the third command and the plain rectangle the fourth. It cannot join the
    // first, though the state is the same, because commands are drawn in order and it belongs on
    // top of the images.
    EXPECT_EQ(list.Commands().size(), 4u);
    list.PushClip({0, 0, 5, 5});
    list.AddRect({0, 0, 1, 1}, {});
    list.PopClip();
    list.PushClip({0, 0, 5, 5});
    list.AddRect({0, 0, 1, 1}, {});  // the same clip again: still one batch
    // Batching compares the clip in force, not the push that set it. The pop between draws
    // nothing, so it leaves no command behind.
    EXPECT_EQ(list.Commands().size(), 5u);
    EXPECT_EQ(list.Commands()[1].texture, 7u);
    // Two images of two triangles each: 2 * 6 = 12 indices.
    EXPECT_EQ(list.Commands()[1].indexCount, 12u);
    ExpectIndicesValid(list);
    list.Clear();
    EXPECT_TRUE(list.Commands().empty() && list.Vertices().empty() && !list.Clipping());
}

}  // namespace
}  // namespace klonky
