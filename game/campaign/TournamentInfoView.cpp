/*
 * Builds the widgets of the tournament ladder and keeps them in step with the screen. Build makes
 * the fixed parts once; the screen's Changed event leads to Refresh, which rebuilds the rows when
 * the slots differ and then copies each slot's state with ShowSlot. Clicks go back the other way,
 * to the slot or the screen. For the tutorial, Lift moves a play button out of its row onto the
 * overlay and later back, with Update retrying until the layout allows it.
 */
#include "game/campaign/TournamentInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/campaign/Tournament.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/collection/CollectionLook.h"
#include "game/collection/PortraitCache.h"
#include "game/monsters/Monster.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr float TOP = 165;  // under the top bar
constexpr float TITLE_HEIGHT = 150;
constexpr float FIGHTS_HEIGHT = 90;
constexpr float BOTTOM = 205;  // over the bottom bar
constexpr float GAP = 20;
constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 250;
// Relative to the row; Lift uses the same box to put the button back after the tutorial.
constexpr RectF PLAY_BOX{720, 60, 250, 130};
constexpr float PULSE = 0.08f;

const Ui::ButtonColours& Colours(TournamentSlot::ButtonPicture picture) {
    switch (picture) {
        case TournamentSlot::ButtonPicture::GREEN:
            return Ui::GREEN;
        case TournamentSlot::ButtonPicture::ORANGE:
            return Ui::ORANGE;
        case TournamentSlot::ButtonPicture::RED:
            break;
    }
    // RED and any value outside the enum end up here.
    return Ui::RED;
}

// A round mark drawn on the play button: a word on a small badge.
GameObject& Mark(Scene& scene, GameObject& parent, const char* name, const char* text,
                 Color colour) {
    using namespace Ui;
    Image& badge = Panel(scene, parent, name, {20, 25, PLAY_BOX.w - 40, 80}, colour, 30);
    // The badge covers part of the play button, so it must let taps through to it.
    badge.SetRaycastTarget(false);
    Label& label = Text(scene, badge.gameObject(), "text", {0, 0, PLAY_BOX.w - 40, 80}, text, 38,
                        WHITE, HorizontalAlign::Center);
    label.SetBold(true);
    label.SetAutoShrink(22);
    return badge.gameObject();
}

}  // namespace

const FieldList<TournamentInfoView>& TournamentInfoView::Fields() {
    static const FieldList<TournamentInfoView> fields{};
    return fields;
}

// Adds the view to the screen's own object and returns it with its title and count empty and no
// rows: no round is shown until the screen next raises Changed.
TournamentInfoView& TournamentInfoView::Build(TournamentInfoScreen& screen) {
    using namespace Ui;
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    TournamentInfoView& view = root.AddComponent<TournamentInfoView>();
    view.screen = &screen;

    Image& title = PanelOn(Band(scene, root, "title", TOP, TITLE_HEIGHT), NAVY.WithAlpha(235), 0);
    title.SetOutline(GOLD, 5);
    view.title =
        &Text(scene, title.gameObject(), "name", {40, 0, REFERENCE_WIDTH - 80, TITLE_HEIGHT}, "",
              64, GOLD, HorizontalAlign::Center);
    view.title->SetBold(true);
    view.title->SetAutoShrink(36);

    Image& fights = PanelOn(Band(scene, root, "fights", TOP + TITLE_HEIGHT, FIGHTS_HEIGHT),
                            Color::Rgb(0xffffff, 235), 0);
    view.fights =
        &Text(scene, fights.gameObject(), "fightsCompleted",
              {40, 0, REFERENCE_WIDTH - 80, FIGHTS_HEIGHT}, "", 44, INK, HorizontalAlign::Center);
    view.fights->SetBold(true);

    GameObject& list = scene.CreateObject("list", &root);
    // The top inset is 165 + 150 + 90 = 405, just below the fights band.
    list.AddComponent<RectTransform>().Stretch(0, TOP + TITLE_HEIGHT + FIGHTS_HEIGHT, 0, BOTTOM);
    view.scroll = &list.AddComponent<ScrollView>();
    GameObject& content = scene.CreateObject("Content", &list);
    content.AddComponent<RectTransform>().StretchWidth(0, 0);
    GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
    grid.SetColumns(1);
    grid.SetCellSize({ROW_WIDTH, ROW_HEIGHT});
    grid.SetCellSpacing({GAP, GAP});
    grid.SetPadding({(REFERENCE_WIDTH - ROW_WIDTH) / 2, GAP, GAP, GAP});
    grid.SetFitContentHeight(true);
    view.content = &content;

    // The shade over everything with a word of help; the pointed-at play button is lifted
    // onto it, so it is the one thing to tap. A tap on the shade dismisses it.
    GameObject& tutorial = Fill(scene, root, "tutorial");
    tutorial.AddComponent<Image>(SHADE);
    Button& dismiss = tutorial.AddComponent<Button>();
    view.links.push_back(dismiss.Clicked.Subscribe([&screen] { screen.DismissTutorial(); }));
    Image& help = Panel(scene, tutorial, "help", {90, 1380, 900, 260}, PANEL, 36);
    help.SetOutline(GOLD, 6);
    help.SetRaycastTarget(false);
    Text(scene, help.gameObject(), "text", {40, 20, 820, 220},
         "Each win opens the next round.\nTap PLAY to fight it!", 48, INK, HorizontalAlign::Center)
        .SetBold(true);
    tutorial.SetActive(false);
    view.tutorial = &tutorial;

    view.links.push_back(screen.Changed.Subscribe([&view] { view.Refresh(); }));
    return view;
}

