/*
 * Builds the battle HUD's objects in code and links them to the components that run them. The
 * helpers each make one kind of widget at a fixed box, in the coordinates of its parent, and fill
 * in the component's pointers. BattleHud::Build calls them in an order that lets later widgets
 * refer to earlier ones, stores the results on the hud, and ends with Bind once those pointers are
 * set. Panels and hints that appear only at certain moments are created here already, but
 * inactive.
 */
#include "game/battle/hud/BattleHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/world/AnimationController.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/hud/BattleHudParts.h"
#include "game/battle/hud/BattleIntro.h"
#include "game/battle/hud/BattleItemSlot.h"
#include "game/battle/hud/BattleLogView.h"
#include "game/battle/hud/GauntlettPanelsView.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/hud/HealthBarScaler.h"
#include "game/battle/hud/HealthChange.h"
#include "game/battle/hud/ItemPanel.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/battle/hud/MoveButton.h"
#include "game/battle/hud/MoveInfoPanel.h"
#include "game/battle/hud/PauseScreen.h"
#include "game/battle/hud/RampageBar.h"
#include "game/battle/hud/RevivePanelView.h"
#include "game/battle/hud/StatusPill.h"
#include "game/battle/hud/TrainingHud.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/monsters/Monster.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;
constexpr Color BAR_BACK{20, 22, 50, 210};

// A bar with a change bar behind its top bar, both filling from the left.
HealthBarScaler& MakeBar(Scene& scene, GameObject& parent, const std::string& name, RectF box,
                         Color top, Color bottom) {
    Image& track = Panel(scene, parent, name, box, Color{0, 0, 0, 140}, box.h * 0.5f);
    track.SetShadow(CLEAR, {});
    GameObject& o = track.gameObject();
    auto& scaler = o.AddComponent<HealthBarScaler>();
    // Thin bars get a thinner rim. The health bar, 590 by 46, keeps 5 on each side and an inner
    // bar of 580 by 36; the shield bar, 590 by 16, keeps 2 and an inner bar of 586 by 12. With 5
    // the shield would be left only 6 high.
    float inset = box.h > 20 ? 5.0f : 2.0f;
    RectF inner{inset, inset, box.w - 2 * inset, box.h - 2 * inset};
    // Made before the top bar, and with the same box, so that the top bar covers it wherever both
    // are filled; only the part filled beyond the top bar's end can be seen.
    Image& change =
        Box(scene, o, "change", inner).AddComponent<Image>(scaler.damageColor, inner.h * 0.5f);
    change.SetFillMethod(Image::FillMethod::Horizontal);
    Image& topBar = Box(scene, o, "top", inner).AddComponent<Image>(top, inner.h * 0.5f);
    topBar.SetGradientBottom(bottom);
    topBar.SetFillMethod(Image::FillMethod::Horizontal);
    scaler.topBar = &topBar;
    scaler.changeBar = &change;
    return scaler;
}

