/*
 * Draws the completion screen and animates its prize box. Build creates the widgets once and wires
 * taps to the controller; from then on the controller's Changed event drives Refresh, which copies
 * texts and visibility over. Update runs between those events and moves what changes each frame:
 * the rays and the thrown pictures, both read from the controller's current box. The view holds no
 * prize state of its own beyond the time since the throw began.
 */
#include "game/campaign/CompletedTournamentView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/Tournament.h"
#include "game/collection/StarBurst.h"
#include "game/items/Item.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr float TOP = 165;  // under the top bar
// Position and size in reference units. The crate, the rays and the throws are placed from it; the
// texts, prize panel and button have their own numbers, centred on the same x of 540.
constexpr RectF BOX{340, 760, 400, 340};
constexpr float GRAVITY = 900.0f;  // reference units a second squared, for the thrown pictures
// Enlarges the turning rays in Update; the thrown pictures keep their size.
constexpr float THROW_SCALE = 1.6f;

}  // namespace

const FieldList<CompletedTournamentView>& CompletedTournamentView::Fields() {
    static const FieldList<CompletedTournamentView> fields{};
    return fields;
}

// The texts that depend on the tournament start empty and are filled by the first Changed event,
// as Build doesn't call Refresh itself.
CompletedTournamentView& CompletedTournamentView::Build(CompletedTournamentScreen& screen) {
    using namespace Ui;
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    CompletedTournamentView& view = root.AddComponent<CompletedTournamentView>();
    view.screen = &screen;

    Image& banner = PanelOn(Band(scene, root, "title", TOP + 40, 260), NAVY.WithAlpha(235), 0);
    banner.SetOutline(GOLD, 6);
    Label& heading =
        Text(scene, banner.gameObject(), "heading", {40, 20, REFERENCE_WIDTH - 80, 110},
             "TOURNAMENT COMPLETE!", 72, GOLD, HorizontalAlign::Center);
    heading.SetBold(true);
    heading.SetWrap(false);
    heading.SetAutoShrink(40);
    view.title = &Text(scene, banner.gameObject(), "name", {40, 140, REFERENCE_WIDTH - 80, 90}, "",
                       52, WHITE, HorizontalAlign::Center);
    view.title->SetAutoShrink(30);

    // Reaches 200 units past the crate on the left and right, 230 above and 170 below. It takes no
    // touches, so it can't catch a tap meant for the crate.
    GameObject& rays =
        Box(scene, root, "burst", {BOX.x - 200, BOX.y - 230, BOX.w + 400, BOX.h + 400});
    view.burst = &rays.AddComponent<StarBurst>();
    view.burst->SetRaycastTarget(false);

    // The box: a gold-ribboned crate with a lid that lifts off when it opens.
    GameObject& boxObject = Box(scene, root, "PrizeBox", BOX);
    Image& crate = boxObject.AddComponent<Image>(Color::Rgb(0xe0533c), 30);
    crate.SetGradientBottom(Color::Rgb(0xa8301f));
    crate.SetOutline(Color::Rgb(0x6e1a10), 8);
    crate.SetShadow(Color{0, 0, 0, 90}, {0, 16});
    Panel(scene, boxObject, "ribbon", {BOX.w / 2 - 35, 0, 70, BOX.h}, GOLD, 0)
        .SetRaycastTarget(false);
    view.box = &boxObject.AddComponent<Button>();
    view.links.push_back(view.box->Clicked.Subscribe([&screen] { screen.OpenBox(); }));
    // Overhangs the crate by 30 on both sides. Like the ribbons it ignores touches, which leaves
    // the tap to the crate's button.
    Image& lid =
        Panel(scene, boxObject, "lid", {-30, -40, BOX.w + 60, 110}, Color::Rgb(0xf06a50), 24);
    lid.SetOutline(Color::Rgb(0x6e1a10), 8);
    lid.SetRaycastTarget(false);
    // The ribbon's middle is at 230 within the lid, which starts at -30, so it lines up with the
    // crate's ribbon at 200.
    Panel(scene, lid.gameObject(), "ribbon", {(BOX.w + 60) / 2 - 40, 0, 80, 110}, GOLD, 0)
        .SetRaycastTarget(false);
    view.lid = &lid.gameObject();

    view.item =
        &Text(scene, root, "item", {140, 600, 800, 120}, "", 56, NAVY, HorizontalAlign::Center);
    view.item->SetBold(true);
    // A fixed set of pictures, made once and reused for later boxes. They stay hidden until
    // Refresh finds something thrown.
    for (int k = 0; k < SHOWN_THROWS; ++k) {
        Image& picture = Panel(scene, root, "thrown" + std::to_string(k),
                               {BOX.x + BOX.w / 2 - 40, BOX.y, 80, 100}, WHITE, 40);
        picture.SetRaycastTarget(false);
        picture.gameObject().SetActive(false);
        view.throws.push_back(&picture);
    }

    Image& prizePanel = Panel(scene, root, "prize", {90, 1180, 900, 300}, PANEL, 36);
    prizePanel.SetOutline(GOLD, 6);
    view.claimPrize = &Text(scene, prizePanel.gameObject(), "claimPrize", {30, 20, 840, 260}, "",
                            54, INK, HorizontalAlign::Center);
    view.claimPrize->SetBold(true);
    view.claimPrize->SetAutoShrink(30);
    view.continueBtn =
        &MakeButton(scene, root, "continueBtn", {290, 1530, 500, 150}, "CONTINUE", GREEN, 60);
    view.links.push_back(
        view.continueBtn->Clicked.Subscribe([&screen] { screen.ContinueClicked(); }));

    // The subscriptions are kept in `links`, since their handlers refer to this view and the
    // screen.
    view.links.push_back(screen.Changed.Subscribe([&view] { view.Refresh(); }));
    return view;
}