void TournamentInfoView::Refresh() {
    // Slots are compared by address and order, so a Changed that only moves the scroll or ends the
    // tutorial keeps the rows and their subscriptions.
    bool same = slots.size() == screen->Slots().size();
    for (size_t i = 0; same && i < slots.size(); ++i)
        same = slots[i].slot == screen->Slots()[i].get();
    if (!same) Rebuild();
    const Tournament* tournament = screen->CurrentTournament();
    title->SetText(tournament ? tournament->Name : std::string());
    fights->SetText(screen->FightsCompleted());
    tutorial->SetActive(screen->TutorialShown());
    scroll->SetVerticalNormalizedPosition(screen->ScrollPosition());
    for (SlotWidgets& widgets : slots) ShowSlot(widgets);
}

// Replaces all the rows. The screen may already have destroyed the slots that the old widgets
// point to, so `widgets.slot` must not be read in the clean-up loop.
void TournamentInfoView::Rebuild() {
    using namespace Ui;
    Scene& scene = this->scene();
    for (SlotWidgets& widgets : slots) {
        // A lifted button lives under the overlay: it goes with its row.
        if (widgets.lifted) scene.Destroy(widgets.play->gameObject());
        widgets.row->SetActive(false);
        scene.Destroy(*widgets.row);
    }
    slots.clear();
    // The handlers below capture `w` by reference, and growing the vector would move its elements;
    // reserving the full size first keeps those references valid.
    slots.reserve(screen->Slots().size());
    for (const auto& owned : screen->Slots()) {
        TournamentSlot& slot = *owned;
        SlotWidgets& w = slots.emplace_back();
        w.slot = &slot;
        GameObject& row = scene.CreateObject("round" + std::to_string(slot.RoundNumber()), content);
        row.AddComponent<RectTransform>();
        row.AddComponent<CanvasGroup>();
        Image& face = PanelOn(row, WHITE, 30);
        face.SetOutline(Color::Rgb(0xd5d9e6), 4);
        w.row = &row;
        w.portrait = &Box(scene, row, "Portrait", {24, 45, 160, 160}).AddComponent<Image>();
        w.portrait->SetRaycastTarget(false);
        w.type = &Panel(scene, row, "type", {144, 45, 44, 44}, WHITE, 22);
        w.type->SetOutline(WHITE, 4);
        w.name = &Text(scene, row, "MonsterNameText", {210, 24, 490, 64}, "", 50, INK);
        w.name->SetBold(true);
        w.name->SetAutoShrink(28);
        w.level = &Text(scene, row, "RoundNumberText", {210, 92, 490, 48}, "", 38, SOFT_INK);
        w.reward = &Text(scene, row, "RewardText", {210, 142, 300, 48}, "", 36, NAVY);
        w.cost = &Text(scene, row, "RoundCostText", {510, 142, 190, 48}, "", 36, NAVY);
        w.play = &MakeButton(scene, row, "PlayButton", PLAY_BOX, "PLAY", GREEN, 52);
        w.playFace = w.play->gameObject().GetComponent<Image>();
        // Looked up before the marks are added, because they bring labels of their own and the
        // search could return one of those.
        w.playText = w.play->gameObject().GetComponentInChildren<Label>(true);
        w.repeatMark = &Mark(scene, w.play->gameObject(), "repeat", "REPLAY", ORANGE.edge);
        w.lockMark = &Mark(scene, w.play->gameObject(), "lock", "LOCKED", RED.edge);
        w.changed = slot.Changed.Subscribe([this, &w] { ShowSlot(w); });
        w.clicked = w.play->Clicked.Subscribe([this, &slot] {
            // The lifted button is the tutorial's way on: it ends the tutorial as it plays.
            if (slot.OnTutorialOverlay()) screen->DismissTutorial();
            slot.PlayButtonPressed();
        });
    }
}