// The parts inside sit at fixed offsets meant for a box of 800 by 196, the size both callers pass:
// the bars end at x 786 and the portrait at y 178. A box of another size needs these offsets
// changed too; only its position can be chosen freely. The texts start empty and are reached later
// through the HealthBar's pointers.
HealthBar& MakeHealthBar(Scene& scene, GameObject& parent, const std::string& name, RectF box) {
    Image& back = Panel(scene, parent, name, box, BAR_BACK, 44);
    back.SetOutline(Color{255, 255, 255, 60}, 3);
    GameObject& o = back.gameObject();
    auto& bar = o.AddComponent<HealthBar>();
    GameObject& portraitBox = Box(scene, o, "portrait", {12, 12, 166, 166});
    bar.portrait = &portraitBox.AddComponent<MonsterPortrait>();
    bar.nameText = &Text(scene, o, "name", {196, 10, 400, 64}, "", 48, WHITE);
    bar.nameText->SetBold(true);
    // A name stays on one line and shrinks from 48 down to 30 when it is long, since a second line
    // would run into the health bar that starts at y 82.
    bar.nameText->SetWrap(false);
    bar.nameText->SetAutoShrink(30);
    bar.nameText->SetShadow(Color{0, 0, 0, 160});
    Image& pill = Panel(scene, o, "colour", {606, 16, 180, 54}, WHITE, 27);
    pill.SetShadow(CLEAR, {});
    bar.colourImage = &pill;
    bar.levelText = &Text(scene, pill.gameObject(), "level", {0, 0, 180, 54}, "", 36, WHITE,
                          HorizontalAlign::Center);
    bar.levelText->SetBold(true);
    bar.levelText->SetShadow(Color{0, 0, 0, 120}, {0, 3});
    bar.healthBar = &MakeBar(scene, o, "health", {196, 82, 590, 46}, Color::Rgb(0x7cff9b),
                             Color::Rgb(0x1faa59));
    // Fits the gap exactly: the health bar ends at 82 + 46 = 128, this one runs from 132 to 148,
    // and the health figures start at 148.
    bar.shieldBar = &MakeBar(scene, o, "shield", {196, 132, 590, 16}, Color::Rgb(0x8fd8ff),
                             Color::Rgb(0x2f80ff));
    bar.healthText = &Text(scene, o, "healthText", {196, 148, 330, 40}, "", 34, WHITE);
    bar.healthText->SetBold(true);
    bar.healthText->SetWrap(false);
    // Pairs the address of a HealthBar pointer with the look of its tag, so that one loop can
    // build the tags and store each in its own member. The three tags share one box over the foot
    // of the portrait, so no more than one should be active at a time; they all start hidden.
    struct Mark {
        GameObject** slot;
        const char* name;
        const char* text;
        Color color;
    };
    for (Mark m : {Mark{&bar.advantage, "advantage", "STRONG", Color::Rgb(0x1a7f36)},
                   Mark{&bar.disadvantage, "disadvantage", "WEAK", Color::Rgb(0xc92a40)},
                   Mark{&bar.neutral, "neutral", "EVEN", MUTED}}) {
        Image& tag = Panel(scene, o, m.name, {12, 150, 166, 36}, m.color, 18);
        tag.SetShadow(CLEAR, {});
        Text(scene, tag.gameObject(), "text", {0, 0, 166, 36}, m.text, 26, WHITE,
             HorizontalAlign::Center)
            .SetBold(true);
        *m.slot = &tag.gameObject();
        tag.gameObject().SetActive(false);
    }
    // Four slots, 66 apart: they start at x 530, 596, 662 and 728, and the last ends at 790, just
    // inside the 800 wide bar. A fifth would stick out. Their order in statusIcons runs from left
    // to right.
    for (int i = 0; i < 4; ++i) {
        Image& face = Panel(scene, o, "status" + std::to_string(i),
                            {530.0f + 66.0f * static_cast<float>(i), 146, 62, 58}, WHITE, 16);
        face.SetShadow(CLEAR, {});
        face.SetOutline(Color{255, 255, 255, 90}, 2);
        auto& status = face.gameObject().AddComponent<StatusPill>();
        status.back = &face;
        status.icon = &Text(scene, face.gameObject(), "icon", {0, 0, 52, 58}, "", 44, WHITE,
                            HorizontalAlign::Center);
        // The badge hangs over the face's lower right corner: it ends at 70 by 64 on a face of 62
        // by 58.
        Image& badge = Panel(scene, face.gameObject(), "turns", {36, 30, 34, 34}, Ui::NAVY, 17);
        badge.SetShadow(CLEAR, {});
        badge.SetOutline(WHITE, 2);
        status.turnsBadge = &badge.gameObject();
        status.turns = &Text(scene, badge.gameObject(), "text", {0, 0, 34, 34}, "", 24, WHITE,
                             HorizontalAlign::Center);
        status.turns->SetBold(true);
        face.gameObject().SetActive(false);
        bar.statusIcons.push_back(&status);
    }
    return bar;
}

