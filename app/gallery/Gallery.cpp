#include "app/gallery/Gallery.h"

#include <string>

#include "app/gallery/GalleryController.h"
#include "app/gallery/GalleryMonsters.h"
#include "engine/core/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace klonky {
namespace {

// The house palette: bright, saturated, with a dark ink for text on light panels.
constexpr Color INK = Color::Rgb(0x2B2D42);
constexpr Color PANEL = Color::Rgb(0xFFFFFF, 240);
constexpr Color NAVY = Color::Rgb(0x262A6B);
constexpr Color SHADOW{20, 20, 60, 70};
// Below this the gallery is open: the world's monster row shows through.
constexpr float MONSTER_BAND_TOP = 1690.0f;

struct ButtonLook {
    Color top, bottom, edge;
};
constexpr ButtonLook GREEN{Color::Rgb(0x4BE08A), Color::Rgb(0x1FAA59), Color::Rgb(0x128040)};
constexpr ButtonLook ORANGE{Color::Rgb(0xFFC04D), Color::Rgb(0xFF8A00), Color::Rgb(0xB85E00)};
constexpr ButtonLook BLUE{Color::Rgb(0x6AB0FF), Color::Rgb(0x2F6FE0), Color::Rgb(0x1C4BA8)};
constexpr ButtonLook RED{Color::Rgb(0xFF7A7A), Color::Rgb(0xE8384F), Color::Rgb(0xA51D33)};
constexpr ButtonLook GREY{Color::Rgb(0xC9CCD6), Color::Rgb(0x9499A8), Color::Rgb(0x6B7080)};

class Builder {
public:
    Builder(Scene& s, GalleryController& c) : scene(s), controller(c) {}

    GameObject& Object(GameObject& parent, const std::string& name, RectF box) {
        GameObject& o = scene.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Place({0, 0}, {box.x, box.y}, {box.w, box.h}, {0, 0});
        return o;
    }

    GameObject& Panel(GameObject& parent, const std::string& name, RectF box, Color color = PANEL, float radius = 36) {
        GameObject& o = Object(parent, name, box);
        Image& image = o.AddComponent<Image>(color, radius);
        image.SetShadow(SHADOW, {0, 10});
        return o;
    }

    Label& Text(GameObject& parent, const std::string& name, RectF box, const std::string& text, float size = 38,
                Color color = INK, HorizontalAlign h = HorizontalAlign::Left) {
        GameObject& o = Object(parent, name, box);
        Label& label = o.AddComponent<Label>(text, size, color);
        label.SetAlignment(h, VerticalAlign::Middle);
        return label;
    }

    // A chunky game button: gradient face, dark rim, drop shadow, bold white caption.
    Button& MakeButton(GameObject& parent, const std::string& name, RectF box, const std::string& caption,
                       ButtonLook look, float size = 44) {
        GameObject& o = Object(parent, name, box);
        Image& face = o.AddComponent<Image>(look.top, box.h * 0.32f);
        face.SetGradientBottom(look.bottom);
        face.SetOutline(look.edge, 5);
        face.SetShadow(look.edge.WithAlpha(150), {0, 9});
        Button& button = o.AddComponent<Button>();
        Label& label = Text(o, "Label", {0, 0, box.w, box.h}, caption, size, Color{}, HorizontalAlign::Center);
        label.SetBold(true);
        label.SetWrap(false);
        label.SetAutoShrink(size * 0.6f);
        label.SetShadow(look.edge.WithAlpha(200), {0, 4});
        return button;
    }

    Label& Heading(GameObject& panel, const std::string& text, float width) {
        Label& label = Text(panel, "Heading", {30, 14, width - 60, 56}, text, 40, NAVY);
        label.SetBold(true);
        return label;
    }

