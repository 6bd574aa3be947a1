/*
 * Builds a single page that shows the UI widgets at work, with sample texts and amounts written
 * into the code. BuildGallery makes the canvas and its controller first, because the panel
 * functions hand their event subscriptions to that controller through Builder. Panels sit at fixed
 * coordinates, so moving or resizing one means checking its neighbours by hand. The parts that the
 * controller animates are passed back out of their panel functions and given to it once they
 * exist.
 */
#include "app/gallery/Gallery.h"

#include <string>

#include "app/gallery/GalleryController.h"
#include "app/gallery/GalleryMonsters.h"
#include "engine/core/NumberFormat.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;

// Below this the gallery is open: the world's monster row shows through.
constexpr float MONSTER_BAND_TOP = 1690.0f;

// Holds references only and is a local of BuildGallery, so a callback must not capture a Builder:
// it would be gone by the time a button is pressed.
struct Builder {
    Scene& scene;
    GalleryController& controller;
};

void TopBar(Builder& b, GameObject& canvas) {
    // The top bar stretches with the window's width.
    GameObject& bar = Band(b.scene, canvas, "TopBar", 0, 150);
    PanelOn(bar, NAVY, 0).SetGradientBottom(Color::Rgb(0x1B1E52));
    Label& title = Text(b.scene, bar, "Title", {36, 20, 550, 110},
                        "<color=#FFD23F>KLONKY</color> GALLERY", 60, Color{});
    title.SetBold(true);
    title.SetWrap(false);
    title.SetAutoShrink(36);
    title.SetShadow(Color{0, 0, 0, 140}, {0, 5});
    // The two counters are spaced by hand: coins end at 600 + 250 = 850 and gems start at 866, a
    // gap of 16. The corner radius of 38 is half the height of 76, which makes the ends round.
    GameObject& coins =
        Panel(b.scene, bar, "Coins", {600, 38, 250, 76}, Color{0, 0, 0, 90}, 38).gameObject();
    coins.GetComponent<Image>()->SetShadow(CLEAR, {});
    Text(b.scene, coins, "Amount", {14, 0, 222, 76}, "<sprite=0> " + FormatN0(12500), 40, Color{},
         HorizontalAlign::Center)
        .SetBold(true);
    GameObject& gems =
        Panel(b.scene, bar, "Gems", {866, 38, 190, 76}, Color{0, 0, 0, 90}, 38).gameObject();
    gems.GetComponent<Image>()->SetShadow(CLEAR, {});
    Text(b.scene, gems, "Amount", {10, 0, 170, 76}, "<sprite=2> " + FormatN0(340), 40, Color{},
         HorizontalAlign::Center)
        .SetBold(true);
}

void RichTextPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = Panel(b.scene, canvas, "RichText", {30, 170, 1020, 470}).gameObject();
    Heading(b.scene, panel, "Rich text", 1020);
    Text(b.scene, panel, "colours", {30, 74, 960, 54},
         "<color=\"red\">red</color> <color=\"green\">green</color> <color=\"blue\">blue</color> "
         "<color=\"yellow\">yellow</color> <color=\"orange\">orange</color> "
         "<color=\"purple\">purple</color> "
         "<color=\"grey\">grey</color> <color=#FF4FA3>#FF4FA3</color>",
         36);
    Text(b.scene, panel, "icons", {30, 130, 960, 58},
         "<sprite=0> coin  <sprite=1> energy  <sprite=2> gem  <sprite=3> cooldown  <sprite=4> star",
         36);
    Text(b.scene, panel, "bold", {30, 188, 960, 54},
         "<b>Bold</b> and plain; N0 amounts: <color=\"orange\"><b><sprite=0> " + FormatN0(1234567) +
             "</b></color>  <color=\"red\">" + FormatN0(-37) + "</color>",
         36);
    Text(b.scene, panel, "columns", {30, 244, 960, 54},
         "Attack<pos=30%><b><color=\"red\">120</color></"
         "b><pos=55%>Speed<pos=85%><b><color=\"blue\">85</color></b>",
         36);
    // The odd colour tag near the end is itself the sample, as the sentence around it says.
    // Correcting its spelling would remove the case it shows.
    Text(b.scene, panel, "wrapped", {30, 300, 600, 150},
         "Long texts wrap at spaces to fit their box,<br>a break starts a new line; a bad "
         "<colour=red> tag shows as "
         "written.",
         30, SOFT_INK);
    // All three labels get the same 312 wide box (340 less 14 on either side), so the alignment
    // argument alone moves the words.
    GameObject& aligned = Box(b.scene, panel, "aligned", {650, 304, 340, 146});
    aligned.AddComponent<Image>(Color::Rgb(0xEEF1FA), 20);
    Text(b.scene, aligned, "left", {14, 0, 312, 48}, "Left", 30, INK, HorizontalAlign::Left);
    Text(b.scene, aligned, "centre", {14, 48, 312, 48}, "Centre", 30, INK, HorizontalAlign::Center);
    Text(b.scene, aligned, "right", {14, 96, 312, 48}, "Right", 30, INK, HorizontalAlign::Right);
}

void ButtonsPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = Panel(b.scene, canvas, "Buttons", {30, 660, 1020, 230}).gameObject();
    Heading(b.scene, panel, "Buttons", 1020);
    // The buttons sit in a grid row: four equal cells, centred.
    GameObject& row = Box(b.scene, panel, "Row", {0, 76, 1020, 100});
    auto& grid = row.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({225, 100});
    grid.SetCellSpacing({18, 0});
    grid.SetColumns(4);
    // The labels below the row are not grid children, so their places repeat the grid's sums: four
    // cells and three gaps take 4 * 225 + 3 * 18 = 954, and half of the remaining 66 gives 33. One
    // column further is 225 + 18 = 243, two are 486. A change to the cell size or spacing has to
    // be carried into these numbers too.
    constexpr float LEFT = (1020 - (4 * 225 + 3 * 18)) / 2.0f;
    Label& taps = Text(b.scene, panel, "tapCount", {LEFT, 180, 225, 44}, "Taps: 0", 32, SOFT_INK,
                       HorizontalAlign::Center);
    Label& holds = Text(b.scene, panel, "holdStatus", {LEFT + 243, 180, 225, 44}, "Hold me", 32,
                        SOFT_INK, HorizontalAlign::Center);

    Button& tap = MakeButton(b.scene, row, "tapButton", {0, 0, 225, 100}, "TAP", GREEN);
    // The counter is shared with the callback by value, since a plain local would be gone when
    // this function returns. The label is captured by reference and therefore has to live as long
    // as the subscription can fire.
    auto count = std::make_shared<int>(0);
    b.controller.Keep(
        tap.Clicked.Subscribe([&taps, count] { taps.SetText("Taps: " + FormatN0(++*count)); }));

    // Both events of this button write to the same label, so it shows whichever came last.
    Button& hold = MakeButton(b.scene, row, "holdButton", {0, 0, 225, 100}, "HOLD", ORANGE);
    b.controller.Keep(
        hold.Held.Subscribe([&holds] { holds.SetText("<color=\"orange\">Held!</color>"); }));
    b.controller.Keep(hold.Clicked.Subscribe([&holds] { holds.SetText("Tapped, not held"); }));

    Button& locked = MakeButton(b.scene, row, "lockedButton", {0, 0, 225, 100}, "LOCKED", GREY);
    locked.SetInteractable(false);

    Button& play =
        MakeButton(b.scene, row, "playButton", {0, 0, 225, 100}, "PLAY <sprite=4>", BLUE);
    // This button has no subscription; pressing it changes nothing on the page.
    play.gameObject().AddComponent<Pulse>(0.06f, 1.1f);
    Text(b.scene, panel, "lockedNote", {LEFT + 486, 180, 468, 44}, "disabled  \u00B7  pulsing", 30,
         MUTED, HorizontalAlign::Center);
}