// Safe to run with no tournament or box: the texts empty, the lid is on and the throws are hidden.
void CompletedTournamentView::Refresh() {
    const Tournament* tournament = screen->CurrentTournament();
    title->SetText(tournament ? tournament->Name : std::string());
    claimPrize->SetText(screen->ClaimPrize());
    continueBtn->gameObject().SetActive(screen->ContinueShown());
    const LevelUpRewardRenderer* renderer = screen->Box();
    const bool opened = renderer && renderer->Opened();
    lid->SetActive(!opened);
    const LevelUpRewardRenderer::ItemLink* reward = renderer ? renderer->Reward() : nullptr;
    item->SetText(reward && reward->itemPrefab ? "+ " + reward->itemPrefab->DisplayName()
                                               : std::string());
    // Any Changed event starts the flight over from the box; opening the box raises one, which is
    // what launches the pictures.
    throwTime = 0.0f;
    const size_t thrown = renderer ? renderer->ThrownPictures().size() : 0;
    // A box that throws more than SHOWN_THROWS pictures shows the first ones; with fewer, the rest
    // are hidden.
    for (size_t k = 0; k < throws.size(); ++k) {
        throws[k]->gameObject().SetActive(k < thrown);
        if (k >= thrown) continue;
        const bool egg =
            renderer->ThrownPictures()[k].kind == LevelUpRewardRenderer::Thrown::Kind::Egg;
        throws[k]->SetColor(egg ? Color::Rgb(0xfffdf4) : Color::Rgb(0x4fd6ff));
        throws[k]->SetOutline(egg ? Color::Rgb(0xe0a800) : Color::Rgb(0x1c7fb8), 6);
    }
}

// Does nothing between showings, when there is no box. The rays turn from the start, the throws
// wait until the box is opened.
void CompletedTournamentView::Update() {
    const LevelUpRewardRenderer* renderer = screen->Box();
    if (!renderer) return;
    const glm::vec3 scale = renderer->BurstScale();
    // Measured against the renderer's full size: at BURST_SCALE the rays are drawn at 1.6, at half
    // of it at 0.8.
    burst->Scale = scale.x / LevelUpRewardRenderer::BURST_SCALE * THROW_SCALE;
    burst->AngleDegrees = renderer->BurstAngle();
    if (!renderer->Opened()) return;
    // The thrown eggs and gems fly up out of the box and fall away under gravity.
    throwTime += Time::DeltaTime();
    const auto& thrown = renderer->ThrownPictures();
    for (size_t k = 0; k < throws.size() && k < thrown.size(); ++k) {
        const glm::vec3 force = thrown[k].force;
        const float x = BOX.x + BOX.w / 2 - 40 + force.x * throwTime;
        // Screen y grows downwards, so an upward force is subtracted. With force.y 600 a picture
        // is at 760 - 900 + 450 = 310 after one second and back at 760 after two.
        const float y = BOX.y - force.y * 1.5f * throwTime + 0.5f * GRAVITY * throwTime * throwTime;
        throws[k]->gameObject().GetComponent<RectTransform>()->Place({0, 0}, {x, y}, {80, 100},
                                                                     {0, 0});
        // Once below the screen it stays hidden until the next Refresh.
        if (y > REFERENCE_HEIGHT) throws[k]->gameObject().SetActive(false);
    }
}

// Ends the subscriptions, so no later event calls into a view that is gone.
void CompletedTournamentView::OnDestroy() {
    links.clear();
}

}  // namespace klonky