// A bar's floating numbers, on a layer of their own over the whole battle: they show in the
// close-ups that hide the HUD and over the "CRITICAL HIT!" banner. home: where they show when
// the monster cannot be placed on the canvas.
void MakePopups(Scene& scene, GameObject& layer, HealthBar& bar, glm::vec2 home) {
    bar.popupHome = home;
    // Three per bar, made up front, so up to three numbers of one bar can be on screen together.
    // The bar's own name goes into the object's name, which keeps the two bars' popups apart on
    // the layer they share.
    for (int i = 0; i < 3; ++i) {
        GameObject& p =
            scene.CreateObject(bar.gameObject().Name() + "Popup" + std::to_string(i), &layer);
        auto& rect = p.AddComponent<RectTransform>();
        rect.Place({0, 0}, home, {520, 170});
        // The layer lies over the whole battle, so a number must let taps through to the buttons
        // under it.
        p.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
        auto& change = p.AddComponent<HealthChange>();
        Label& label = p.AddComponent<Label>("", HealthChange::FONT_SIZE, WHITE);
        label.SetBold(true);
        label.SetWrap(false);
        label.SetAlignment(HorizontalAlign::Center);
        label.SetShadow(Color{40, 0, 10, 230}, {0, 8});
        label.SetRaycastTarget(false);
        change.text = &label;
        p.SetActive(false);
        bar.popups.push_back(&change);
    }
}

MoveButton& MakeMoveButton(Scene& scene, GameObject& parent, int index, RectF box,
                           MoveInfoPanel& info) {
    Button& button = MakeButton(scene, parent, "move" + std::to_string(index), box, "", ORANGE, 58);
    GameObject& o = button.gameObject();
    auto& move = o.AddComponent<MoveButton>();
    move.button = &button;
    move.background = o.GetComponent<Image>();
    // MakeButton's own caption, created empty above, becomes the move's name, so the button has no
    // second label.
    move.nameText = o.Child("Label")->GetComponent<Label>();
    // The name in the middle, the picture and power on the top corners, the cooldown below.
    o.Child("Label")->GetComponent<RectTransform>()->Place({0, 0}, {16, 84}, {box.w - 32, 100},
                                                           {0, 0});
    move.typeIcon = &Text(scene, o, "icon", {14, 8, 96, 90}, "", 70, WHITE);
    // For the 495 by 262 boxes that Build passes, the badge runs from x 323 to 479, 16 short of
    // the right edge, and ends at y 78, above the name that starts at 84. The cooldown line then
    // takes y 178 to 242.
    Image& badge = Panel(scene, o, "power", {box.w - 172, 16, 156, 62}, Color{30, 16, 40, 150}, 31);
    badge.SetShadow(CLEAR, {});
    badge.SetRaycastTarget(false);
    move.powerBadge = &badge.gameObject();
    move.powerText = &Text(scene, badge.gameObject(), "text", {4, 0, 148, 62}, "", 40, WHITE,
                           HorizontalAlign::Center);
    move.powerText->SetBold(true);
    move.powerText->SetWrap(false);
    move.cooldownText = &Text(scene, o, "cooldown", {16, box.h - 84, box.w - 32, 64}, "", 40,
                              ORANGE.label, HorizontalAlign::Center);
    move.cooldownText->SetBold(true);
    move.otherLabels.push_back(move.nameText);
    // The four buttons share one info panel, which therefore has to exist before the first of them
    // is made.
    move.moveInfoPanel = &info;
    return move;
}