// Fills both pointers for the caller, which passes them on to the controller. They point at
// components that belong to the scene's objects, so nobody holding them may delete them.
void BarsPanel(Builder& b, GameObject& canvas, Image*& healthOut, Image*& clockOut) {
    GameObject& panel = Panel(b.scene, canvas, "Bars", {30, 910, 1020, 250}).gameObject();
    Heading(b.scene, panel, "Bars, fills and a slider", 1020);

    Image& health = Bar(b.scene, panel, "healthTrack", {30, 84, 560, 50}, Color::Rgb(0x7CFF9B),
                        Color::Rgb(0x1FAA59));
    // Nothing ties the fill to the text below it: 0.75 and "75/100" are written separately and
    // have to be changed together.
    health.SetFillAmount(0.75f);
    healthOut = &health;
    Text(b.scene, panel, "healthText", {30, 134, 560, 40}, "HP 75/100<color=\"blue\"> (15)</color>",
         30, INK);

    Bar(b.scene, panel, "rampageTrack", {620, 80, 60, 150}, Color::Rgb(0xFF8A8A),
        Color::Rgb(0xE8384F), true)
        .SetFillAmount(0.6f);

    GameObject& clockBack = Box(b.scene, panel, "cooldownBack", {720, 80, 150, 150});
    // A radius of half the side turns each square into a disc: 75 for the 150 back, 65 for the 130
    // clock. The offset of 10 leaves an even rim around the clock.
    clockBack.AddComponent<Image>(Color::Rgb(0xDDE3F5), 75);
    GameObject& clock = Box(b.scene, clockBack, "cooldown", {10, 10, 130, 130});
    Image& c = clock.AddComponent<Image>(Color::Rgb(0x2F80FF), 65);
    c.SetGradientBottom(Color::Rgb(0x1C4BA8));
    c.SetCutoff(0.35f);
    clockOut = &c;
    Text(b.scene, panel, "cooldownNote", {880, 120, 120, 70}, "<sprite=3> 2", 40, INK)
        .SetBold(true);

    Label& volumeLabel =
        Text(b.scene, panel, "volumeLabel", {30, 184, 220, 56}, "Volume 60%", 32, INK);
    GameObject& sliderObject = Box(b.scene, panel, "volume", {250, 180, 340, 64});
    Slider& slider = sliderObject.AddComponent<Slider>();
    // Set before the subscription below, so the handler does not run for this first value. That is
    // why the label is created with "Volume 60%" already in it.
    slider.SetValue(0.6f);
    b.controller.Keep(slider.ValueChanged.Subscribe([&volumeLabel](float v) {
        // Rounds to the nearest percent: 0.996 gives 99.6 and shows as 100%, where cutting off the
        // fraction would show 99%.
        volumeLabel.SetText("Volume " + FormatN0(std::lround(v * 100.0f)) + "%");
    }));
}

void ControlsPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = Panel(b.scene, canvas, "Controls", {30, 1180, 1020, 150}).gameObject();
    Label& sortLabel = Text(b.scene, panel, "sortLabel", {30, 20, 220, 110}, "Sort by", 34, INK);
    sortLabel.SetBold(true);
    GameObject& dropObject = Box(b.scene, panel, "sort", {180, 28, 330, 94});
    Dropdown& dropdown = dropObject.AddComponent<Dropdown>();
    dropdown.SetOptions({"Level", "Rarity", "Type"});
    // The new value is used directly as an index into the options, 1 giving "Rarity", so it has to
    // lie within the list. The label keeps its first text until a choice changes.
    b.controller.Keep(dropdown.ValueChanged.Subscribe([&sortLabel, &dropdown](int v) {
        sortLabel.SetText("Sort: " + dropdown.Options()[static_cast<size_t>(v)]);
    }));

    // A canvas group at half opacity that switches its button off.
    GameObject& faded = Box(b.scene, panel, "fadedGroup", {530, 28, 230, 94});
    CanvasGroup& group = faded.AddComponent<CanvasGroup>();
    group.SetAlpha(0.45f);
    group.SetInteractable(false);
    // The parent is the faded group and not the panel, which is what puts the button under the
    // group's opacity and switch. The button's own state is left alone.
    MakeButton(b.scene, faded, "groupButton", {0, 0, 230, 94}, "GROUP", GREEN, 38);

    Button& fadeButton =
        MakeButton(b.scene, panel, "fadeButton", {780, 28, 210, 94}, "FADE", BLUE, 40);
    // Captures the controller itself through a renamed reference, so the callback does not depend
    // on the Builder.
    b.controller.Keep(fadeButton.Clicked.Subscribe([&c = b.controller] { c.PlayFade(); }));
}

