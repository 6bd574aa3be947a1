/*
 * Builds the map screen's widgets in code on the screen's own object and keeps them in step with
 * it. Data comes one way: the screen raises Changed or TimersChanged, and Show or ShowTimers
 * copies its values into the widgets. Control goes the other way: button presses and drags call
 * the screen's methods, and the view makes no choice of its own. Build creates the widgets first,
 * then the subscriptions, and last fills the display once, since both show methods use the widget
 * pointers unchecked.
 */
#include "game/campaign/MapView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/MapDragSurface.h"
#include "game/campaign/MapTrainingButtons.h"
#include "game/collection/PortraitCache.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

// Vertical places on a layout 1080 units wide, y growing downwards. They depend on each other: the
// title ends at 495, the arrows span 860 to 1030, the fight button 1330 to 1500, and the timers
// start at 1530.
constexpr float TOP = 165;  // under the top bar
constexpr float TITLE_HEIGHT = 330;
constexpr float SLOT_SIZE = 150, SLOT_GAP = 24;
constexpr float SLOTS_TOP = 160;  // inside the title panel
constexpr float ARROW_TOP = 860;
constexpr float FIGHT_TOP = 1330;
constexpr float TIMER_TOP = 1530;

}  // namespace

const FieldList<MapView>& MapView::Fields() {
    static const FieldList<MapView> fields{};
    return fields;
}

MapView& MapView::Build(MapScreen& screen) {
    using namespace Ui;
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    MapView& view = root.AddComponent<MapView>();
    view.screen = &screen;

    // Covers the whole root and is made before the buttons, so it comes ahead of them among the
    // root's children. It knows nothing of the map: the two callbacks pass the pointer and the
    // release on to the screen.
    GameObject& drag = Fill(scene, root, "drag");
    auto& surface = drag.AddComponent<MapDragSurface>();
    surface.Dragged = [&screen](glm::vec2 p) { screen.OnDrag(p); };
    surface.Released = [&screen] { screen.EndDrag(); };

    Image& title = PanelOn(Band(scene, root, "title", TOP, TITLE_HEIGHT), NAVY.WithAlpha(225), 0);
    GameObject& titleObject = title.gameObject();
    view.name = &Text(scene, titleObject, "name", {40, 14, 1000, 80}, "", 62, WHITE,
                      HorizontalAlign::Center);
    view.name->SetBold(true);
    view.name->SetAutoShrink(36);
    view.reward = &Text(scene, titleObject, "reward", {40, 96, 1000, 54}, "", 42, GOLD,
                        HorizontalAlign::Center);
    // The slots are all built at x 0, as their number on show varies with the tournament; Show
    // gives them their real x. Each has a portrait and, in its lower right corner, the mark for a
    // defeated opponent.
    for (size_t i = 0; i < MapScreen::ROUND_SLOTS; ++i) {
        SlotWidgets& w = view.slots[i];
        Image& face = Panel(scene, titleObject, "round" + std::to_string(i),
                            {0, SLOTS_TOP, SLOT_SIZE, SLOT_SIZE}, WHITE, SLOT_SIZE / 2);
        face.SetRaycastTarget(false);
        w.root = &face.gameObject();
        w.portrait =
            &Box(scene, *w.root, "portrait", {0, 0, SLOT_SIZE, SLOT_SIZE}).AddComponent<Image>();
        w.portrait->SetRaycastTarget(false);
        Image& mark = Panel(scene, *w.root, "defeated", {SLOT_SIZE - 64, SLOT_SIZE - 64, 64, 64},
                            RED.edge, 32);
        mark.SetRaycastTarget(false);
        mark.SetOutline(WHITE, 4);
        Text(scene, mark.gameObject(), "x", {0, 0, 64, 64}, "X", 40, WHITE, HorizontalAlign::Center)
            .SetBold(true);
        w.defeated = &mark.gameObject();
    }

    view.left = &MakeButton(scene, root, "leftButton", {30, ARROW_TOP, 130, 170}, "<", ORANGE, 80);
    view.right =
        &MakeButton(scene, root, "rightButton", {920, ARROW_TOP, 130, 170}, ">", ORANGE, 80);
    // Where the daily reward puts its button, clear of the arrows and the title.
    Box(scene, root, "dailyRewardPlace", {30, TOP + TITLE_HEIGHT + 30, 180, 180});

    // Stands just above the fight button, from y 1160 to 1300, leaving a gap of 30. Show turns it
    // on and off as a whole through its root object.
    Image& lock = Panel(scene, root, "tournamentLocked", {190, FIGHT_TOP - 170, 700, 140},
                        NAVY.WithAlpha(235), 36);
    lock.SetRaycastTarget(false);
    Text(scene, lock.gameObject(), "title", {0, 12, 700, 64}, "LOCKED", 54, WHITE,
         HorizontalAlign::Center)
        .SetBold(true);
    Text(scene, lock.gameObject(), "text", {20, 76, 660, 48}, "Win the tournament before it", 34,
         GOLD, HorizontalAlign::Center)
        .SetAutoShrink(24);
    view.locked = &lock.gameObject();

    // The lower row holds three buttons with gaps of 20: gauntlet from x 30 to 280, fight from 300
    // to 780, training from 800 to 1050. Widening one means moving its neighbours.
    view.fight =
        &MakeButton(scene, root, "smashButton", {300, FIGHT_TOP, 480, 170}, "FIGHT", GREEN, 72);
    view.gauntlett = &MakeButton(scene, root, "gauntlettButton", {30, FIGHT_TOP + 10, 250, 150},
                                 "Gauntlet", PURPLE, 42);
    MapTrainingButtons::Build(scene, root, screen, {800, FIGHT_TOP + 10, 250, 150});

    Image& timers =
        Panel(scene, root, "timers", {140, TIMER_TOP, 800, 140}, NAVY.WithAlpha(225), 36);
    timers.SetRaycastTarget(false);
    view.energy = &Text(scene, timers.gameObject(), "energyTxt", {20, 10, 760, 62}, "", 42, WHITE,
                        HorizontalAlign::Center);
    view.trainTime = &Text(scene, timers.gameObject(), "trainTimeTxt", {20, 74, 760, 52}, "", 34,
                           GOLD, HorizontalAlign::Center);

    MapView* v = &view;
    view.links.push_back(screen.Changed.Subscribe([v] { v->Show(); }));
    view.links.push_back(screen.TimersChanged.Subscribe([v] { v->ShowTimers(); }));
    view.links.push_back(view.fight->Clicked.Subscribe([&screen] { screen.SmashPressed(); }));
    view.links.push_back(
        view.gauntlett->Clicked.Subscribe([&screen] { screen.GauntlettClicked(); }));
    view.links.push_back(view.left->Clicked.Subscribe([&screen] { screen.LeftClick(); }));
    view.links.push_back(view.right->Clicked.Subscribe([&screen] { screen.RightClick(); }));
    // The screen may have raised its events before this view subscribed, so the present values are
    // read here.
    view.Show();
    view.ShowTimers();
    return view;
}

