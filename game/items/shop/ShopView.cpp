/*
 * Builds the shop's widgets in code and ties them to their controllers in both directions. Button
 * clicks call a controller or a row's slot, and the events these send back run small lambdas that
 * copy their state into labels. The list is built from RowsChanged, so it stays empty until the
 * screen sets up its items. Each controller is added to an inactive object, which lets the view
 * subscribe before the controller's first showing. The screen and the panels go on two separate
 * canvases.
 */
#include "game/items/shop/ShopView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "game/battle/hud/BattleItemSlot.h"
#include "game/items/Item.h"
#include "game/items/shop/RefillEnergyPanel.h"
#include "game/items/shop/ShopScreen.h"
#include "game/items/shop/XPUpPanel.h"
#include "game/monsters/Monster.h"
#include "game/ui/UiKit.h"
#include "game/ui/ViewBindings.h"

namespace klonky {

namespace ShopView {
namespace {

using namespace Ui;

// The parts of a row are placed by hand for this height: the picture frame starts at 30 and is 190
// high, which leaves 30 below it. Change the offsets in BuildRow along with it.
constexpr float ROW_HEIGHT = 250;
// Below the top bar and above the bottom bar.
constexpr float LIST_TOP = 290, LIST_BOTTOM = 210;

// The result is dereferenced unchecked, so the button must have a Label on itself or below it.
Label& Caption(Button& button) {
    return *button.gameObject().GetComponentInChildren<Label>();
}

// One shop row: picture, name, description, amount, and the two buy buttons.
void BuildRow(Scene& scene, GameObject& list, ViewBindings& bindings, ShopSlot& slot,
              size_t index) {
    // Object names count from 1: index 0 becomes "row1".
    GameObject& row = scene.CreateObject("row" + std::to_string(index + 1), &list);
    row.AddComponent<RectTransform>();
    row.AddComponent<LayoutElement>().SetPreferredHeight(ROW_HEIGHT);
    PanelOn(row, PANEL, 30).SetOutline(Color::Rgb(0xd7dcef), 4);
    Image& frame = Panel(scene, row, "frame", {20, 30, 190, 190}, Color::Rgb(0x4fb4ff), 30);
    frame.SetOutline(NAVY, 5);
    Label& picture = Text(scene, frame.gameObject(), "picture", {0, 0, 190, 190}, "", 140, WHITE,
                          HorizontalAlign::Center);
    Label& name = Text(scene, row, "name", {235, 18, 510, 70}, "", 50, INK);
    name.SetBold(true);
    name.SetAutoShrink(32);
    Label& description = Text(scene, row, "description", {235, 88, 510, 130}, "", 34, SOFT_INK);
    // The badge hangs over the frame's lower right corner: 110 + 100 passes the 190 width by 20,
    // and 140 + 64 passes the height by 14.
    Image& owned = Panel(scene, frame.gameObject(), "owned", {110, 140, 100, 64}, NAVY, 32);
    Label& amount = Text(scene, owned.gameObject(), "amount", {0, 0, 100, 64}, "0", 40, WHITE,
                         HorizontalAlign::Center);
    amount.SetBold(true);
    Button& buy1 = MakeButton(scene, row, "buy1", {765, 30, 230, 90}, "", GREEN, 42);
    Button& buy5 = MakeButton(scene, row, "buy5", {765, 134, 230, 90}, "", ORANGE, 36);
    // The captured names are themselves references, so the lambda refers to the slot and the
    // scene's widgets, not to locals of this function, and stays usable after it returns as long
    // as those live.
    auto show = [&slot, &picture, &name, &description, &amount, &buy1, &buy5] {
        const Item* item = slot.GetItem();
        picture.SetText(SpriteTag(BattleItemSlot::PictureOf(slot.Icon())));
        name.SetText(slot.NameText());
        description.SetText(slot.DescriptionText());
        amount.SetText(slot.AmountText());
        Caption(buy1).SetText(slot.PriceText());
        // The slot holds only the single price as text, so the price of five is taken from the
        // item itself.
        Caption(buy5).SetText("x5 " + std::to_string(item->X5Cost) +
                              (item->CostsGems ? " <sprite=2>" : " <sprite=0>"));
    };
    // The slot sent its first Changed from SetItem, before this row existed, so the row has to be
    // filled once by hand.
    show();
    bindings.Keep(slot.Changed.Subscribe(show));
    // The click need not refresh the row: a purchase ends in ShowAmount, whose Changed runs
    // `show`.
    bindings.Keep(buy1.Clicked.Subscribe([&slot] { slot.Buy1(); }));
    bindings.Keep(buy5.Clicked.Subscribe([&slot] { slot.Buy5(); }));
}

GameObject& MakeCanvas(Scene& scene, const char* name, int order) {
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<Canvas>().SetSortOrder(order);
    root.AddComponent<RectTransform>().Stretch();
    return root;
}

// Builds the shop page on canvas order 0, with the title above a scrolling list whose rows come
// later.
ShopScreen& BuildScreen(Scene& scene, const std::vector<Item*>& items, Item* potion) {
    GameObject& canvas = MakeCanvas(scene, "Shop", 0);
    GameObject& object = scene.CreateObject("ShopScreen", &canvas);
    object.AddComponent<RectTransform>().Stretch();
    // Hidden before the controller is added: its set-up runs when the manager first shows it,
    // after the view below has subscribed.
    object.SetActive(false);
    ViewBindings& bindings = object.AddComponent<ViewBindings>();
    ShopScreen& screen = object.AddComponent<ShopScreen>();
    // Both must be set before the first showing, because SetUpItems reads ItemPrefabs then.
    screen.ItemPrefabs = items;
    screen.PotionPrefab = potion;
    Label& title = Text(scene, object, "title", {0, 170, REFERENCE_WIDTH, 110}, "SHOP", 90, WHITE,
                        HorizontalAlign::Center);
    title.SetBold(true);
    title.SetShadow(NAVY, {0, 6});
    GameObject& view = scene.CreateObject("List", &object);
    view.AddComponent<RectTransform>().Stretch(30, LIST_TOP, 30, LIST_BOTTOM);
    view.AddComponent<ScrollView>();
    GameObject& rows = scene.CreateObject("Rows", &view);
    rows.AddComponent<RectTransform>().StretchWidth(0, 0);
    auto& column = rows.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(20);
    column.SetPadding({0, 0, 0, 20});
    // The column grows with its rows, which gives the scroll view its length: three rows take 3 *
    // 250 + 2 * 20 = 790, plus the padding.
    column.SetFitContentHeight(true);
    bindings.Keep(screen.RowsChanged.Subscribe([&scene, &rows, &screen, &bindings] {
        for (const auto& child : rows.Children()) scene.Destroy(*child);
        // Rows follow the order of the slots, which is the order of ItemPrefabs without the items
        // left out.
        for (size_t i = 0; i < screen.Slots().size(); ++i)
            BuildRow(scene, rows, bindings, *screen.Slots()[i], i);
    }));
    return screen;
}

// A centred card over a shade that takes the taps meant for what is under it.
GameObject& Card(Scene& scene, GameObject& canvas, const std::string& name, float height,
                 const std::string& heading) {
    // The root holds the shade and the card together. Callers get the inner card to fill and reach
    // the root through Parent() to show or hide both.
    GameObject& root = Fill(scene, canvas, name);
    root.AddComponent<Image>(SHADE);
    GameObject& card = Centred(scene, root, "card", {900, height});
    PanelOn(card);
    Heading(scene, card, heading, 900);
    return card;
}

// Builds the experience panel with two offers, the small item above the large one. Either item may
// be null; its box then has no name or price.
XPUpPanel& BuildXPUpPanel(Scene& scene, GameObject& canvas, Item* xpUp, Item* largeXPUp) {
    GameObject& card = Card(scene, canvas, "XPUpPanel", 760, "EXPERIENCE");
    GameObject& root = *card.Parent();
    // Inactive before the panel is added, so that OnEnable first runs when the panel is opened,
    // with its items set and the view subscribed.
    root.SetActive(false);
    ViewBindings& bindings = root.AddComponent<ViewBindings>();
    XPUpPanel& panel = root.AddComponent<XPUpPanel>();
    panel.xpupItem = xpUp;
    panel.largeXPUpItem = largeXPUp;
    // The widgets of one offer; XPUpPanel::Offer is the matching state that `show` writes into
    // them.
    struct Offer {
        Label* amount;
        Button* button;
        Label* price;
    };
    // Name and price are written once here, while the amount, the button caption and the price's
    // visibility follow the panel's state.
    auto offer = [&](const char* name, float top, const Item* item) {
        GameObject& box = Box(scene, card, name, {40, top, 820, 220});
        PanelOn(box, Color::Rgb(0xeef1fa), 28);
        Text(scene, box, "picture", {20, 20, 180, 180}, SpriteTag(Icon::Star), 140, GOLD,
             HorizontalAlign::Center);
        Text(scene, box, "name", {220, 20, 330, 70}, item ? item->DisplayName() : "", 46, INK)
            .SetBold(true);
        Label& amount = Text(scene, box, "amount", {220, 100, 330, 70}, "0", 40, SOFT_INK);
        Button& button = MakeButton(scene, box, "button", {560, 30, 240, 110}, "BUY", GREEN, 46);
        Label& price = Text(
            scene, box, "price", {560, 150, 240, 60},
            item ? std::to_string(item->Cost) + (item->CostsGems ? " <sprite=2>" : " <sprite=0>")
                 : "",
            36, INK, HorizontalAlign::Center);
        return Offer{&amount, &button, &price};
    };
    // Each box is 220 high, so the first ends at 360, the second starts 20 lower at 380 and ends
    // at 600, and the close button follows at 630.
    Offer small = offer("xpUp", 140, xpUp);
    Offer large = offer("largeXPUp", 380, largeXPUp);
    Button& close = MakeButton(scene, card, "close", {300, 630, 300, 100}, "CLOSE", RED, 44);
    // The two offers are locals and are captured by value; the widgets they point to belong to the
    // scene.
    auto show = [&panel, small, large] {
        auto apply = [](const Offer& widgets, const XPUpPanel::Offer& state) {
            widgets.amount->SetText("Owned: " + state.amountText);
            Caption(*widgets.button).SetText(state.buttonText);
            // The price is hidden while the item is owned, since the button then reads USE and
            // costs nothing.
            widgets.price->gameObject().SetActive(state.priceShown);
        };
        apply(small, panel.XPUpOffer());
        apply(large, panel.LargeXPUpOffer());
    };
    // No first call of `show` is needed here: OnEnable reads both offers and sends Changed each
    // time the panel opens.
    bindings.Keep(panel.Changed.Subscribe(show));
    bindings.Keep(small.button->Clicked.Subscribe([&panel] { panel.XPUpClicked(); }));
    bindings.Keep(large.button->Clicked.Subscribe([&panel] { panel.LargeXPUpClicked(); }));
    bindings.Keep(close.Clicked.Subscribe([&panel] { panel.CloseClick(); }));
    return panel;
}

// Builds the energy panel with its three ways out: pay gems, watch a video or close. The decisions
// lie with the controller.
RefillEnergyPanel& BuildRefillPanel(Scene& scene, GameObject& canvas) {
    GameObject& card = Card(scene, canvas, "RefillEnergyPanel", 640, "OUT OF ENERGY");
    GameObject& root = *card.Parent();
    root.SetActive(false);
    ViewBindings& bindings = root.AddComponent<ViewBindings>();
    RefillEnergyPanel& panel = root.AddComponent<RefillEnergyPanel>();
    Label& text =
        Text(scene, card, "text", {60, 130, 780, 160}, "", 44, INK, HorizontalAlign::Center);
    text.SetWrap(true);
    // The question is written at each Shown, since the monster can differ from one opening to the
    // next. For Kong it begins "Refill Kong's energy"; with no monster the name is left empty.
    bindings.Keep(panel.Shown.Subscribe([&panel, &text] {
        const std::string who = panel.GetMonster() ? panel.GetMonster()->CharacterName() : "";
        text.SetText("Refill " + who + "'s energy " + SpriteTag(Icon::Energy) + " to full?");
    }));
    // The caption is made from RefillGemCost, so it changes with that constant.
    Button& gem =
        MakeButton(scene, card, "gem", {60, 320, 370, 130},
                   std::to_string(RefillEnergyPanel::RefillGemCost) + " <sprite=2>", PURPLE, 50);
    Button& video = MakeButton(scene, card, "video", {470, 320, 370, 130}, "WATCH VIDEO", BLUE, 42);
    Button& close = MakeButton(scene, card, "close", {300, 490, 300, 100}, "CLOSE", RED, 44);
    bindings.Keep(gem.Clicked.Subscribe([&panel] { panel.GemPressed(); }));
    bindings.Keep(video.Clicked.Subscribe([&panel] { panel.VideoPressed(); }));
    bindings.Keep(close.Clicked.Subscribe([&panel] { panel.ClosePressed(); }));
    return panel;
}

}  // namespace

// Builds the screen first, then both panels on one shared canvas with a higher order. The returned
// pointers refer to components that live on scene objects, so the caller must not delete them.
ShopWidgets Build(Scene& scene, const std::vector<Item*>& items, Item* potion, Item* xpUp,
                  Item* largeXPUp) {
    ShopWidgets widgets;
    widgets.screen = &BuildScreen(scene, items, potion);
    GameObject& panels = MakeCanvas(scene, "ShopPanels", PANEL_SORT_ORDER);
    widgets.xpUpPanel = &BuildXPUpPanel(scene, panels, xpUp, largeXPUp);
    widgets.refillEnergyPanel = &BuildRefillPanel(scene, panels);
    return widgets;
}

}  // namespace ShopView
}  // namespace klonky
