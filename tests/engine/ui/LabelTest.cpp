/*
 * Drives text labels and filled images through real frames and judges them by what comes out:
 * layout and raster counts, glyph metrics, triangle totals and captured vertices. Each test builds
 * a box on the fixture's canvas, adds a component, runs a frame, then changes one thing and runs
 * another. Setters take effect on drawing at the next frame, so a check on drawn output must
 * follow a frame. Boxes are given in reference units while vertices come out at half that scale.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace klonky {
namespace {

using LabelTest = UiFixture;

// The counters taken after the first frame are baselines, so later checks measure only the work a
// change causes: one more layout for new text, one more for a new box size.
TEST_F(LabelTest, ShapesOnceAndAgainOnlyWhenSomethingChanges) {
    GameObject& o = Box("label", {0, 0, 600, 100});
    Label& label = o.AddComponent<Label>("<sprite=0> 1,250 coins", 40.0f);
    Frame();
    uint64_t layouts = label.LayoutCount();
    uint64_t rasters = ui.Text().RasterCount();
    EXPECT_GE(layouts, 1u);
    EXPECT_GT(renderer.GetCounts().triangles, 0u);
    Frame(5);
    label.SetText("<sprite=0> 1,250 coins");  // the same text
    Frame();
    EXPECT_EQ(label.LayoutCount(), layouts);
    EXPECT_EQ(ui.Text().RasterCount(), rasters);

    label.SetText("<sprite=0> 1,251 coins");
    Frame();
    EXPECT_EQ(label.LayoutCount(), layouts + 1);
    EXPECT_EQ(ui.Text().RasterCount(), rasters);  // every glyph was already in the atlas
    // Halving the width from 600 to 300 changes the room the text has, so it needs a new layout
    // although the text is the same.
    o.GetComponent<RectTransform>()->SetSizeDelta({300, 100});
    Frame();
    EXPECT_EQ(label.LayoutCount(), layouts + 2);
    // A pulse (scale) moves the quads but does not shape again.
    o.GetTransform().SetLocalScale({1.1f, 1.1f, 1});
    Frame();
    EXPECT_EQ(label.LayoutCount(), layouts + 2);
}

TEST_F(LabelTest, AutoShrinkFitsTheBoxDownToTheMinimum) {
    GameObject& o = Box("label", {0, 0, 300, 60});
    Label& label = o.AddComponent<Label>("A rather long caption for a small box", 48.0f);
    // With wrapping off, the caption cannot fit by breaking into lines, so only a smaller font
    // size can help.
    label.SetWrap(false);
    label.SetAutoShrink(20.0f);
    Frame();
    EXPECT_LT(label.ShownFontSize(), 48.0f);
    EXPECT_GE(label.ShownFontSize(), 20.0f);
    // The size must grow back to the full 48, which fails if shrinking starts from the last shown
    // size instead of the requested one.
    label.SetText("Hi");
    Frame();
    EXPECT_FLOAT_EQ(label.ShownFontSize(), 48.0f);
}

TEST_F(LabelTest, RealGlyphsSitOnTheBaseline) {
    const Glyph& a = ui.Text().GetGlyph(FontStyle::Regular, 40, U'A');
    const Glyph& g = ui.Text().GetGlyph(FontStyle::Regular, 40, U'g');
    const Glyph& space = ui.Text().GetGlyph(FontStyle::Regular, 40, U' ');
    FontMetrics m = ui.Text().Metrics(FontStyle::Regular, 40);
    // Top is measured upwards from the baseline, so top minus height is the glyph's lower edge:
    // about 0 for A, negative for g.
    EXPECT_NEAR(a.top - a.height, 0, 1);  // A ends on the baseline
    EXPECT_LT(g.top - g.height, -4);      // g hangs below it
    EXPECT_GT(a.top, m.ascent / 2);
    EXPECT_LE(a.top, m.ascent);
    // A space has no picture in the atlas, marked by page -1, yet still moves the pen by its
    // advance.
    EXPECT_EQ(space.page, -1);
    EXPECT_GT(space.advance, 5);
    EXPECT_GE(a.page, 0);
}

TEST_F(LabelTest, PlainTextIsWhatThePlayerReads) {
    GameObject& o = Box("label", {0, 0, 600, 100});
    Label& label = o.AddComponent<Label>();
    label.SetText("<sprite=3> 2 TURNS");
    // Only the tag goes; the space after it stays, hence the leading blank.
    EXPECT_EQ(label.PlainText(), " 2 TURNS");
    label.SetText("40/100<color=\"blue\"> (15)");
    EXPECT_EQ(label.PlainText(), "40/100 (15)");
}

TEST_F(LabelTest, ImageFillsAndCutoffShrinkWhatIsDrawn) {
    GameObject& o = Box("bar", {0, 0, 400, 100});
    Image& image = o.AddComponent<Image>(Color{}, 20.0f);
    Frame();
    size_t full = renderer.GetCounts().triangles;
    EXPECT_GT(full, 0u);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.0f);
    Frame();
    EXPECT_EQ(renderer.GetCounts().triangles, 0u);
    // Amounts above 1 are clamped when set, so 2 reads back as 1.
    image.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    // Turning the fill off leaves the cutoff as the only thing that can hide the image.
    image.SetFillMethod(Image::FillMethod::None);
    image.SetCutoff(1.0f);
    Frame();
    EXPECT_EQ(renderer.GetCounts().triangles, 0u);
    image.SetCutoff(0.5f);
    Frame();
    EXPECT_GT(renderer.GetCounts().triangles, 0u);
}

// An image keeps its triangles while nothing it depends on changes: each change must still
// reach the very next frame, and an unchanged frame must draw exactly the same.
TEST_F(LabelTest, ImagesReusingTheirTrianglesStillShowEveryChange) {
    struct Capture : DrawPass {
        // One above the UI's order, so the list already holds the UI's triangles when this pass
        // copies them.
        int DrawOrder() const override { return UiSystem::DRAW_ORDER + 1; }
        void Draw(DrawList& list, glm::ivec2) override { vertices = list.Vertices(); }
        std::vector<Vertex> vertices;
    } capture;
    presentation.AddPass(capture);
    GameObject& o = Box("bar", {100, 100, 400, 100});
    Image& image = o.AddComponent<Image>(Color{200, 40, 40, 255}, 20.0f);
    auto frame = [&] {
        Frame();
        return capture.vertices;
    };
    auto right = [](const std::vector<Vertex>& vs) {
        float x = 0;
        for (const Vertex& v : vs) x = std::max(x, v.position.x);
        return x;
    };
    auto hasColor = [](const std::vector<Vertex>& vs, Color c) {
        return std::any_of(vs.begin(), vs.end(), [c](const Vertex& v) { return v.color == c; });
    };
    const std::vector<Vertex> first = frame();
    ASSERT_FALSE(first.empty());
    const std::vector<Vertex> second = frame();
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i].position, first[i].position);

    image.SetColor(Color{10, 200, 10, 255});
    EXPECT_TRUE(hasColor(frame(), Color{10, 200, 10, 255})) << "a new colour";
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    // The box starts at 100 and is 400 wide, so half filled it ends at 300, which is 150 in output
    // pixels.
    EXPECT_NEAR(right(frame()), (100 + 200) * 0.5f, 1.0f) << "half filled, at half scale";
    o.GetComponent<RectTransform>()->SetAnchoredPosition({300, 100});
    EXPECT_NEAR(right(frame()), (300 + 200) * 0.5f, 1.0f) << "moved";
    image.SetFillAmount(1.0f);
    image.SetFillMethod(Image::FillMethod::None);
    image.SetOutline(Color{0, 0, 255, 255}, 6.0f);
    EXPECT_TRUE(hasColor(frame(), Color{0, 0, 255, 255})) << "an outline added";
    o.SetActive(false);
    EXPECT_FALSE(hasColor(frame(), Color{10, 200, 10, 255})) << "hidden";
    // The pass is a local and the presentation belongs to the fixture, so it must be taken out
    // before it goes out of scope.
    presentation.RemovePass(capture);
}

}  // namespace
}  // namespace klonky
