/*
 * Builds the scene objects that surround the menu screens and leaves the manager a plain pointer
 * to each piece it has to show, hide or resize. Build makes three canvases, back, front and fade,
 * and the helpers fill the front one with the banner's room and the two bars. Apart from the
 * background, the pieces handed over start inactive and wait for the manager to turn them on. The
 * manager skips a piece whose pointer is null, so one left unassigned here stays as built and
 * raises no error.
 */
#include "game/shell/MenuFrameView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hud/BattleIntroLines.h"
#include "game/shell/BaseBar.h"
#include "game/shell/MenuManager.h"
#include "game/shell/TopBar.h"
#include "game/ui/UiKit.h"

namespace klonky::MenuFrameView {
namespace {

constexpr float TOP_BAR_HEIGHT = 150.0f;
// Also lifts the banner's room and its marker clear of the bar, so changing it moves all three
// together.
constexpr float BASE_BAR_HEIGHT = 190.0f;
constexpr Color BAR_COLOUR = Color::Rgb(0x262a6b, 235);
constexpr Color SKY_TOP = Color::Rgb(0x4fb4ff);
constexpr Color SKY_BOTTOM = Color::Rgb(0xbfe6ff);

GameObject& MakeCanvas(Scene& scene, const char* name, int order) {
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<Canvas>().SetSortOrder(order);
    root.AddComponent<RectTransform>().Stretch();
    return root;
}

// An amount on a dark pill: the currency's icon, then the number the bar keeps up to date.
Label& Amount(Scene& scene, GameObject& bar, const char* name, float x, const char* icon) {
    using namespace Ui;
    Image& pill = Panel(scene, bar, name, {x, 28, 300, 94}, Color::Rgb(0x14163a), 47);
    pill.SetOutline(Color{255, 255, 255, 160}, 4);
    Text(scene, pill.gameObject(), "icon", {12, 0, 80, 94}, icon, 60, WHITE,
         HorizontalAlign::Center);
    Label& amount = Text(scene, pill.gameObject(), "amount", {90, 0, 190, 94}, "0", 48, WHITE,
                         HorizontalAlign::Right);
    amount.SetBold(true);
    amount.SetAutoShrink(28);
    return amount;
}

void BuildTopBar(Scene& scene, GameObject& front, MenuManager& manager) {
    using namespace Ui;
    GameObject& bar = Band(scene, front, "TopBar", 0, TOP_BAR_HEIGHT);
    // Switched off before TopBar is added, so the component receives its labels and buttons while
    // the bar is still inactive.
    bar.SetActive(false);
    bar.AddComponent<Image>(BAR_COLOUR);
    Button& back = MakeButton(scene, bar, "backButton", {20, 22, 200, 106}, "BACK", BLUE, 44);
    // The row is laid out by hand: the back button ends at 220, coins run from 250 to 550, gems
    // from 570 to 870 and the level badge from 890 to 1060. Widening one means moving those to its
    // right.
    Label& coins = Amount(scene, bar, "coins", 250, "<sprite=0>");
    Label& gems = Amount(scene, bar, "gems", 570, "<sprite=2>");
    Image& badge = Panel(scene, bar, "level", {890, 22, 170, 106}, GOLD, 53);
    badge.SetOutline(NAVY, 6);
    Button& levelButton = badge.gameObject().AddComponent<Button>();
    Label& level = Text(scene, badge.gameObject(), "text", {0, 0, 170, 106}, "LV1", 50, NAVY,
                        HorizontalAlign::Center);
    level.SetBold(true);
    TopBar& top = bar.AddComponent<TopBar>();
    top.coinsLabel = &coins;
    top.gemsLabel = &gems;
    top.levelLabel = &level;
    top.backButton = &back;
    top.levelButton = &levelButton;
    manager.topBar = &top;
}

void BuildBaseBar(Scene& scene, GameObject& front, MenuManager& manager) {
    using namespace Ui;
    GameObject& bar = scene.CreateObject("BaseBar", &front);
    // Anchor and pivot are both the bottom centre, so the bar sits on the lower edge and grows
    // upwards.
    bar.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, 0},
                                            {REFERENCE_WIDTH, BASE_BAR_HEIGHT}, {0.5f, 1.0f});
    bar.SetActive(false);
    bar.AddComponent<Image>(BAR_COLOUR);
    constexpr float WIDTH = 240, GAP = 24, TOP = 30, HEIGHT = 130;
    auto button = [&](int slot, const char* name, const char* caption, ButtonColours colours) {
        // Each slot advances by 264, giving left edges of 24, 288, 552 and 816. The last button
        // ends at 1056, and one more gap brings the row to 1080.
        return &MakeButton(scene, bar, name, {GAP + slot * (WIDTH + GAP), TOP, WIDTH, HEIGHT},
                           caption, colours, 44);
    };
    BaseBar& base = bar.AddComponent<BaseBar>();
    base.backBtn = button(0, "backBtn", "BACK", BLUE);
    base.mapBtn = button(1, "mapBtn", "MAP", GREEN);
    base.monsterBtn = button(2, "monsterBtn", "MONSTERS", ORANGE);
    base.shopBtn = button(3, "shopBtn", "SHOP", PURPLE);
    manager.baseBar = &base;
}