    Scene& scene;
    GalleryController& controller;
};

void TopBar(Builder& b, GameObject& canvas) {
    GameObject& bar = b.Panel(canvas, "TopBar", {0, 0, 1080, 150}, NAVY, 0);
    bar.GetComponent<Image>()->SetGradientBottom(Color::Rgb(0x1B1E52));
    Label& title = b.Text(bar, "Title", {36, 20, 550, 110}, "<color=#FFD23F>KLONKY</color> GALLERY", 60, Color{});
    title.SetBold(true);
    title.SetWrap(false);
    title.SetAutoShrink(36);
    title.SetShadow(Color{0, 0, 0, 140}, {0, 5});
    GameObject& coins = b.Panel(bar, "Coins", {600, 38, 250, 76}, Color{0, 0, 0, 90}, 38);
    coins.GetComponent<Image>()->SetShadow(Color{0, 0, 0, 0}, {});
    b.Text(coins, "Amount", {14, 0, 222, 76}, "<sprite=0> " + FormatN0(12500), 40, Color{}, HorizontalAlign::Center)
        .SetBold(true);
    GameObject& gems = b.Panel(bar, "Gems", {866, 38, 190, 76}, Color{0, 0, 0, 90}, 38);
    gems.GetComponent<Image>()->SetShadow(Color{0, 0, 0, 0}, {});
    b.Text(gems, "Amount", {10, 0, 170, 76}, "<sprite=2> " + FormatN0(340), 40, Color{}, HorizontalAlign::Center)
        .SetBold(true);
}

void RichTextPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = b.Panel(canvas, "RichText", {30, 170, 1020, 470});
    b.Heading(panel, "Rich text", 1020);
    b.Text(panel, "colours", {30, 74, 960, 54},
           "<color=\"red\">red</color> <color=\"green\">green</color> <color=\"blue\">blue</color> "
           "<color=\"yellow\">yellow</color> <color=\"orange\">orange</color> <color=\"purple\">purple</color> "
           "<color=\"grey\">grey</color> <color=#FF4FA3>#FF4FA3</color>",
           36);
    b.Text(panel, "icons", {30, 130, 960, 58},
           "<sprite=0> coin  <sprite=1> energy  <sprite=2> gem  <sprite=3> cooldown  <sprite=4> star", 36);
    b.Text(panel, "bold", {30, 188, 960, 54},
           "<b>Bold</b> and plain; N0 amounts: <color=\"orange\"><b><sprite=0> " + FormatN0(1234567) +
               "</b></color>  <color=\"red\">" + FormatN0(-37) + "</color>",
           36);
    b.Text(panel, "columns", {30, 244, 960, 54},
           "Attack<pos=30%><b><color=\"red\">120</color></b><pos=55%>Speed<pos=85%><b><color=\"blue\">85</color></b>", 36);
    b.Text(panel, "wrapped", {30, 300, 600, 150},
           "Long texts wrap at spaces to fit their box,<br>a break starts a new line; a bad <colour=red> tag shows as "
           "written.",
           30, Color::Rgb(0x4A4E69));
    GameObject& aligned = b.Object(panel, "aligned", {650, 304, 340, 146});
    aligned.AddComponent<Image>(Color::Rgb(0xEEF1FA), 20);
    b.Text(aligned, "left", {14, 0, 312, 48}, "Left", 30, INK, HorizontalAlign::Left);
    b.Text(aligned, "centre", {14, 48, 312, 48}, "Centre", 30, INK, HorizontalAlign::Center);
    b.Text(aligned, "right", {14, 96, 312, 48}, "Right", 30, INK, HorizontalAlign::Right);
}

void ButtonsPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = b.Panel(canvas, "Buttons", {30, 660, 1020, 230});
    b.Heading(panel, "Buttons", 1020);
    // The buttons sit in a grid row: four equal cells, centred.
    GameObject& row = b.Object(panel, "Row", {0, 76, 1020, 100});
    auto& grid = row.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({225, 100});
    grid.SetCellSpacing({18, 0});
    grid.SetColumns(4);
    constexpr float LEFT = (1020 - (4 * 225 + 3 * 18)) / 2.0f;
    Label& taps = b.Text(panel, "tapCount", {LEFT, 180, 225, 44}, "Taps: 0", 32, Color::Rgb(0x4A4E69),
                         HorizontalAlign::Center);
    Label& holds = b.Text(panel, "holdStatus", {LEFT + 243, 180, 225, 44}, "Hold me", 32, Color::Rgb(0x4A4E69),
                          HorizontalAlign::Center);

    Button& tap = b.MakeButton(row, "tapButton", {0, 0, 225, 100}, "TAP", GREEN);
    auto count = std::make_shared<int>(0);
    b.controller.Keep(tap.Clicked.Subscribe([&taps, count] { taps.SetText("Taps: " + FormatN0(++*count)); }));

    Button& hold = b.MakeButton(row, "holdButton", {0, 0, 225, 100}, "HOLD", ORANGE);
    b.controller.Keep(hold.Held.Subscribe([&holds] { holds.SetText("<color=\"orange\">Held!</color>"); }));
    b.controller.Keep(hold.Clicked.Subscribe([&holds] { holds.SetText("Tapped, not held"); }));

    Button& locked = b.MakeButton(row, "lockedButton", {0, 0, 225, 100}, "LOCKED", GREY);
    locked.SetInteractable(false);

    Button& play = b.MakeButton(row, "playButton", {0, 0, 225, 100}, "PLAY <sprite=4>", BLUE);
    play.gameObject().AddComponent<Pulse>(0.06f, 1.1f);
    b.Text(panel, "lockedNote", {LEFT + 486, 180, 468, 44}, "disabled  \u00B7  pulsing", 30, Color::Rgb(0x8D99AE),
           HorizontalAlign::Center);
}

void BarsPanel(Builder& b, GameObject& canvas, Image*& healthOut, Image*& clockOut) {
    GameObject& panel = b.Panel(canvas, "Bars", {30, 910, 1020, 250});
    b.Heading(panel, "Bars, fills and a slider", 1020);

    GameObject& track = b.Object(panel, "healthTrack", {30, 84, 560, 50});
    track.AddComponent<Image>(Color::Rgb(0x3A3F5C), 25);
    GameObject& fill = b.Object(track, "health", {5, 5, 550, 40});
    Image& health = fill.AddComponent<Image>(Color::Rgb(0x7CFF9B), 20);
    health.SetGradientBottom(Color::Rgb(0x1FAA59));
    health.SetFillMethod(Image::FillMethod::Horizontal);
    health.SetFillAmount(0.75f);
    healthOut = &health;
    b.Text(panel, "healthText", {30, 134, 560, 40}, "HP 75/100<color=\"blue\"> (15)</color>", 30, INK);

    GameObject& rampage = b.Object(panel, "rampageTrack", {620, 80, 60, 150});
    rampage.AddComponent<Image>(Color::Rgb(0x3A3F5C), 18);
    GameObject& rampageFill = b.Object(rampage, "rampage", {6, 6, 48, 138});
    Image& r = rampageFill.AddComponent<Image>(Color::Rgb(0xFF8A8A), 14);
    r.SetGradientBottom(Color::Rgb(0xE8384F));
    r.SetFillMethod(Image::FillMethod::Vertical);
    r.SetFillAmount(0.6f);

    GameObject& clockBack = b.Object(panel, "cooldownBack", {720, 80, 150, 150});
    clockBack.AddComponent<Image>(Color::Rgb(0xDDE3F5), 75);
    GameObject& clock = b.Object(clockBack, "cooldown", {10, 10, 130, 130});
    Image& c = clock.AddComponent<Image>(Color::Rgb(0x2F80FF), 65);
    c.SetGradientBottom(Color::Rgb(0x1C4BA8));
    c.SetCutoff(0.35f);
    clockOut = &c;
    b.Text(panel, "cooldownNote", {880, 120, 120, 70}, "<sprite=3> 2", 40, INK).SetBold(true);

    Label& volumeLabel = b.Text(panel, "volumeLabel", {30, 184, 220, 56}, "Volume 60%", 32, INK);
    GameObject& sliderObject = b.Object(panel, "volume", {250, 180, 340, 64});
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.SetValue(0.6f);
    b.controller.Keep(slider.ValueChanged.Subscribe([&volumeLabel](float v) {
        volumeLabel.SetText("Volume " + FormatN0(std::lround(v * 100.0f)) + "%");
    }));
}

void ControlsPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = b.Panel(canvas, "Controls", {30, 1180, 1020, 150});
    Label& sortLabel = b.Text(panel, "sortLabel", {30, 20, 220, 110}, "Sort by", 34, INK);
    sortLabel.SetBold(true);
    GameObject& dropObject = b.Object(panel, "sort", {180, 28, 330, 94});
    Dropdown& dropdown = dropObject.AddComponent<Dropdown>();
    dropdown.SetOptions({"Level", "Rarity", "Type"});
    b.controller.Keep(dropdown.ValueChanged.Subscribe([&sortLabel, &dropdown](int v) {
        sortLabel.SetText("Sort: " + dropdown.Options()[static_cast<size_t>(v)]);
    }));

    // A canvas group at half opacity that switches its button off.
    GameObject& faded = b.Object(panel, "fadedGroup", {530, 28, 230, 94});
    CanvasGroup& group = faded.AddComponent<CanvasGroup>();
    group.SetAlpha(0.45f);
    group.SetInteractable(false);
    b.MakeButton(faded, "groupButton", {0, 0, 230, 94}, "GROUP", GREEN, 38);

    Button& fadeButton = b.MakeButton(panel, "fadeButton", {780, 28, 210, 94}, "FADE", BLUE, 40);
    b.controller.Keep(fadeButton.Clicked.Subscribe([&c = b.controller] { c.PlayFade(); }));
}

ScrollView& ScrollPanel(Builder& b, GameObject& canvas, Label*& readout) {
    GameObject& panel = b.Panel(canvas, "Scroll", {30, 1350, 500, 325});
    b.Heading(panel, "Rounds", 500);
    readout = &b.Text(panel, "position", {300, 18, 180, 50}, "Scroll: 100%", 28, Color::Rgb(0x8D99AE), HorizontalAlign::Right);
    GameObject& view = b.Object(panel, "list", {20, 76, 460, 232});
    view.AddComponent<Image>(Color::Rgb(0xEEF1FA), 22);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    GameObject& content = b.scene.CreateObject("Content", &view);
    content.AddComponent<RectTransform>().StretchWidth(0, 0);
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetPadding({12, 12, 12, 12});
    column.SetSpacing(10);
    column.SetFitContentHeight(true);
    const char* cities[] = {"Toy Town", "Brick Bay", "Gumdrop Hills", "Pebble Port", "Neon Alley", "Cloud Park",
                            "Sugar Docks", "Rumble Ring", "Bolt Square", "Comet Cove", "Zap Zone", "Crown Keep"};
    for (int i = 0; i < 12; ++i) {
        GameObject& row = b.scene.CreateObject("Row " + std::to_string(i + 1), &content);
        row.AddComponent<RectTransform>();
        row.AddComponent<LayoutElement>().SetPreferredHeight(84);
        Image& face = row.AddComponent<Image>(i % 2 ? Color::Rgb(0xFFFFFF) : Color::Rgb(0xFFF6D6), 18);
        face.SetOutline(Color::Rgb(0xE3E7F2), 3);
        row.AddComponent<Button>();
        std::string stars;
        for (int s = 0; s < 3; ++s) stars += s < (i * 7 % 4) ? "<sprite=4>" : "<color=#C8CCD8>\u2606</color>";
        b.Text(row, "Label", {20, 0, 400, 84},
               "<b>" + std::to_string(i + 1) + ".</b> " + cities[i] + "<pos=72%>" + stars, 32, INK);
    }
    return scroll;
}

