/*
 * Drives real widgets through the whole input path: a test queues pointer or key events, Frame
 * dispatches them and steps the game, and the test then reads widget state or event counters.
 * Coordinates are reference units on a 1080 x 1920 canvas, except where raw output pixels are
 * pushed directly. Queued events take effect only when a frame runs, so the number of frames
 * between a press and its release is also the length of the hold. Later siblings lie on top of
 * earlier ones, which makes creation order part of many setups.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace klonky {
namespace {

// A button with counters for each of its events.
struct Probe {
    // The handlers capture this, so a probe has to stay at one address while it is subscribed.
    // Because subs is the last member, it is destroyed before the counters that the handlers write
    // to.
    explicit Probe(Button& b) : button(b) {
        subs.push_back(b.Clicked.Subscribe([this] { ++clicks; }));
        subs.push_back(b.PointerDown.Subscribe([this] { ++downs; }));
        subs.push_back(b.PointerUp.Subscribe([this] { ++ups; }));
        subs.push_back(b.PointerExit.Subscribe([this] { ++exits; }));
        subs.push_back(b.Held.Subscribe([this] { ++holds; }));
    }
    Button& button;
    int clicks = 0, downs = 0, ups = 0, exits = 0, holds = 0;
    std::vector<Subscription> subs;
};

class UiInputTest : public UiFixture {
  protected:
    // The Image gives the button a graphic whose tint can be read back, as the press test does.
    Button& MakeButton(const std::string& name, RectF box, GameObject* parent = nullptr) {
        GameObject& o = Box(name, box, parent);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
};

TEST_F(UiInputTest, TapClicksAndTintsWhilePressed) {
    Button& button = MakeButton("b", {100, 100, 200, 100});
    Probe probe(button);
    Frame();
    Down({150, 150});
    Frame();
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(button.gameObject().GetComponent<Image>()->Tint(), button.PressedColor());
    // The release point differs from the press point but is still inside the box, so it counts as
    // a click.
    Up({160, 160});
    Frame();
    EXPECT_EQ(probe.clicks, 1);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(button.gameObject().GetComponent<Image>()->Tint(), button.NormalColor());
}

TEST_F(UiInputTest, HoldFiresAtTheThresholdAndThenDoesNotClick) {
    Button& button = MakeButton("b", {100, 100, 200, 100});
    Probe probe(button);
    Frame();
    Down({150, 150});
    // The hold threshold lies between 20 and 22 frames at 60 per second, so these two checks
    // bracket it from both sides.
    Frame(20);  // 0.333 s
    EXPECT_EQ(probe.holds, 0);
    Frame(2);  // 0.367 s
    EXPECT_EQ(probe.holds, 1);
    Frame(30);
    EXPECT_EQ(probe.holds, 1);  // once per press
    Up({150, 150});
    Frame();
    EXPECT_EQ(probe.clicks, 0);
    EXPECT_EQ(probe.ups, 1);

    // The same probe keeps counting: this press takes holds from 1 to 2 and clicks from 0 to 1, so
    // a long press now delivers both events.
    button.SetHoldSuppressesClick(false);
    Down({150, 150});
    Frame(30);
    Up({150, 150});
    Frame();
    EXPECT_EQ(probe.holds, 2);
    EXPECT_EQ(probe.clicks, 1);
}

TEST_F(UiInputTest, LeavingTheButtonCancelsTheClickForGood) {
    Button& button = MakeButton("b", {100, 100, 200, 100});
    Probe probe(button);
    Frame();
    Down({150, 150});
    Frame();
    // The box spans 100..300 by 100..200, so this point is well outside it.
    Move({500, 500});
    Frame();
    EXPECT_EQ(probe.exits, 1);
    Move({150, 150});
    // Thirty frames are 0.5 s, past the hold threshold, so the zero hold count below shows that
    // coming back does not restart the press.
    Frame(30);
    Up({150, 150});
    Frame();
    EXPECT_EQ(probe.clicks, 0);
    EXPECT_EQ(probe.holds, 0);  // an exited press never reaches the hold
    EXPECT_EQ(probe.exits, 1);
}

TEST_F(UiInputTest, TopmostCatcherWinsAndBlockersBlock) {
    Button& below = MakeButton("below", {100, 100, 400, 400});
    Button& above = MakeButton("above", {200, 200, 100, 100});
    Probe lower(below), upper(above);
    Frame();
    // This point lies in both boxes and only the later sibling gets the tap; (150, 150) lies in
    // the lower box alone.
    Tap({250, 250});
    EXPECT_EQ(upper.clicks, 1);
    EXPECT_EQ(lower.clicks, 0);
    Tap({150, 150});
    EXPECT_EQ(lower.clicks, 1);

    // A plain panel on top swallows the tap; a disabled button on top does too.
    GameObject& blocker = Box("blocker", {0, 0, 1080, 300});
    // Being mostly transparent does not let taps through; only switching off the raycast target
    // does.
    blocker.AddComponent<Image>(Color{0, 0, 0, 100});
    Tap({150, 150});
    EXPECT_EQ(lower.clicks, 1);
    blocker.GetComponent<Image>()->SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_EQ(lower.clicks, 2);
    // The blocker no longer catches at this stage, so it is the disabled button itself that keeps
    // the tap from the one below.
    above.SetInteractable(false);
    Tap({250, 250});
    EXPECT_EQ(upper.clicks, 1);
    EXPECT_EQ(lower.clicks, 2);

    // A child label does not catch: the tap reaches its button.
    GameObject& caption = Box("caption", {0, 0, 400, 400}, &below.gameObject());
    caption.AddComponent<Label>("text");
    // This point is inside the caption and its parent button, but clear of both the blocker and
    // the upper button.
    Tap({120, 450});
    EXPECT_EQ(lower.clicks, 3);
}

TEST_F(UiInputTest, CanvasGroupSwitchesOffEverythingBelowIt) {
    GameObject& panel = Box("panel", {0, 0, 1080, 1920});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& inner = MakeButton("inner", {100, 100, 200, 200}, &panel);
    // A plain object between the group and the button, to show that the group's settings reach
    // descendants at any depth and not just direct children.
    GameObject& nested = Box("nested", {0, 0, 1080, 1920}, &panel);
    Button& deep = MakeButton("deep", {500, 500, 200, 200}, &nested);
    Probe a(inner), b(deep);
    group.SetInteractable(false);
    Tap({150, 150});
    Tap({550, 550});
    EXPECT_EQ(a.clicks + b.clicks, 0);
    group.SetInteractable(true);
    Tap({550, 550});
    EXPECT_EQ(b.clicks, 1);

    // Not blocking lets the pointer through to what is under the group.
    Button& under = MakeButton("under", {100, 1500, 200, 200});
    // Detaching an object and attaching it again puts it last among its siblings, and therefore on
    // top. Doing this for under and then for panel leaves panel above it.
    under.gameObject().SetParent(nullptr);
    under.gameObject().SetParent(&canvas);
    panel.SetParent(nullptr);
    panel.SetParent(&canvas);  // the panel is on top again
    GameObject& cover = Box("cover", {0, 1400, 1080, 500}, &panel);
    cover.AddComponent<Image>();
    Probe c(under);
    Tap({150, 1550});
    EXPECT_EQ(c.clicks, 0);
    // The cover has no group of its own; it stops catching because the panel's group applies to
    // it.
    group.SetBlocksRaycasts(false);
    Tap({150, 1550});
    EXPECT_EQ(c.clicks, 1);
}

// A 500 high viewport over twenty rows of 100 each, so the content is 2000 high and can scroll by
// 1500.
class ScrollTest : public UiInputTest {
  protected:
    // No call hands the content to the ScrollView. It is created after the component is added, so
    // the view has to find the child named "Content" later on. The closing frame runs the layout,
    // which gives the tests real sizes to start from.
    ScrollTest() {
        GameObject& view = Box("view", {100, 100, 400, 500});
        scroll = &view.AddComponent<ScrollView>();
        view.AddComponent<Image>();
        GameObject& content = game.GetScene().CreateObject("Content", &view);
        content.AddComponent<RectTransform>().StretchWidth(0, 0);
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.SetFitContentHeight(true);
        for (int i = 0; i < 20; ++i) {
            GameObject& row = game.GetScene().CreateObject("Row " + std::to_string(i), &content);
            row.AddComponent<RectTransform>();
            row.AddComponent<LayoutElement>().SetPreferredHeight(100);
            row.AddComponent<Image>();
            rows.push_back(&row.AddComponent<Button>());
        }
        Frame();
    }
    // Top edge in canvas units, not relative to the viewport. The tests run a frame after
    // scrolling before they read it.
    float RowTop(int i) {
        return rows[static_cast<size_t>(i)]
            ->gameObject()
            .GetComponent<RectTransform>()
            ->CanvasRect()
            .y;
    }
    ScrollView* scroll;
    std::vector<Button*> rows;
};

// The normalised position runs opposite to the offset: 1 is the top with offset 0, and 0 is the
// bottom with offset 1500.
TEST_F(ScrollTest, NormalisedPositionRunsFromTopToBottomAndClamps) {
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 2000 - 500);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    // Row 19 starts 1900 into the content, so at offset 1500 its top is 100 + 1900 - 1500 = 500,
    // which puts its lower edge exactly on the viewport's at 600.
    EXPECT_FLOAT_EQ(RowTop(19), 100 + 500 - 100);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 750);
    EXPECT_FLOAT_EQ(RowTop(0), 100 - 750);
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetScrollOffset(99999);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 1500);
    scroll->SetScrollOffset(-5);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollTest, PositionSetBeforeTheFirstLayoutIsKeptUntilThen) {
    GameObject& view = Box("late", {0, 0, 100, 100});
    auto& late = view.AddComponent<ScrollView>();
    GameObject& content = Box("Content", {0, 0, 100, 400}, &view);
    (void)content;
    // No frame has run for this view, so there is no scroll range yet to turn the value into an
    // offset. The view has to remember the position itself and apply it once the range, 400 - 100
    // = 300, is known.
    late.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(late.VerticalNormalizedPosition(), 0.25f);
    Frame();
    EXPECT_FLOAT_EQ(late.ScrollOffset(), 0.75f * 300);
}

TEST_F(ScrollTest, DraggingMovesTheContentAndTakesThePressFromTheRow) {
    Probe row(*rows[1]);
    Down({300, 250});  // on row 1
    Frame();
    for (int i = 1; i <= 10; ++i) {
        Move({300, 250 - 30.0f * static_cast<float>(i)});
        Frame();
    }
    Frame();  // the finger rests, so no fling
    Up({300, -50});
    Frame(10);
    // Ten moves of 30 give exactly 300, so no part of the finger's travel is lost to recognising
    // the drag.
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 300);
    EXPECT_EQ(row.clicks, 0);
    // The row gets an exit when the scroll view takes over the press, which is why its release
    // does not click.
    EXPECT_EQ(row.exits, 1);
    // Dragging past the ends stops there.
    Down({300, 300});
    Frame();
    // Pulls down by 1600 when only 300 of offset is left.
    Move({300, 1900});
    Frame();
    Up({300, 1900});
    Frame();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0);
}

TEST_F(ScrollTest, AFlingCoastsAndSlowsDown) {
    Down({300, 500});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Move({300, 500 - 40.0f * static_cast<float>(i)});
        Frame();
    }
    // Released with no resting frame in between, unlike the drag test, so the speed of the last
    // moves carries on as a fling.
    Up({300, 300});
    Frame();
    float released = scroll->ScrollOffset();
    Frame(5);
    float later = scroll->ScrollOffset();
    EXPECT_GT(later, released);
    // Ten seconds is enough for any coasting to end; the ten frames after it must then change
    // nothing. The fling may also stop at the end of the content, hence the check against
    // MaxOffset.
    Frame(600);
    float settled = scroll->ScrollOffset();
    Frame(10);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), settled);
    EXPECT_LE(settled, scroll->MaxOffset());
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedForTaps) {
    Probe hidden(*rows[6]);  // rows 0..4 are visible; row 6 sits below the viewport
    // Row 6 covers y 700..800 on the canvas and the viewport ends at 600. The point is inside the
    // row's own rectangle, so only clipping keeps the tap away.
    Tap({300, 100 + 650});
    EXPECT_EQ(hidden.clicks, 0);
}

TEST_F(UiInputTest, SliderFollowsThePointerAndReportsChanges) {
    GameObject& o = Box("slider", {100, 100, 440, 80});  // handle radius 40: track 140..500
    Slider& slider = o.AddComponent<Slider>();
    std::vector<float> seen;
    Subscription sub = slider.ValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    Frame();
    Down({320, 140});
    Frame();
    // (320 - 140) / 360 = 0.5. Positions beyond either end of the track clamp to the range.
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    Move({1000, 140});
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Move({0, 140});
    // Move and release arrive in the same frame, yet the move still counts and the value is
    // reported just once.
    Up({0, 140});
    Frame();
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    slider.SetRange(0, 10);
    slider.SetValue(12);
    EXPECT_FLOAT_EQ(slider.Value(), 10);
}

TEST_F(UiInputTest, DropdownOpensAboveEverythingAndPicksAnOption) {
    GameObject& o = Box("sort", {100, 100, 400, 100});
    Dropdown& dropdown = o.AddComponent<Dropdown>();
    dropdown.SetOptions({"Level", "Rarity", "Type"});
    // Occupies the area just below the dropdown, so a list drawn in ordinary sibling order would
    // lose its taps to this button.
    Button& under = MakeButton("under", {100, 200, 400, 600});  // drawn after the dropdown
    Probe probe(under);
    int chosen = -1;
    Subscription sub = dropdown.ValueChanged.Subscribe([&](int v) { chosen = v; });
    Frame();
    EXPECT_EQ(o.Child("Caption")->GetComponent<Label>()->PlainText(), "Level");
    Tap({300, 150});
    ASSERT_TRUE(dropdown.IsOpen());
    // Options are numbered from zero, so this is "Type".
    GameObject* option = dropdown.List()->Find("Panel/Option 2");
    ASSERT_NE(option, nullptr);
    Frame();
    Tap(option->GetComponent<RectTransform>()->CanvasRect().Center());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(probe.clicks, 0);
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(o.Child("Caption")->GetComponent<Label>()->PlainText(), "Type");
    // A tap outside the list closes it without a change.
    Tap({300, 150});
    ASSERT_TRUE(dropdown.IsOpen());
    Tap({900, 1800});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.Value(), 2);
}

// Left and right on a focused slider step its value (clamped to the range) instead of
// moving the focus; up and down still leave it.
TEST_F(UiInputTest, ArrowsStepAFocusedSliderAndUpDownLeaveIt) {
    GameObject& page = Box("page", {0, 0, 1080, 1920});
    GameObject& o = Box("slider", {100, 100, 440, 80}, &page);
    Slider& slider = o.AddComponent<Slider>();
    slider.SetRange(1, 5);
    slider.SetValue(4);
    slider.SetKeyStep(1);
    Button& right = MakeButton("right", {700, 400, 200, 80}, &page);
    Button& below = MakeButton("below", {100, 400, 200, 80}, &page);
    Frame();
    PressKey(Key::Down);  // shows the focus on the slider
    ASSERT_EQ(ui.Input().Focused(), &slider);
    PressKey(Key::Right);
    PressKey(Key::Right);
    EXPECT_FLOAT_EQ(slider.Value(), 5) << "clamped at the top";
    EXPECT_EQ(ui.Input().Focused(), &slider) << "the key stays with the slider";
    PressKey(Key::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    // A step of 0 selects the default, a tenth of the range: (5 - 1) / 10 = 0.4, and 4 - 0.4 =
    // 3.6.
    slider.SetKeyStep(0);
    PressKey(Key::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 3.6f) << "a tenth of the range by default";
    // Both buttons are on the same row further down; focus goes to the one directly under the
    // slider.
    PressKey(Key::Down);
    EXPECT_EQ(ui.Input().Focused(), &below);
    PressKey(Key::Right);
    EXPECT_EQ(ui.Input().Focused(), &right) << "a button leaves left and right to the focus";
}

// A bar drawn over a page (the top bar over the settings) is a screen of its own, smaller than
// the canvas: the arrows reach the page under it as well as the bar, but not what lies below
// the page, and a full-canvas panel over both takes the focus alone.
TEST_F(UiInputTest, ArrowsReachThePageUnderABarButNotWhatAFullPanelCovers) {
    GameObject& behind = Box("behind", {0, 0, 1080, 1920});
    Button& hidden = MakeButton("hidden", {100, 1500, 200, 100}, &behind);
    GameObject& page = Box("page", {0, 0, 1080, 1920});
    // A plain Button in spite of its name, so left and right would not be held back by it.
    Button& slider = MakeButton("slider", {100, 600, 800, 100}, &page);
    GameObject& bar = Box("bar", {0, 0, 1080, 150});
    Button& back = MakeButton("back", {20, 20, 200, 100}, &bar);
    Frame();
    PressKey(Key::Down);  // shows the focus
    PressKey(Key::Down);
    EXPECT_EQ(ui.Input().Focused(), &slider) << "the page under the bar is reachable";
    PressKey(Key::Up);
    EXPECT_EQ(ui.Input().Focused(), &back);
    // The first press returns to the page's button. The second finds no target, because the hidden
    // button lower down belongs to a screen that the page covers completely.
    PressKey(Key::Down);
    PressKey(Key::Down);
    EXPECT_EQ(ui.Input().Focused(), &slider) << "nothing below the full page";
    EXPECT_NE(ui.Input().Focused(), &hidden);

    GameObject& panel = Box("panel", {0, 0, 1080, 1920});
    Button& yes = MakeButton("yes", {400, 900, 200, 100}, &panel);
    Frame();
    // The focused button is now covered, so the next arrow key moves the focus into the panel
    // whatever its direction.
    PressKey(Key::Up);
    EXPECT_EQ(ui.Input().Focused(), &yes) << "a full panel over all takes the focus alone";
    PressKey(Key::Up);
    EXPECT_EQ(ui.Input().Focused(), &yes);
}

TEST_F(UiInputTest, ArrowsMoveFocusWithinTheTopScreenAndEnterClicks) {
    GameObject& back = Box("back", {0, 0, 1080, 1920});
    Button& hidden = MakeButton("behind", {100, 100, 200, 100}, &back);
    GameObject& screen = Box("screen", {0, 0, 1080, 1920});
    Button& topLeft = MakeButton("a", {100, 500, 200, 100}, &screen);
    Button& topRight = MakeButton("b", {600, 500, 200, 100}, &screen);
    Button& below = MakeButton("c", {120, 900, 200, 100}, &screen);
    Probe a(topLeft), b(topRight), c(below), h(hidden);
    Frame();
    PressKey(Key::Enter);  // nothing focused yet: the first press shows the focus
    EXPECT_EQ(ui.Input().Focused(), &topLeft);
    EXPECT_EQ(a.clicks, 0);
    PressKey(Key::Right);
    EXPECT_EQ(ui.Input().Focused(), &topRight);
    // The target is below but far to the left, so a button need not overlap the current one
    // sideways to be reached.
    PressKey(Key::Down);
    EXPECT_EQ(ui.Input().Focused(), &below);
    PressKey(Key::Down);  // nothing further down: focus stays
    EXPECT_EQ(ui.Input().Focused(), &below);
    PressKey(Key::Enter);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_TRUE(ui.Input().FocusVisible());
    // The point is outside the 1080 x 1920 canvas, so the tap hits no widget and only affects the
    // highlight.
    Tap({2000, 2000});  // the pointer hides the highlight; Enter first shows it again
    EXPECT_FALSE(ui.Input().FocusVisible());
    PressKey(Key::Enter);
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(h.clicks, 0);
    // A focused button that goes away is forgotten.
    screen.SetActive(false);
    Frame();
    EXPECT_EQ(ui.Input().Focused(), nullptr);
}

TEST_F(UiInputTest, BackKeyAndScreenHalves) {
    int backs = 0;
    std::vector<ScreenHalf> halves;
    Subscription s1 = ui.Input().BackPressed.Subscribe([&] { ++backs; });
    Subscription s2 =
        ui.Input().ScreenHalfPressed.Subscribe([&](ScreenHalf h) { halves.push_back(h); });
    Button& button = MakeButton("b", {0, 0, 1080, 1920});
    Probe probe(button);
    Frame();
    PressKey(Key::Back);
    EXPECT_EQ(backs, 1);
    // Pushed in output pixels, bypassing the fixture's conversion, because the split lies at the
    // middle of the 540 wide output: 270 is neither half and 271 is already the right one. All
    // three taps are queued for a single frame, so events have to be handled one by one in order.
    presentation.Input().Push({InputEvent::Kind::PointerDown, {100, 10}, Key::Unknown});
    presentation.Input().Push({InputEvent::Kind::PointerUp, {100, 10}, Key::Unknown});
    presentation.Input().Push(
        {InputEvent::Kind::PointerDown, {270, 10}, Key::Unknown});  // the middle: neither
    presentation.Input().Push({InputEvent::Kind::PointerUp, {270, 10}, Key::Unknown});
    presentation.Input().Push({InputEvent::Kind::PointerDown, {271, 10}, Key::Unknown});
    presentation.Input().Push({InputEvent::Kind::PointerUp, {271, 10}, Key::Unknown});
    Frame();
    EXPECT_EQ(halves, (std::vector<ScreenHalf>{ScreenHalf::Left, ScreenHalf::Right}));
    EXPECT_EQ(probe.clicks, 3);  // the halves do not take taps from widgets
}

TEST_F(UiInputTest, APressOutlivesItsDestroyedButtonHarmlessly) {
    Button& button = MakeButton("b", {100, 100, 200, 100});
    Frame();
    Down({150, 150});
    Frame();
    // The button reference must not be used after this. The press that began on it is still open,
    // and the replacement is placed right under the pointer.
    game.GetScene().Destroy(button.gameObject());
    Frame();
    Button& replacement = MakeButton("b", {100, 100, 200, 100});
    Probe probe(replacement);
    Frame();
    Up({150, 150});  // the release belongs to the old press: no click on the new button
    Frame();
    EXPECT_EQ(probe.clicks + probe.ups, 0);
    // A fresh press shows that the old one left nothing behind that blocks the new button.
    Tap({150, 150});
    EXPECT_EQ(probe.clicks, 1);
}

}  // namespace
}  // namespace klonky