// Returns the scroll view and fills readout with the label for its position; the text is only a
// starting value, and the controller receives both to work with.
ScrollView& ScrollPanel(Builder& b, GameObject& canvas, Label*& readout) {
    GameObject& panel = Panel(b.scene, canvas, "Scroll", {30, 1350, 500, 325}).gameObject();
    Heading(b.scene, panel, "Rounds", 500);
    readout = &Text(b.scene, panel, "position", {300, 18, 180, 50}, "Scroll: 100%", 28, MUTED,
                    HorizontalAlign::Right);
    GameObject& view = Box(b.scene, panel, "list", {20, 76, 460, 232});
    view.AddComponent<Image>(Color::Rgb(0xEEF1FA), 22);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    GameObject& content = b.scene.CreateObject("Content", &view);
    content.AddComponent<RectTransform>().StretchWidth(0, 0);
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetPadding({12, 12, 12, 12});
    column.SetSpacing(10);
    // The content grows with its rows: 12 * 84 for the rows, 11 * 10 between them and 24 of
    // padding make 1142, well over the view's height of 232, so there is something to scroll.
    column.SetFitContentHeight(true);
    const char* cities[] = {"Toy Town",    "Brick Bay",  "Gumdrop Hills", "Pebble Port",
                            "Neon Alley",  "Cloud Park", "Sugar Docks",   "Rumble Ring",
                            "Bolt Square", "Comet Cove", "Zap Zone",      "Crown Keep"};
    for (int i = 0; i < 12; ++i) {
        // Names and printed numbers count from 1, while the city list is indexed from 0. The
        // loop's 12 has to match the length of that list.
        GameObject& row = b.scene.CreateObject("Row " + std::to_string(i + 1), &content);
        row.AddComponent<RectTransform>();
        row.AddComponent<LayoutElement>().SetPreferredHeight(84);
        Image& face =
            row.AddComponent<Image>(i % 2 ? Color::Rgb(0xFFFFFF) : Color::Rgb(0xFFF6D6), 18);
        face.SetOutline(Color::Rgb(0xE3E7F2), 3);
        row.AddComponent<Button>();
        std::string stars;
        // i * 7 % 4 runs through 0, 3, 2, 1 and repeats, giving a fixed mix of ratings: the first
        // row has no filled star, the second three, the third two. The remaining places up to
        // three get the hollow star.
        for (int s = 0; s < 3; ++s)
            stars += s < (i * 7 % 4) ? "<sprite=4>" : "<color=#C8CCD8>\u2606</color>";
        Text(b.scene, row, "Label", {20, 0, 400, 84},
             "<b>" + std::to_string(i + 1) + ".</b> " + cities[i] + "<pos=72%>" + stars, 32, INK);
    }
    return scroll;
}

void MessageBoxPanel(Builder& b, GameObject& canvas) {
    GameObject& panel =
        Panel(b.scene, canvas, "MessageBox", {550, 1350, 500, 325}, PANEL, 40).gameObject();
    // Starts 10 left of the panel and is 20 wider, so the ribbon overhangs by 10 on both sides.
    GameObject& ribbon =
        Panel(b.scene, panel, "TitleBar", {-10, -6, 520, 84}, Color::Rgb(0xFF5C7A), 30)
            .gameObject();
    ribbon.GetComponent<Image>()->SetGradientBottom(Color::Rgb(0xE8384F));
    Label& title = Text(b.scene, ribbon, "Title", {0, 0, 520, 84}, "HOORAY!", 46, Color{},
                        HorizontalAlign::Center);
    title.SetBold(true);
    title.SetShadow(Color{120, 0, 30, 160}, {0, 4});
    Label& message = Text(
        b.scene, panel, "Message", {24, 84, 452, 112},
        "You won <sprite=0> <b>" + FormatN0(1250) + "</b> and <sprite=2> <b>5</b>!\nPlay again?",
        32, INK, HorizontalAlign::Center);
    message.SetAutoShrink(24);
    // Fits exactly between its neighbours: the message ends at 84 + 112 = 196, and 196 + 36 = 232
    // is where the buttons start.
    Label& answer =
        Text(b.scene, panel, "answer", {30, 196, 440, 36}, "", 28, MUTED, HorizontalAlign::Center);
    Button& yes = MakeButton(b.scene, panel, "yesButton", {26, 232, 140, 76}, "YES", GREEN, 38);
    Button& no = MakeButton(b.scene, panel, "noButton", {180, 232, 140, 76}, "NO", RED, 38);
    Button& ok = MakeButton(b.scene, panel, "okButton", {334, 232, 140, 76}, "OK", BLUE, 38);
    // The answers only rewrite this one label; the box stays on the page, and the last press is
    // the one shown.
    b.controller.Keep(yes.Clicked.Subscribe([&answer] { answer.SetText("Answer: YES"); }));
    b.controller.Keep(no.Clicked.Subscribe([&answer] { answer.SetText("Answer: NO"); }));
    b.controller.Keep(ok.Clicked.Subscribe([&answer] { answer.SetText("Answer: OK"); }));
}