MoveInfoPanel& MakeMoveInfoPanel(Scene& scene, GameObject& parent) {
    // The component sits on the shade that fills the parent, not on the card, so switching this
    // one object on or off shows or hides the dimming and the card together.
    GameObject& shade = Fill(scene, parent, "MoveInfoPanel");
    shade.AddComponent<Image>(SHADE);
    auto& panel = shade.AddComponent<MoveInfoPanel>();
    Image& card = Panel(scene, shade, "card", {90, 600, 900, 600}, PANEL, 48);
    GameObject& c = card.gameObject();
    panel.icon = &Panel(scene, c, "icon", {44, 44, 136, 136}, WHITE, 68);
    panel.picture = &Text(scene, panel.icon->gameObject(), "picture", {0, 0, 136, 136}, "", 96,
                          WHITE, HorizontalAlign::Center);
    panel.nameText = &Text(scene, c, "name", {210, 36, 660, 84}, "", 60, NAVY);
    panel.nameText->SetBold(true);
    panel.nameText->SetWrap(false);
    panel.nameText->SetAutoShrink(36);
    // As with the marks of the health bar, the table holds the address of each label pointer so
    // the loop can fill it. The figures start 210 apart, and the last ends at 850 on a card 900
    // wide.
    struct Figure {
        Label** label;
        const char* name;
        float x;
    };
    for (Figure f :
         {Figure{&panel.powerText, "power", 210}, Figure{&panel.accuracyText, "accuracy", 420},
          Figure{&panel.cooldownText, "cooldown", 630}}) {
        *f.label = &Text(scene, c, f.name, {f.x, 124, 220, 60}, "", 40, SOFT_INK);
        (*f.label)->SetBold(true);
        (*f.label)->SetWrap(false);
        (*f.label)->SetAutoShrink(28);
    }
    panel.descriptionText = &Text(scene, c, "description", {44, 210, 812, 240}, "", 42, INK);
    // Three buttons built in this file carry the name closeButton, so a lookup by name has to
    // start from the panel that is meant.
    MakeButton(scene, c, "closeButton", {250, 470, 400, 100}, "OK", BLUE);
    shade.SetActive(false);
    return panel;
}

// Returns the bar and hands the button back through buttonOut, since the hud keeps a pointer to
// both.
RampageBar& MakeRampage(Scene& scene, GameObject& parent, RectF box, Button*& buttonOut) {
    Button& button = MakeButton(scene, parent, "rampageButton", box, "", PURPLE, 40);
    GameObject& o = button.gameObject();
    auto& bar = o.AddComponent<RampageBar>();
    bar.flash = o.GetComponent<Image>();
    GameObject& track = Box(scene, o, "meter", {40, 22, box.w - 80, box.h - 110});
    // This gradient is the full meter and its size is not tied to the charge; the level shows by
    // how much of it the cover made next leaves bare.
    Image& fill = track.AddComponent<Image>(Color::Rgb(0xff4d6d), 22);
    fill.SetGradientBottom(Color::Rgb(0xffd23f));
    fill.SetRaycastTarget(false);
    // The dark cover over the empty part, hanging from the top.
    Image& empty = Box(scene, track, "empty", {0, 0, box.w - 80, box.h - 110})
                       .AddComponent<Image>(Color{25, 10, 45, 220}, 22);
    empty.SetFillMethod(Image::FillMethod::Vertical);
    empty.SetFillOrigin(Image::FillOrigin::End);
    empty.SetRaycastTarget(false);
    // The bar's image is the cover and not the colour, so its fill amount is the share still
    // missing: a meter that is 30% full needs a cover at 0.7.
    bar.bar = &empty;
    // The face flashes white when the meter is full: the caption keeps a plate of its own.
    Image& plate =
        Panel(scene, o, "captionPlate", {14, box.h - 80, box.w - 28, 62}, Color::Rgb(0x3d1566), 31);
    plate.SetShadow(CLEAR, {});
    plate.SetRaycastTarget(false);
    GameObject& captionObject = *o.Child("Label");
    // Once moved, the label is placed in the plate's coordinates, which is why it starts at 0, 0
    // below and takes the plate's size. It also stops being a direct child of the button.
    captionObject.SetParent(&plate.gameObject());
    Label& caption = *captionObject.GetComponent<Label>();
    caption.SetText("RAMPAGE");
    caption.SetFontSize(40);
    captionObject.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {box.w - 28, 62}, {0, 0});
    // Hangs over the button's upper right corner: on a box 200 wide it runs from x 114 to 214 and
    // starts 18 above the top.
    Image& x2 = Panel(scene, o, "x2", {box.w - 86, -18, 100, 70}, Color::Rgb(0xffd23f), 35);
    Text(scene, x2.gameObject(), "text", {0, 0, 100, 70}, "x2", 44, Color::Rgb(0x5a2396),
         HorizontalAlign::Center)
        .SetBold(true);
    bar.doubleLabel = &x2.gameObject();
    x2.gameObject().SetActive(false);
    // Covers the whole button with a clear image. Unlike the meter's images it keeps its raycast
    // target, so while it is active it can take the taps that would otherwise press the button.
    GameObject& blocker = Box(scene, o, "blocker", {0, 0, box.w, box.h});
    blocker.AddComponent<Image>(CLEAR);
    bar.blocker = &blocker;
    buttonOut = &button;
    return bar;
}