// The links capture this view and the screen by address, so they must not outlive the view.
void MapView::OnDestroy() {
    links.clear();
}

void MapView::Show() {
    name->SetText(screen->TournamentName());
    reward->SetText(screen->TournamentReward());
    // Counted first because the row's width depends on it. The gap count is guarded for zero, as
    // shown is unsigned and 0 - 1 would wrap to a huge number.
    size_t shown = 0;
    for (const RoundSlot& slot : screen->RoundSlots()) shown += slot.shown ? 1 : 0;
    // The portraits shown stand centred in the title.
    const float rowWidth = float(shown) * SLOT_SIZE + float(shown > 0 ? shown - 1 : 0) * SLOT_GAP;
    for (size_t i = 0; i < slots.size(); ++i) {
        const RoundSlot& slot = screen->RoundSlots()[i];
        SlotWidgets& w = slots[i];
        w.root->SetActive(slot.shown);
        // Three portraits make a row of 3 * 150 + 2 * 24 = 498, so they start at 291, 465 and 639
        // and end at 789, with 291 left on either side. The slot's index sets its place, so the
        // row is centred only if the shown slots come first.
        const float x = (1080 - rowWidth) / 2 + float(i) * (SLOT_SIZE + SLOT_GAP);
        w.root->GetComponent<RectTransform>()->Place({0, 0}, {x, SLOTS_TOP}, {SLOT_SIZE, SLOT_SIZE},
                                                     {0, 0});
        w.defeated->SetActive(slot.defeated);
        w.portrait->SetColor(slot.tint);
        // A portrait needs an image, a cache and a texture from it; if one is missing, the widget
        // keeps the texture it had.
        if (slot.monsterImage)
            if (PortraitCache* cache = PortraitCache::Instance())
                if (TextureId face = cache->Portrait(*slot.monsterImage))
                    w.portrait->SetTexture(face);
    }
    locked->SetActive(screen->Locked());
    // The lock panel and the button follow the same flag, which SmashPressed checks again before
    // it asks for a fight.
    fight->SetInteractable(!screen->Locked());
    gauntlett->gameObject().SetActive(screen->GauntlettShown());
    left->SetInteractable(screen->CanLeft());
    right->SetInteractable(screen->CanRight());
}

// Kept apart from Show so that a ticking countdown changes two labels and leaves the portraits and
// buttons alone. The energy text arrives as a whole phrase, while the training text is just the
// time and gets its words here.
void MapView::ShowTimers() {
    energy->SetText(screen->EnergyText());
    trainTime->SetText("Training in " + screen->TrainingTimeText());
}

}  // namespace klonky