// The sky stops 1920 - 1690 = 230 above the bottom edge. Covering that strip as well would hide
// the monsters, which are not part of the canvas.
void Background(Builder& b, GameObject& canvas) {
    GameObject& sky = b.scene.CreateObject("Background", &canvas);
    sky.AddComponent<RectTransform>().Stretch(0, 0, 0, 1920 - MONSTER_BAND_TOP);
    Image& gradient = sky.AddComponent<Image>(Color::Rgb(0x5EC8FF));
    gradient.SetGradientBottom(Color::Rgb(0x8A6CFF));
    // Decoration must not catch presses, so the sky and each bubble are taken out of hit testing.
    gradient.SetRaycastTarget(false);
    // Soft bubbles for a playful backdrop.
    const RectF bubbles[] = {
        {-80, 420, 300, 300}, {860, 760, 340, 340}, {760, 1500, 220, 220}, {-60, 1240, 200, 200}};
    for (const RectF& r : bubbles) {
        GameObject& bubble = Box(b.scene, sky, "Bubble", r);
        // Half the width as radius gives a circle only because every rectangle in the list is
        // square.
        bubble.AddComponent<Image>(Color{255, 255, 255, 40}, r.w * 0.5f).SetRaycastTarget(false);
    }
}

// A soft edge over the world band, so the monster row reads as part of the page.
void MonsterBand(Builder& b, GameObject& canvas) {
    // The band gets no image of its own, which keeps the world visible through it; only the thin
    // edge at its top is painted, fading from alpha 110 to 0 over 14 units.
    GameObject& band = Band(b.scene, canvas, "Monsters", MONSTER_BAND_TOP, 1920 - MONSTER_BAND_TOP);
    GameObject& edge = Band(b.scene, band, "Edge", 0, 14);
    Image& shade = edge.AddComponent<Image>(Color{40, 30, 110, 110});
    shade.SetGradientBottom(Color{40, 30, 110, 0});
    shade.SetRaycastTarget(false);
}

}  // namespace

// Order matters in three places: the controller exists before any panel subscribes, SetAnimated
// runs after BarsPanel and ScrollPanel have filled the pointers, and the fade is created as the
// last child of the canvas, after all the panels it has to cover.
void BuildGallery(Game& game) {
    Scene& scene = game.GetScene();
    GameObject& canvas = scene.CreateObject("Gallery");
    canvas.AddComponent<Canvas>();
    auto& controller = canvas.AddComponent<GalleryController>();
    Builder b{scene, controller};
    Background(b, canvas);
    TopBar(b, canvas);
    RichTextPanel(b, canvas);
    ButtonsPanel(b, canvas);
    Image* health = nullptr;
    Image* clock = nullptr;
    BarsPanel(b, canvas, health, clock);
    ControlsPanel(b, canvas);
    Label* readout = nullptr;
    ScrollView& scroll = ScrollPanel(b, canvas, readout);
    MessageBoxPanel(b, canvas);
    MonsterBand(b, canvas);
    // Takes the scene and not the canvas: the monsters stand in the world, behind the strip that
    // Background leaves open.
    BuildGalleryMonsters(scene);
    controller.SetAnimated(health, clock, readout, &scroll);

    GameObject& fade = scene.CreateObject("Fade", &canvas);
    fade.AddComponent<RectTransform>().Stretch();
    // ControlsPanel has already subscribed the button that calls PlayFade, but a press can only
    // arrive after this function is done, so setting the overlay here is early enough.
    controller.SetFade(&fade.AddComponent<FadeOverlay>());
}

}  // namespace klonky