// The banner's room above the bottom bar and the small panel that marks it; both hidden
// until a banner shows.
void BuildBannerRoom(Scene& scene, GameObject& front, MenuManager& manager) {
    using namespace Ui;
    GameObject& adjuster = scene.CreateObject("adAdjuster", &front);
    // Starts with no height, its lower edge 190 above the bottom. MenuManager::UpdateBanner sets
    // the minimum height once it knows the banner's.
    adjuster.AddComponent<RectTransform>().Place({0.5f, 1.0f}, {0, -BASE_BAR_HEIGHT},
                                                 {REFERENCE_WIDTH, 0}, {0.5f, 1.0f});
    manager.adAdjuster = &adjuster.AddComponent<LayoutElement>();
    adjuster.SetActive(false);
    GameObject& icon = scene.CreateObject("bannerAdIcon", &front);
    // The lower right corner is pinned 20 in from the right and 200 up from the bottom, just above
    // the bottom bar.
    icon.AddComponent<RectTransform>().Place({1.0f, 1.0f}, {-20, -BASE_BAR_HEIGHT - 10}, {120, 70},
                                             {1.0f, 1.0f});
    PanelOn(icon, GOLD, 20);
    Text(scene, icon, "label", {0, 0, 120, 70}, "AD", 40, NAVY, HorizontalAlign::Center);
    icon.SetActive(false);
    manager.bannerAdIconPanel = &icon;
}

}  // namespace

void Build(Scene& scene, MenuManager& manager) {
    using namespace Ui;
    GameObject& back = MakeCanvas(scene, "MenuBack", BACK_SORT_ORDER);
    GameObject& background = Fill(scene, back, "background");
    Image& sky = background.AddComponent<Image>(SKY_TOP);
    sky.SetGradientBottom(SKY_BOTTOM);
    sky.SetRaycastTarget(false);
    // On from the start: the first screen is shown without the switch, and it is the start
    // screen, which wants it.
    manager.background = &background;
    GameObject& lines = Fill(scene, back, "speedLines");
    manager.IntroLines = &lines.AddComponent<BattleIntroLines>();
    // Off until a switch reaches a screen whose settings have PlayLines.
    lines.SetActive(false);

    GameObject& front = MakeCanvas(scene, "MenuFront", FRONT_SORT_ORDER);
    BuildBannerRoom(scene, front, manager);
    BuildTopBar(scene, front, manager);
    BuildBaseBar(scene, front, manager);

    GameObject& fade = Fill(scene, MakeCanvas(scene, "MenuFade", FADE_SORT_ORDER), "fade");
    manager.fadeOverlay = &fade.AddComponent<FadeOverlay>();
    // Off except during the fade into a battle, when MenuManager::ShowMenu turns it on and drives
    // its cutoff.
    fade.SetActive(false);
}

}  // namespace klonky::MenuFrameView
