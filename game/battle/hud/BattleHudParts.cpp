/*
 * Builds the revive panel and the battle intro as hidden children of the battle screen's object,
 * then hands them to the HUD. Each builder lays out its boxes with fixed coordinates and stores
 * pointers to the changing labels, images and buttons in the view that will drive them. The revive
 * buttons are also subscribed here, with the subscriptions kept by the HUD, whereas the intro is
 * only built and is played from the HUD's binding. Sibling order matters: the revive panel is
 * moved over the existing widgets, and the intro is created after it.
 */
#include "game/battle/hud/BattleHudParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimationController.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/BattleIntro.h"
#include "game/battle/hud/BattleIntroLines.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/battle/hud/RevivePanelView.h"
#include "game/ui/UiKit.h"

namespace klonky {

using namespace Ui;

namespace {

void BuildRevive(BattleHud& hud, BattleScreen& screen) {
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    // Reuses the panel object and its RevivePanel if the screen already has them, and creates
    // whichever is absent. An existing RectTransform keeps its layout; only a new one is
    // stretched.
    GameObject* object = root.Child("RevivePanel");
    if (!object) object = &scene.CreateObject("RevivePanel", &root);
    auto* panel = object->GetComponent<RevivePanel>();
    if (!panel) panel = &object->AddComponent<RevivePanel>();
    panel->battleScreen = &screen;
    if (!object->GetComponent<RectTransform>()) object->AddComponent<RectTransform>().Stretch();
    // The whole shade is the hold area: holding anywhere hurries the countdown.
    object->AddComponent<Image>(Color{40, 0, 20, 170});
    auto& hold = object->AddComponent<Button>();
    // Three equal colours, so holding the shade does not tint it.
    hold.SetColors(WHITE, WHITE, WHITE);
    auto& view = object->AddComponent<RevivePanelView>();
    // Runs before the timer, text and button pointers below are filled in, so Bind cannot rely on
    // them.
    view.Bind(*panel);

    // Centred across a 1080-wide layout: 90 + 900 + 90. The coordinates of the card's children are
    // relative to the card.
    GameObject& card = Panel(scene, *object, "card", {90, 330, 900, 1260}, PANEL, 56).gameObject();
    Text(scene, card, "title", {0, 30, 900, 110}, "KNOCKED OUT!", 80, Color::Rgb(0xc92a40),
         HorizontalAlign::Center)
        .SetBold(true);
    Text(scene, card, "subtitle", {0, 130, 900, 60}, "Revive and fight on?", 44, INK,
         HorizontalAlign::Center);
    GameObject& clock = Box(scene, card, "timer", {300, 210, 300, 300});
    clock.AddComponent<Image>(Color::Rgb(0x1a1c3a), 150);
    // Inset by 14 on each side (14 + 272 + 14 = 300). The radii 150 and 136 are half of 300 and
    // 272, so both shapes are round and the clock shows as an even rim.
    Image& ring = Box(scene, clock, "fill", {14, 14, 272, 272})
                      .AddComponent<Image>(Color::Rgb(0x2f80ff), 136);
    ring.SetGradientBottom(Color::Rgb(0x1c4ba8));
    ring.SetRaycastTarget(false);
    view.timer = &ring;
    view.secondsText =
        &Text(scene, clock, "seconds", {0, 0, 300, 300}, "10", 130, WHITE, HorizontalAlign::Center);
    view.secondsText->SetBold(true);
    view.secondsText->SetShadow(Color{10, 30, 90, 200}, {0, 6});
    Text(scene, card, "hint", {0, 520, 900, 50}, "Hold anywhere to hurry", 34, MUTED,
         HorizontalAlign::Center);

    struct Row {
        const char* name;
        const char* caption;
        ButtonColours colours;
        float y;
    };
    // Makes one wide button and, through the out-pointers, its optional count and price labels. A
    // null pointer means that label is not created at all.
    auto row = [&](Row r, Label** count, Label** price) -> Button& {
        Button& b = MakeButton(scene, card, r.name, {60, r.y, 780, 140}, "", r.colours, 50);
        // MakeButton's own label is moved to the left to leave room for columns: in the 780-wide
        // button the caption starts at 30, the count covers 420 to 540 and the price 550 to 750.
        b.gameObject().Child("Label")->GetComponent<RectTransform>()->Place({0, 0}, {30, 0},
                                                                            {420, 140}, {0, 0});
        Label& caption = *b.gameObject().Child("Label")->GetComponent<Label>();
        caption.SetText(r.caption);
        caption.SetAlignment(HorizontalAlign::Left);
        if (count) {
            *count = &Text(scene, b.gameObject(), "count", {420, 0, 120, 140}, "", 42,
                           r.colours.label, HorizontalAlign::Center);
            (*count)->SetBold(true);
        }
        if (price) {
            // Centred vertically in the 140-high button (26 + 88 + 26); radius 44 is half its
            // height, which gives round ends.
            Image& pill = Panel(scene, b.gameObject(), "price", {550, 26, 200, 88},
                                Color{255, 255, 255, 235}, 44);
            pill.SetShadow(CLEAR, {});
            *price = &Text(scene, pill.gameObject(), "text", {0, 0, 200, 88}, "", 40, INK,
                           HorizontalAlign::Center);
            (*price)->SetBold(true);
        }
        return b;
    };
    // Rows are 140 high and 160 apart (590, 750, 910), leaving gaps of 20. The last ends at 1050,
    // above the NO THANKS button at 1080.
    Button& revive =
        row({"reviveButton", "REVIVE", GREEN, 590}, &view.reviveCountText, &view.reviveText);
    Button& full = row({"fullReviveButton", "FULL REVIVE", PURPLE, 750}, &view.fullReviveCountText,
                       &view.fullReviveText);
    Button& video = row({"videoButton", "<sprite=4> WATCH A VIDEO", BLUE, 910}, nullptr, nullptr);
    Button& no =
        MakeButton(scene, card, "noThanksButton", {200, 1080, 500, 120}, "NO THANKS", GREY, 46);
    view.reviveButton = &revive.gameObject();
    view.fullReviveButton = &full.gameObject();
    view.videoButton = &video.gameObject();

    // The handlers hold the panel's raw pointer and the HUD keeps them for its lifetime, so the
    // panel must last as long as the HUD.
    RevivePanel* p = panel;
    hud.Keep(revive.Clicked.Subscribe([p] { p->ReviveClicked(); }));
    hud.Keep(full.Clicked.Subscribe([p] { p->FullReviveClicked(); }));
    hud.Keep(video.Clicked.Subscribe([p] { p->VideoClicked(); }));
    hud.Keep(no.Clicked.Subscribe([p] { p->NoThanksClicked(); }));
    hud.Keep(hold.PointerDown.Subscribe([p] { p->Press(); }));
    hud.Keep(hold.PointerUp.Subscribe([p] { p->Release(); }));
    // Sliding off the shade ends the hold just as lifting does. An exit can come without a press,
    // so Release has to accept a call when nothing is held.
    hud.Keep(hold.PointerExit.Subscribe([p] { p->Release(); }));
    hud.revivePanel = &view;
    // Over the HUD: the panel was made with the screen, before the widgets.
    object->SetParent(nullptr);
    // Leaving the root and rejoining it puts the panel last among the root's children. This covers
    // only widgets that already exist, so they must be built before this runs.
    object->SetParent(&root);
    object->SetActive(false);
}

void BuildIntro(BattleHud& hud, BattleScreen& screen) {
    Scene& scene = screen.scene();
    GameObject& root = Fill(scene, screen.gameObject(), "BattleIntro");
    auto& intro = root.AddComponent<BattleIntro>();
    auto& animator = root.AddComponent<AnimationController>();
    animator.AddState({"Done", 1.0f, true, "", "", {}});
    // Runs once for INTRO_TIME and then passes to "Done", which loops and names no next state, so
    // the animator rests there.
    animator.AddState({BattleIntro::INTRO_STATE, BattleIntro::INTRO_TIME, false, "Done", "", {}});
    intro.animator = &animator;
    // The double pointers are addresses of BattleIntro's own fields, so one loop body can build
    // both halves and fill in the right members for each.
    struct Half {
        const char* name;
        float y;
        Image** back;
        MonsterPortrait** portrait;
        Label** label;
        Label** level;
    };
    for (Half h : {Half{"opponent", 0, &intro.opponentBack, &intro.enemyImage, &intro.enemyName,
                        &intro.enemyLevel},
                   Half{"player", 960, &intro.playerBack, &intro.playerImage, &intro.playerName,
                        &intro.playerLevel}}) {
        GameObject& back = Box(scene, root, std::string(h.name) + "Back", {0, h.y, 1080, 960});
        *h.back = &back.AddComponent<Image>(WHITE);
        Box(scene, back, "lines", {0, 0, 1080, 960}).AddComponent<BattleIntroLines>();
        // The offset is exactly 0 or 960, so this comparison tells the opponent's upper half from
        // the player's lower one.
        bool top = h.y == 0;
        // The halves mirror each other: the opponent's portrait spans 480 to 1040 and the player's
        // 40 to 600, each 40 from its edge. The name plate sits towards the opposite side, 30 from
        // that edge.
        GameObject& portrait =
            Box(scene, back, "portrait", {top ? 480.0f : 40.0f, top ? 150.0f : 200.0f, 560, 560});
        *h.portrait = &portrait.AddComponent<MonsterPortrait>();
        (*h.portrait)->Backing = Color{255, 255, 255, 90};
        // The name sits on a dark plate: it reads on every type's colour.
        Image& plate =
            Panel(scene, back, "namePlate", {top ? 30.0f : 370.0f, top ? 630.0f : 110.0f, 680, 130},
                  Color::Rgb(0x1a1c3a), 40);
        plate.SetOutline(Color{255, 255, 255, 200}, 5);
        Label& name = Text(scene, plate.gameObject(), "name", {30, 0, 440, 130}, "", 90, WHITE,
                           top ? HorizontalAlign::Left : HorizontalAlign::Right);
        // The player's plate has its level badge on the left, from 20 to 200, so the name moves
        // from 30 to 210. On the opponent's plate the name ends at 470 and the badge starts at
        // 480.
        if (!top)
            name.gameObject().GetComponent<RectTransform>()->Place({0, 0}, {210, 0}, {440, 130},
                                                                   {0, 0});
        name.SetBold(true);
        // Names stay on one line; a long one is fitted by shrinking from size 90 towards 50
        // instead of wrapping out of the plate.
        name.SetWrap(false);
        name.SetAutoShrink(50);
        Image& badge = Panel(scene, plate.gameObject(), "level",
                             {top ? 480.0f : 20.0f, 20, 180, 90}, GOLD, 45);
        badge.SetOutline(Color::Rgb(0xb88a00), 5);
        Label& level = Text(scene, badge.gameObject(), "text", {0, 0, 180, 90}, "", 48, INK,
                            HorizontalAlign::Center);
        level.SetBold(true);
        level.SetWrap(false);
        level.SetAutoShrink(30);
        *h.level = &level;
        *h.label = &name;
    }
    // Created after both halves so that it lies over them, anchored to the root's centre, where
    // the halves meet at 960 in a 1920-high layout.
    GameObject& vs = scene.CreateObject("vs", &root);
    vs.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    Label& label = vs.AddComponent<Label>("VS", 230, Color::Rgb(0xffd23f));
    label.SetBold(true);
    label.SetAlignment(HorizontalAlign::Center);
    label.SetShadow(Color{120, 20, 0, 230}, {0, 12});
    label.SetRaycastTarget(false);
    intro.vs = &vs;
    hud.intro = &intro;
    root.SetActive(false);
}

}  // namespace

// Call once the other widgets exist and before monsters are linked or unlinked, since Unlink and
// the intro handler use hud.intro directly.
void BuildReviveAndIntro(BattleHud& hud, BattleScreen& screen) {
    BuildRevive(hud, screen);
    BuildIntro(hud, screen);
}

}  // namespace klonky