void MessageBoxPanel(Builder& b, GameObject& canvas) {
    GameObject& panel = b.Panel(canvas, "MessageBox", {550, 1350, 500, 325}, PANEL, 40);
    GameObject& ribbon = b.Panel(panel, "TitleBar", {-10, -6, 520, 84}, Color::Rgb(0xFF5C7A), 30);
    ribbon.GetComponent<Image>()->SetGradientBottom(Color::Rgb(0xE8384F));
    Label& title = b.Text(ribbon, "Title", {0, 0, 520, 84}, "HOORAY!", 46, Color{}, HorizontalAlign::Center);
    title.SetBold(true);
    title.SetShadow(Color{120, 0, 30, 160}, {0, 4});
    Label& message = b.Text(panel, "Message", {24, 84, 452, 112},
                            "You won <sprite=0> <b>" + FormatN0(1250) + "</b> and <sprite=2> <b>5</b>!\nPlay again?",
                            32, INK, HorizontalAlign::Center);
    message.SetAutoShrink(24);
    Label& answer = b.Text(panel, "answer", {30, 196, 440, 36}, "", 28, Color::Rgb(0x8D99AE), HorizontalAlign::Center);
    Button& yes = b.MakeButton(panel, "yesButton", {26, 232, 140, 76}, "YES", GREEN, 38);
    Button& no = b.MakeButton(panel, "noButton", {180, 232, 140, 76}, "NO", RED, 38);
    Button& ok = b.MakeButton(panel, "okButton", {334, 232, 140, 76}, "OK", BLUE, 38);
    b.controller.Keep(yes.Clicked.Subscribe([&answer] { answer.SetText("Answer: YES"); }));
    b.controller.Keep(no.Clicked.Subscribe([&answer] { answer.SetText("Answer: NO"); }));
    b.controller.Keep(ok.Clicked.Subscribe([&answer] { answer.SetText("Answer: OK"); }));
}

void Background(Builder& b, GameObject& canvas) {
    GameObject& sky = b.scene.CreateObject("Background", &canvas);
    sky.AddComponent<RectTransform>().Stretch(0, 0, 0, 1920 - MONSTER_BAND_TOP);
    Image& gradient = sky.AddComponent<Image>(Color::Rgb(0x5EC8FF));
    gradient.SetGradientBottom(Color::Rgb(0x8A6CFF));
    gradient.SetRaycastTarget(false);
    // Soft bubbles for a playful backdrop.
    const RectF bubbles[] = {{-80, 420, 300, 300}, {860, 760, 340, 340}, {760, 1500, 220, 220}, {-60, 1240, 200, 200}};
    for (const RectF& r : bubbles) {
        GameObject& bubble = b.Object(sky, "Bubble", r);
        bubble.AddComponent<Image>(Color{255, 255, 255, 40}, r.w * 0.5f).SetRaycastTarget(false);
    }
}

// A soft edge over the world band, so the monster row reads as part of the page.
void MonsterBand(Builder& b, GameObject& canvas) {
    GameObject& band = b.Object(canvas, "Monsters", {0, MONSTER_BAND_TOP, 1080, 1920 - MONSTER_BAND_TOP});
    GameObject& edge = b.Object(band, "Edge", {0, 0, 1080, 14});
    Image& shade = edge.AddComponent<Image>(Color{40, 30, 110, 110});
    shade.SetGradientBottom(Color{40, 30, 110, 0});
    shade.SetRaycastTarget(false);
}

}  // namespace

void BuildGallery(Game& game) {
    Scene& scene = game.GetScene();
    GameObject& canvas = scene.CreateObject("Gallery");
    canvas.AddComponent<Canvas>();
    auto& controller = canvas.AddComponent<GalleryController>();
    Builder b(scene, controller);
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
    BuildGalleryMonsters(scene);
    controller.SetAnimated(health, clock, readout, &scroll);

    GameObject& fade = scene.CreateObject("Fade", &canvas);
    fade.AddComponent<RectTransform>().Stretch();
    controller.SetFade(&fade.AddComponent<FadeOverlay>());
}

}  // namespace klonky
