/*
 * Checks the geometry of the UI, from the mapping between window and canvas to anchored
 * rectangles, layout groups and inherited scale and opacity. The first two tests call the maths
 * directly. The others build a small tree with Box(), run Frame() and then read the canvas
 * rectangles or the UI nodes, which hold the new layout only after that frame. Expected values are
 * worked out by hand from the sizes in each test, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace klonky {
namespace {

TEST(CanvasMapping, LetterboxesAnyWindowUniformlyAndCentred) {
    struct Case {
        glm::ivec2 output;
        float scale;
        glm::vec2 offset;
    } cases[] = {
        {{1080, 1920}, 1.0f, {0, 0}},
        {{540, 960}, 0.5f, {0, 0}},
        {{1920, 1080}, 0.5625f, {(1920 - 607.5f) / 2, 0}},  // landscape: bars left and right
        {{1080, 2400}, 1.0f, {0, 240}},                     // tall phone: bars top and bottom
        {{0, 0}, 1.0f / 1920.0f, {(1 - 1080.0f / 1920.0f) / 2, 0}},
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1920x1080 that is 0.5625, so
    // the canvas is 607.5 wide and each side bar is 656.25. An empty window counts as 1x1, which
    // keeps the scale above zero.
    for (const Case& c : cases) {
        CanvasMapping m = CanvasMapping::Letterbox(c.output);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.output.x << "x" << c.output.y;
        EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3) << c.output.x << "x" << c.output.y;
        EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3) << c.output.x << "x" << c.output.y;
        // The round trip runs for the empty window too, where a zero scale could not be undone.
        glm::vec2 back = m.ToReference(m.ToOutput(glm::vec2(321, 654)));
        EXPECT_NEAR(back.x, 321, 1e-2);
        EXPECT_NEAR(back.y, 654, 1e-2);
    }
}

TEST(RectTransform, AnchorsPivotsAndStretching) {
    RectF parent{100, 200, 400, 300};
    RectTransform rt;
    // The arguments are anchor, position, size and pivot. The pivot (1, 1) puts the box's own
    // bottom-right corner at the inset point (490, 480), so it starts at (440, 420).
    rt.Place({1, 1}, {-10, -20}, {50, 60}, {1, 1});  // bottom-right corner, inset
    RectF r = rt.RectIn(parent);
    EXPECT_FLOAT_EQ(r.x, 100 + 400 - 10 - 50);
    EXPECT_FLOAT_EQ(r.y, 200 + 300 - 20 - 60);
    // Insets go left, top, right, bottom: the width is 400 - 10 - 30 = 360 and the height 300 - 20
    // - 40 = 240.
    rt.Stretch(10, 20, 30, 40);
    r = rt.RectIn(parent);
    EXPECT_FLOAT_EQ(r.x, 110);
    EXPECT_FLOAT_EQ(r.y, 220);
    EXPECT_FLOAT_EQ(r.w, 360);
    EXPECT_FLOAT_EQ(r.h, 240);
    // An off-centre pivot shows that StretchWidth gives the same rectangle wherever the pivot
    // lies: top 15, height 70, then 5 off each side.
    rt.SetPivot({0.2f, 0.9f});
    rt.StretchWidth(15, 70, 5, 5);
    r = rt.RectIn(parent);
    EXPECT_FLOAT_EQ(r.x, 105);
    EXPECT_FLOAT_EQ(r.y, 215);
    EXPECT_FLOAT_EQ(r.w, 390);
    EXPECT_FLOAT_EQ(r.h, 70);
}

using UiLayout = UiFixture;

TEST_F(UiLayout, ScaleAppliesAboutThePivotAndCarriesToChildren) {
    GameObject& panel = Box("panel", {100, 100, 200, 100});
    // The anchored position places the pivot, so moving the pivot to the centre needs a new
    // position to keep the box where it was.
    panel.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    panel.GetComponent<RectTransform>()->SetAnchoredPosition(
        {200, 150});  // centre stays at (200, 150)
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& child = Box("child", {0, 0, 100, 50}, &panel);
    Frame();
    RectF p = panel.GetComponent<RectTransform>()->CanvasRect();
    // Half of 200x100 about (200, 150) spans 100x50, which puts the corner at (150, 125).
    EXPECT_FLOAT_EQ(p.x, 150);
    EXPECT_FLOAT_EQ(p.y, 125);
    EXPECT_FLOAT_EQ(p.w, 100);
    RectF c = child.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(c.x, 150);
    EXPECT_FLOAT_EQ(c.w, 50);
    EXPECT_FLOAT_EQ(c.h, 25);
    // The local size leaves out the scale inherited from the panel.
    EXPECT_EQ(child.GetComponent<RectTransform>()->LocalSize(), glm::vec2(100, 50));
}

TEST_F(UiLayout, VerticalGroupStacksRowsByLayoutHeightAndFitsItsContent) {
    GameObject& column = Box("column", {0, 0, 500, 10});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    // Padding goes left, top, right, bottom, so rows are 500 - 10 - 10 = 480 wide.
    group.SetPadding({10, 20, 10, 5});
    group.SetSpacing(8);
    group.SetFitContentHeight(true);
    GameObject& a = Box("a", {0, 0, 50, 30}, &column);  // own height 30
    GameObject& b = Box("b", {0, 0, 50, 30}, &column);
    b.AddComponent<LayoutElement>().SetPreferredHeight(90);
    GameObject& hidden = Box("hidden", {0, 0, 50, 30}, &column);
    // An inactive child takes neither a row nor a gap: c starts at 58 + 90 + 8 = 156, right after
    // b.
    hidden.SetActive(false);
    GameObject& c = Box("c", {0, 0, 50, 30}, &column);
    // The minimum lifts the row from its own 30 to 45.
    c.AddComponent<LayoutElement>().SetMinHeight(45);
    GameObject& text = Box("text", {0, 0, 50, 0}, &column);
    Label& label =
        text.AddComponent<Label>("one two three four five six seven eight nine ten", 40.0f);
    Frame();
    RectF ra = a.GetComponent<RectTransform>()->CanvasRect();
    RectF rb = b.GetComponent<RectTransform>()->CanvasRect();
    RectF rc = c.GetComponent<RectTransform>()->CanvasRect();
    RectF rt = text.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(ra.x, 10);
    EXPECT_FLOAT_EQ(ra.w, 480);
    EXPECT_FLOAT_EQ(ra.y, 20);
    EXPECT_FLOAT_EQ(rb.y, 20 + 30 + 8);
    EXPECT_FLOAT_EQ(rb.h, 90);
    EXPECT_FLOAT_EQ(rc.y, rb.y + 90 + 8);
    EXPECT_FLOAT_EQ(rc.h, 45);
    // The label's rows take the height its wrapped text needs (more than one line).
    EXPECT_GT(rt.h, 80);
    EXPECT_FLOAT_EQ(rt.h, label.PreferredHeight(480, &ui.Text()));
    // The column starts at y 0, so its fitted height is the last row's bottom plus the bottom
    // padding of 5, replacing the 10 it was given.
    EXPECT_FLOAT_EQ(column.GetComponent<RectTransform>()->CanvasRect().h, rt.y + rt.h + 5);
}

TEST_F(UiLayout, GridFillsRowsOfFixedCellsCentred) {
    GameObject& grid = Box("grid", {0, 0, 1000, 10});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.SetCellSize({200, 100});
    g.SetCellSpacing({50, 20});
    g.SetFitContentHeight(true);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Box("cell", {0, 0, 1, 1}, &grid));
    Frame();
    // Four columns of 200 + three gaps of 50 = 950, centred in 1000.
    EXPECT_EQ(g.ColumnsFor(1000), 4);
    EXPECT_FLOAT_EQ(cells[0]->GetComponent<RectTransform>()->CanvasRect().x, 25);
    EXPECT_FLOAT_EQ(cells[3]->GetComponent<RectTransform>()->CanvasRect().x, 25 + 3 * 250);
    // The fifth cell opens the second row, one cell height and one gap down: 100 + 20. Two rows
    // then make 220.
    EXPECT_FLOAT_EQ(cells[4]->GetComponent<RectTransform>()->CanvasRect().y, 120);
    EXPECT_FLOAT_EQ(grid.GetComponent<RectTransform>()->CanvasRect().h, 220);
    // A set column count replaces the one derived from the width, so the third cell now opens the
    // second row.
    g.SetColumns(2);
    Frame();
    EXPECT_FLOAT_EQ(cells[2]->GetComponent<RectTransform>()->CanvasRect().y, 120);
}

TEST_F(UiLayout, CanvasGroupsMultiplyOpacityDownTheTree) {
    GameObject& outer = Box("outer", {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Box("inner", {0, 0, 100, 100}, &outer);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& leaf = Box("leaf", {0, 0, 10, 10}, &inner);
    leaf.AddComponent<Image>();
    Frame();
    // The leaf has no group of its own; its opacity is the product of both ancestors, 0.5 * 0.5.
    const UiNode* node = ui.Frame().NodeOf(&leaf);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->alpha, 0.25f);
}

}  // namespace
}  // namespace klonky