BattleLogView& MakeLog(Scene& scene, GameObject& parent, RectF box) {
    GameObject& o = Box(scene, parent, "BattleLog", box);
    auto& view = o.AddComponent<BattleLogView>();
    Image& back = Box(scene, o, "panel", {0, 0, box.w, box.h})
                      .AddComponent<Image>(Color{15, 18, 45, 170}, 28);
    back.SetRaycastTarget(false);
    // The panel is a child and not the view's own object, so it can be hidden without switching
    // off the view.
    view.panel = &back.gameObject();
    // The number of lines comes from BattleLog and their spacing from the view, while the panel's
    // height is whatever the caller's box gives; raising either of the first two means checking
    // that the lines still fit.
    for (int i = 0; i < BattleLog::DEFAULT_LINE_COUNT; ++i) {
        Label& line = Text(scene, back.gameObject(), "line" + std::to_string(i),
                           {24, 12.0f + BattleLogView::LINE_HEIGHT * static_cast<float>(i),
                            box.w - 48, BattleLogView::LINE_HEIGHT},
                           "", 34, WHITE);
        line.SetWrap(false);
        line.SetAutoShrink(24);
        view.lines.push_back(&line);
    }
    return view;
}

GameObject& MakeOverlay(Scene& scene, GameObject& parent, const std::string& name, RectF box,
                        const std::string& text) {
    Image& bubble = Panel(scene, parent, name, box, Color::Rgb(0xfff6d6), 40);
    bubble.SetOutline(Color::Rgb(0xffb000), 6);
    // The bubble leaves taps to whatever lies under it, because a hint may cover the controls.
    bubble.SetRaycastTarget(false);
    Label& label = Text(scene, bubble.gameObject(), "text", {30, 10, box.w - 60, box.h - 20}, text,
                        44, INK, HorizontalAlign::Center);
    label.SetBold(true);
    bubble.gameObject().SetActive(false);
    return bubble.gameObject();
}

// Both flash texts get the same band across the screen, y 620 to 790, so they would overlap if
// shown together. Returning the CanvasGroup gives the caller one handle for the text as a whole.
CanvasGroup& MakeFlashText(Scene& scene, GameObject& parent, const std::string& name,
                           const std::string& text, Color color) {
    GameObject& o = Box(scene, parent, name, {0, 620, 1080, 170});
    auto& group = o.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Label& label =
        Text(scene, o, "text", {0, 0, 1080, 170}, text, 120, color, HorizontalAlign::Center);
    label.SetBold(true);
    label.SetWrap(false);
    label.SetShadow(Color{60, 0, 20, 220}, {0, 8});
    o.SetActive(false);
    return group;
}