// Copies one slot's state to its row. It runs from Refresh and from the slot's own Changed, so
// repeating it with nothing new must do no harm.
void TournamentInfoView::ShowSlot(SlotWidgets& w) {
    const TournamentSlot& slot = *w.slot;
    w.row->GetComponent<CanvasGroup>()->SetAlpha(slot.canvasOpacity);
    w.name->SetText(slot.MonsterNameText);
    w.level->SetText(slot.RoundNumberText);
    w.reward->SetText(slot.RewardText);
    w.cost->SetText("<sprite=1> " + slot.RoundCostText);
    w.type->SetColor(TypeColour(slot.monsterType));
    w.type->gameObject().SetActive(slot.Portrait != nullptr);
    // Without a cache, or a texture from it, the image keeps what it had.
    if (slot.Portrait)
        if (PortraitCache* cache = PortraitCache::Instance())
            if (TextureId face = cache->Portrait(*slot.Portrait)) w.portrait->SetTexture(face);
    const Ui::ButtonColours& colours = Colours(slot.buttonImage);
    w.playFace->SetColor(colours.top);
    w.playFace->SetGradientBottom(colours.bottom);
    w.playFace->SetOutline(colours.edge, 6);
    w.playFace->SetShadow(colours.edge.WithAlpha(160), {0, 10});
    w.playText->gameObject().SetActive(slot.PlayTextShown);
    w.repeatMark->SetActive(slot.repeatShown);
    w.lockMark->SetActive(slot.lockShown);
    w.play->SetInteractable(slot.PlayButtonInteractable);
    // Lift runs only on a change of state, since a button already on the overlay would be measured
    // from its new place.
    if (slot.OnTutorialOverlay() != w.lifted) Lift(w, slot.OnTutorialOverlay());
}

// Moves the play button between its row and the overlay. `w.lifted` changes only when the move was
// made, which is how Update knows to try again.
void TournamentInfoView::Lift(SlotWidgets& w, bool onOverlay) {
    GameObject& button = w.play->gameObject();
    RectTransform& rect = *button.GetComponent<RectTransform>();
    if (onOverlay) {
        // Where the list put it last frame, in the overlay's own units.
        const RectTransform& over = *tutorial->GetComponent<RectTransform>();
        const glm::vec2 scale = over.CanvasScale();
        // Measured before SetParent, while the button still sits in its row. With the button at
        // (300, 400), the overlay at (0, 0) and a scale of 0.5, it is placed at (600, 800) in the
        // overlay's units, so it appears not to move.
        const RectF at = rect.CanvasRect();
        const RectF base = over.CanvasRect();
        // Not laid out yet: try again next frame.
        if (at.w <= 0 || scale.x <= 0 || scale.y <= 0) return;
        button.SetParent(tutorial);
        rect.Place({0, 0}, {(at.x - base.x) / scale.x, (at.y - base.y) / scale.y},
                   {PLAY_BOX.w, PLAY_BOX.h}, {0, 0});
        // One Pulse is kept per button: the way back sets its amplitude to zero, and another lift
        // reuses it.
        Pulse* pulse = button.GetComponent<Pulse>();
        if (!pulse) pulse = &button.AddComponent<Pulse>();
        pulse->SetAmplitude(PULSE);
    } else {
        // Back under the row, the offsets count from the row again, so the original box fits.
        button.SetParent(w.row);
        rect.Place({0, 0}, {PLAY_BOX.x, PLAY_BOX.y}, {PLAY_BOX.w, PLAY_BOX.h}, {0, 0});
        if (Pulse* pulse = button.GetComponent<Pulse>()) pulse->SetAmplitude(0.0f);
    }
    w.lifted = onOverlay;
}

// Looks for buttons that are not where their slot wants them, which covers a Lift that returned
// early because the layout had no size yet. Once they agree it costs one comparison per row.
void TournamentInfoView::Update() {
    for (SlotWidgets& widgets : slots)
        if (widgets.slot->OnTutorialOverlay() != widgets.lifted)
            Lift(widgets, widgets.slot->OnTutorialOverlay());
}

// The handlers hold references to this view and its widgets, while the screen and slots may live
// on, so the subscriptions must go before the view does.
void TournamentInfoView::OnDestroy() {
    links.clear();
    for (SlotWidgets& widgets : slots) {
        widgets.changed.Reset();
        widgets.clicked.Reset();
    }
}

}  // namespace klonky
