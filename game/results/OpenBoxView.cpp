/*
 * Builds the open-box panel's widgets in code and keeps them in step with the controller on the
 * same object. Build lays out the hierarchy, hands the rewards to the panel and wires both
 * directions: button clicks call the panel, and the panel's Changed event calls Refresh. Refresh
 * copies the text and what is visible, while Update copies the values that move each frame, the
 * fade and the rays. The subscriptions stay in links until OnDestroy.
 */
#include "game/results/OpenBoxView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/StarBurst.h"
#include "game/items/Item.h"
#include "game/results/OpenBoxPanel.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr RectF CARD{60, 420, 960, 1120};
// Relative to the card, not the canvas: 280 + 400 + 280 = 960, so the box is centred across CARD.
constexpr RectF BOX{280, 380, 400, 340};

}  // namespace

const FieldList<OpenBoxView>& OpenBoxView::Fields() {
    static const FieldList<OpenBoxView> fields{};
    return fields;
}

OpenBoxPanel& OpenBoxView::Build(Scene& scene, const std::vector<Item*>& items) {
    using namespace Ui;
    GameObject& canvas = scene.CreateObject("OpenBox");
    canvas.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& root = Fill(scene, canvas, "OpenBoxPanel");
    // Hidden before the controller is added: its first showing comes after the view binds.
    root.SetActive(false);
    root.AddComponent<Image>(SHADE);
    OpenBoxView& view = root.AddComponent<OpenBoxView>();
    OpenBoxPanel& panel = root.AddComponent<OpenBoxPanel>();
    // Refresh and Update use this pointer without a null check, so it must be set before either
    // can run.
    view.panel = &panel;
    // Null entries are skipped: three items with one null among them give two rewards.
    for (Item* item : items)
        if (item) panel.boxRewards.push_back({item->DisplayName(), item->DisplayName(), item});

    // A dark card, so that the rays behind the box show.
    Image& card = Panel(scene, root, "card", CARD, NAVY, 40);
    card.SetGradientBottom(Color::Rgb(0x141748));
    card.SetOutline(GOLD, 6);
    GameObject& body = card.gameObject();
    Label& heading = Text(scene, body, "heading", {40, 30, CARD.w - 80, 100}, "LEVEL UP!", 76, GOLD,
                          HorizontalAlign::Center);
    heading.SetBold(true);
    view.topText = &Text(scene, body, "topText", {40, 140, CARD.w - 80, 200}, "", 56, WHITE,
                         HorizontalAlign::Center);
    view.topText->SetBold(true);
    view.topText->SetAutoShrink(32);

    // Reaches 200 units past BOX on every side: 800 by 740 at (80, 180), so both share one centre.
    GameObject& rays =
        Box(scene, body, "burst", {BOX.x - 200, BOX.y - 200, BOX.w + 400, BOX.h + 400});
    view.burst = &rays.AddComponent<StarBurst>();
    view.burst->SetRaycastTarget(false);
    // The box: a gold-ribboned crate whose lid lifts off when it opens.
    GameObject& boxObject = Box(scene, body, "box", BOX);
    Image& crate = boxObject.AddComponent<Image>(Color::Rgb(0x3c7be0), 30);
    crate.SetGradientBottom(Color::Rgb(0x1f4ea8));
    crate.SetOutline(NAVY, 8);
    crate.SetShadow(Color{0, 0, 0, 90}, {0, 16});
    Panel(scene, boxObject, "ribbon", {BOX.w / 2 - 35, 0, 70, BOX.h}, GOLD, 0)
        .SetRaycastTarget(false);
    Button& box = boxObject.AddComponent<Button>();
    view.links.push_back(box.Clicked.Subscribe([&panel] { panel.OpenBox(); }));
    // Overhangs the crate by 30 on either side and 40 at the top, so it is 460 wide over 400 and
    // covers the crate's upper 70 units.
    Image& lid =
        Panel(scene, boxObject, "lid", {-30, -40, BOX.w + 60, 110}, Color::Rgb(0x5a95f0), 24);
    lid.SetOutline(NAVY, 8);
    lid.SetRaycastTarget(false);
    Panel(scene, lid.gameObject(), "ribbon", {(BOX.w + 60) / 2 - 40, 0, 80, 110}, GOLD, 0)
        .SetRaycastTarget(false);
    view.lid = &lid.gameObject();
    GameObject& row = Box(scene, body, "buttons", {40, 900, CARD.w - 80, 240});
    view.buttons = &row.AddComponent<CanvasGroup>();
    view.doubleReward =
        &MakeButton(scene, row, "doubleReward", {0, 0, 420, 130}, "DOUBLE IT", PURPLE, 50);
    view.useCandy = &MakeButton(scene, row, "useCandy", {460, 0, 420, 130}, "USE NOW", GREEN, 50);
    // CLOSE takes the same place as USE NOW, so the panel must not report both as shown; Refresh
    // copies its flags as they are.
    view.close = &MakeButton(scene, row, "close", {460, 0, 420, 130}, "CLOSE", RED, 50);
    view.links.push_back(view.close->Clicked.Subscribe([&panel] { panel.CloseClicked(); }));
    view.links.push_back(
        view.useCandy->Clicked.Subscribe([&panel] { panel.UseCandyButtonOnClick(); }));
    view.links.push_back(
        view.doubleReward->Clicked.Subscribe([&panel] { panel.DoubleRewardOnClick(); }));
    // Build does not call Refresh itself: the widgets keep their built state until the panel first
    // raises Changed.
    view.links.push_back(panel.Changed.Subscribe([&view] { view.Refresh(); }));
    return panel;
}

void OpenBoxView::Refresh() {
    topText->SetText(panel->TopText());
    lid->SetActive(!panel->OpenedBox());
    close->gameObject().SetActive(panel->CloseShown());
    useCandy->gameObject().SetActive(panel->UseCandyShown());
    doubleReward->gameObject().SetActive(panel->DoubleRewardShown());
}

void OpenBoxView::Update() {
    // Set ahead of the early return, so the row's opacity follows the panel even while there is no
    // box.
    buttons->SetAlpha(panel->ButtonOpacity());
    const LevelUpRewardRenderer* box = panel->Box();
    if (!box) return;
    // Turns the box's scale into a ratio of its nominal size: half of BURST_SCALE gives 0.5. Only
    // x is read.
    burst->Scale = box->BurstScale().x / LevelUpRewardRenderer::BURST_SCALE;
    burst->AngleDegrees = box->BurstAngle();
}

void OpenBoxView::OnDestroy() {
    links.clear();
}

}  // namespace klonky