PauseScreen& MakePause(Scene& scene, GameObject& parent) {
    GameObject& shade = Fill(scene, parent, "PauseScreen");
    shade.AddComponent<Image>(SHADE);
    GameObject& card = Panel(scene, shade, "card", {90, 520, 900, 820}, PANEL, 56).gameObject();
    Text(scene, card, "title", {0, 40, 900, 110}, "PAUSED", 86, NAVY, HorizontalAlign::Center)
        .SetBold(true);
    Text(scene, card, "volumeLabel", {80, 190, 740, 60}, SpriteTag(Icon::Speaker) + " Volume", 44,
         INK);
    GameObject& slider = Box(scene, card, "volume", {80, 270, 740, 90});
    auto& s = slider.AddComponent<Slider>();
    s.SetColors(Color::Rgb(0xdde3f5), Color::Rgb(0x2f80ff), Color::Rgb(0xffffff));
    MakeButton(scene, card, "resumeButton", {150, 420, 600, 140}, "RESUME", GREEN, 58);
    Button& abandon =
        MakeButton(scene, card, "abandonButton", {150, 600, 600, 140}, "QUIT BATTLE", RED, 52);
    // The battle screen is not known here; Build sets pause.battleScreen right after this returns.
    auto& pause = shade.AddComponent<PauseScreen>();
    pause.volumeSlider = &s;
    // Kept so that the caption of the quit button can be changed later.
    pause.abandonText = abandon.gameObject().Child("Label")->GetComponent<Label>();
    shade.SetActive(false);
    return pause;
}

}  // namespace

// Adds the hud to the screen's own object and builds all its widgets below it. Each call adds
// another BattleHud and another full set of widgets, so it is meant to run once per screen.
BattleHud& BattleHud::Build(BattleScreen& screen, const std::vector<Item*>& items) {
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    // A RectTransform that is already there keeps its placement; only a new one is stretched.
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>().Stretch();
    auto& hud = root.AddComponent<BattleHud>();
    hud.items = items;

    // Widgets for the whole battle first; the HUD root, which close-ups hide, inside.
    GameObject& hudRoot = Fill(scene, root, "Hud");
    // What is made under hudRoot (the bars, the log and the buttons) disappears with it. Whatever
    // must stay visible or usable while it is hidden, such as the flash texts, the hints and the
    // panels, is made under root instead.
    hud.hudRoot = &hudRoot;
    hud.enemyBar = &MakeHealthBar(scene, hudRoot, "EnemyHealthBar", {30, 40, 800, 196});
    hud.pauseButton =
        &MakeButton(scene, hudRoot, "pauseButton", {880, 52, 170, 170}, "II", BLUE, 70);
    hud.battleLog = &MakeLog(scene, hudRoot, {30, 256, 800, 310});
    hud.playerBar = &MakeHealthBar(scene, hudRoot, "PlayerHealthBar", {250, 1010, 800, 196});
    hud.rampageBar = &MakeRampage(scene, hudRoot, {30, 1010, 200, 300}, hud.rampageButton);
    hud.itemButton = &MakeButton(scene, hudRoot, "itemButton", {250, 1222, 360, 88},
                                 SpriteTag(Icon::Bag) + " ITEMS", GREEN, 44);

    // Made ahead of the move buttons because each of them is given a reference to it.
    hud.moveInfoPanel = &MakeMoveInfoPanel(scene, root);
    for (int i = 0; i < 4; ++i) {
        // A grid of two by two, filled row by row. Button 3 gets x 30 + 525 = 555 and y 1336 + 282
        // = 1618, so it ends at 1050 by 1880. The steps are the button's size plus a gap of 30
        // across and 20 down.
        RectF box{30.0f + 525.0f * static_cast<float>(i % 2),
                  1336.0f + 282.0f * static_cast<float>(i / 2), 495, 262};
        // The array counts from 0 but the objects are named from 1: moveButtons[0] is "move1".
        hud.moveButtons[static_cast<size_t>(i)] =
            &MakeMoveButton(scene, hudRoot, i + 1, box, *hud.moveInfoPanel);
    }
    hud.criticalText =
        &MakeFlashText(scene, root, "CriticalText", "CRITICAL HIT!", Color::Rgb(0xffd23f));
    hud.missText = &MakeFlashText(scene, root, "MissText", "MISS!", WHITE);
    GameObject& popups = Fill(scene, root, "Popups");
    MakePopups(scene, popups, *hud.enemyBar, {656, 645});
    MakePopups(scene, popups, *hud.playerBar, {876, 945});

    using Overlay = BattleScreen::Overlay;
    // Overlays are stored by their enum value, so the order of these statements does not matter,
    // but a new Overlay value needs a bubble of its own here.
    hud.overlays[static_cast<size_t>(Overlay::FirstMove)] = &MakeOverlay(
        scene, root, "FirstMoveTutorial", {250, 1216, 800, 104}, "Tap a move to attack!");
    // Beside the bar it speaks of, not over the monsters the player is watching.
    hud.overlays[static_cast<size_t>(Overlay::FirstDamage)] =
        &MakeOverlay(scene, root, "FirstDamageTutorial", {250, 1216, 800, 104},
                     "Ouch! Keep an eye on your health bar.");
    hud.overlays[static_cast<size_t>(Overlay::SecondMove)] =
        &MakeOverlay(scene, root, "SecondMoveTutorial", {250, 1216, 800, 104},
                     "Hold a move to see what it does.");
    // The item button ends at x 250 + 360 = 610. This bubble starts at 630 and so leaves it in
    // sight, while the 800 wide bubbles in the same row lie across it.
    hud.overlays[static_cast<size_t>(Overlay::Potion)] =
        &MakeOverlay(scene, root, "PotionTutorial", {630, 1216, 420, 104}, "Low! Drink a potion!");
    hud.overlays[static_cast<size_t>(Overlay::Rampage)] = &MakeOverlay(
        scene, root, "RampageTutorial", {250, 1216, 800, 104}, "Meter full! Tap RAMPAGE!");
    hud.overlays[static_cast<size_t>(Overlay::Training)] =
        &MakeOverlay(scene, root, "TrainingTutorial", {120, 1700, 840, 150},
                     "Tap left or right to punch the tower. Dodge the red blocks!");
    hud.trainingHud = &TrainingHud::Build(scene, root);

    // The item list.
    GameObject& itemShade = Fill(scene, root, "ItemPanel");
    itemShade.AddComponent<Image>(SHADE);
    auto& itemPanel = itemShade.AddComponent<ItemPanel>();
    GameObject& itemCard =
        Panel(scene, itemShade, "card", {50, 260, 980, 1380}, PANEL, 48).gameObject();
    Text(scene, itemCard, "title", {40, 24, 700, 100}, "ITEMS", 70, NAVY).SetBold(true);
    itemPanel.closeButton =
        &MakeButton(scene, itemCard, "closeButton", {820, 24, 120, 100}, "X", RED, 56);
    itemPanel.list = &Box(scene, itemCard, "list", {20, 140, 940, 1220});
    // The note stays active here; the panel gets a pointer to it and can hide it when there are
    // items to list.
    GameObject& empty = Box(scene, itemCard, "empty", {40, 360, 900, 520});
    Text(scene, empty, "picture", {0, 0, 900, 260}, SpriteTag(Icon::Bag), 220, WHITE,
         HorizontalAlign::Center);
    Text(scene, empty, "title", {0, 280, 900, 90}, "Your bag is empty", 64, NAVY,
         HorizontalAlign::Center)
        .SetBold(true);
    Text(scene, empty, "hint", {60, 380, 780, 120}, "Items you win and buy will wait for you here.",
         40, SOFT_INK, HorizontalAlign::Center);
    itemPanel.emptyNote = &empty;
    // A child of the shade and not of the card, so its box is in the shade's coordinates. It is
    // made after the card and lies over the middle of the list.
    GameObject& buy =
        Panel(scene, itemShade, "BuyPanel", {140, 700, 800, 480}, Color::Rgb(0xfff6d6), 44)
            .gameObject();
    auto& buyPanel = buy.AddComponent<BuyItemPanel>();
    buyPanel.nameText =
        &Text(scene, buy, "name", {40, 30, 720, 90}, "", 60, NAVY, HorizontalAlign::Center);
    buyPanel.nameText->SetBold(true);
    buyPanel.amountText =
        &Text(scene, buy, "amount", {40, 120, 720, 60}, "", 40, INK, HorizontalAlign::Center);
    buyPanel.priceText =
        &Text(scene, buy, "price", {40, 180, 720, 70}, "", 50, INK, HorizontalAlign::Center);
    MakeButton(scene, buy, "buyButton", {60, 300, 400, 130}, "BUY", GREEN, 56);
    MakeButton(scene, buy, "closeButton", {490, 300, 250, 130}, "BACK", GREY, 48);
    buy.SetActive(false);
    itemPanel.buyPanel = &buyPanel;
    // Rows are made on demand, each 100 high with a gap of 10. In the list's height of 1220 the
    // eleventh ends at 1200 and fits, while a twelfth would end at 1310. The function is stored in
    // the panel and holds the scene and the hud by reference, so both must outlive it.
    itemPanel.makeRow = [&scene, &hud](GameObject& list, size_t index) -> BattleItemSlot& {
        GameObject& row = Box(scene, list, "slot" + std::to_string(index),
                              {0, 110.0f * static_cast<float>(index), 940, 100});
        row.AddComponent<Image>(Color::Rgb(0xeef1fa), 28);
        auto& slot = row.AddComponent<BattleItemSlot>();
        slot.fade = &row.AddComponent<CanvasGroup>();
        slot.picture =
            &Text(scene, row, "picture", {14, 4, 92, 92}, "", 76, WHITE, HorizontalAlign::Center);
        slot.nameText = &Text(scene, row, "name", {120, 4, 380, 54}, "", 40, NAVY);
        slot.nameText->SetBold(true);
        slot.nameText->SetWrap(false);
        slot.nameText->SetAutoShrink(26);
        slot.descriptionText =
            &Text(scene, row, "description", {120, 56, 510, 40}, "", 26, SOFT_INK);
        slot.descriptionText->SetWrap(false);
        slot.descriptionText->SetAutoShrink(18);
        slot.amountText =
            &Text(scene, row, "amount", {510, 4, 120, 54}, "", 40, INK, HorizontalAlign::Right);
        // The two buttons share one box: a row offers either using the item or buying it. Both are
        // left active here, so the slot has to hide one of them through useButton and buyButton.
        Button& use = MakeButton(scene, row, "useButton", {650, 12, 270, 76}, "USE", GREEN, 42);
        Button& buyButton = MakeButton(scene, row, "buyButton", {650, 12, 270, 76}, "", ORANGE, 38);
        // The buy button's own caption, created empty, serves as the price label.
        slot.costText = buyButton.gameObject().Child("Label")->GetComponent<Label>();
        slot.useButton = &use.gameObject();
        slot.buyButton = &buyButton.gameObject();
        // The handler holds the slot by reference. That works because the button is a child of the
        // slot's own row, so the two live and die together. Rows made later add their
        // subscriptions to the hud in the same way.
        hud.Keep(use.Clicked.Subscribe([&slot] { slot.Pressed(); }));
        hud.Keep(buyButton.Clicked.Subscribe([&slot] { slot.Buy1(); }));
        return slot;
    };
    itemShade.SetActive(false);
    hud.itemPanel = &itemPanel;

    hud.pauseScreen = &MakePause(scene, root);
    hud.pauseScreen->battleScreen = &screen;

    BuildReviveAndIntro(hud, screen);
    BuildGauntlettPanels(hud, screen);
    // Must stay last: only now are the widgets made above, and those of the two builders just
    // before, all in place.
    hud.Bind(screen);
    return hud;
}

const FieldList<BattleHud>& BattleHud::Fields() {
    // The list is empty because the hud's members are links to widgets that Build creates; a copy
    // does not get them through this list.
    static const FieldList<BattleHud> fields{};
    return fields;
}

}  // namespace klonky
