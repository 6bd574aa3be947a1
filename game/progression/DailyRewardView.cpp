/*
 * Lays out the daily reward's widgets and ties them to the reward through subscriptions held by
 * ViewBindings. Build makes one tile for each entry of RewardPanels and one closure that redraws
 * the tiles and the collect button from the reward's state, run once at the end and then on each
 * Changed. Taps go the other way, into GiveReward and Close, and don't touch the widgets
 * themselves. The closures hold bare pointers, so the reward has to outlive the bindings.
 */
#include "game/progression/DailyRewardView.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/progression/DailyReward.h"
#include "game/progression/DailyRewardScreen.h"
#include "game/ui/UiKit.h"
#include "game/ui/ViewBindings.h"

namespace klonky {

namespace DailyRewardView {
namespace {

using namespace Ui;

constexpr float CARD_WIDTH = 1000;
constexpr float CARD_HEIGHT = 1560;
constexpr int COLUMNS = 4;
constexpr float TILE_WIDTH = 220;
constexpr float TILE_HEIGHT = 250;
constexpr float TILE_GAP = 20;
constexpr float TILES_TOP = 260;
// A collected day's reward picture steps back, half seen.
constexpr float GREYED_OUT_ALPHA = 0.5f;
constexpr Color TODAY = Color::Rgb(0xfff3c4);
constexpr Color TICK_GREEN = Color::Rgb(0x26b862);
constexpr Color EGG_SHELL = Color::Rgb(0xfff6e0);

// Bare pointers to the parts of one tile that change after it is built. The struct owns nothing
// and is copied into Build's redraw closure, so the widgets must live as long as that
// subscription.
struct TileWidgets {
    Image* face;
    CanvasGroup* icon;  // the coin or the egg, greyed out once collected
    GameObject* tick;
    GameObject* clock;
    Label* clockText;
};

// Builds one tile with both its tick and its clock in place; ShowTile later picks which of them is
// seen. The day counts from 0 while the caption counts from 1. The reward's table must be loaded
// by now, since the picture and amount are fixed here and not redrawn.
TileWidgets BuildTile(Scene& scene, GameObject& card, const DailyReward& reward, int day) {
    // Four tiles and three gaps: 4 * 220 + 3 * 20 = 940, which leaves 30 on either side of the
    // 1000 wide card.
    const float rowWidth = COLUMNS * TILE_WIDTH + (COLUMNS - 1) * TILE_GAP;
    const int row = day / COLUMNS, column = day % COLUMNS;
    const int days = static_cast<int>(reward.RewardPanels().size());
    // With 14 days the last row, row 3, holds 14 - 12 = 2 tiles.
    const int inRow = std::min(COLUMNS, days - row * COLUMNS);
    // A short last row stands centred.
    const float rowLeft =
        (CARD_WIDTH - rowWidth) / 2 + float(COLUMNS - inRow) * (TILE_WIDTH + TILE_GAP) / 2;
    // Day index 13 is row 3, column 1: rowLeft is 30 + 2 * 240 / 2 = 270, so the tile stands at x
    // 270 + 240 = 510 and y 260 + 3 * 270 = 1070. The two tiles span 270 to 730, centred on 500.
    RectF box{rowLeft + float(column) * (TILE_WIDTH + TILE_GAP),
              TILES_TOP + float(row) * (TILE_HEIGHT + TILE_GAP), TILE_WIDTH, TILE_HEIGHT};
    Image& face = Panel(scene, card, "day" + std::to_string(day), box, WHITE, 30);
    face.SetOutline(NAVY, 4);
    face.SetRaycastTarget(false);
    GameObject& tile = face.gameObject();
    Text(scene, tile, "day", {0, 8, TILE_WIDTH, 46}, "DAY " + std::to_string(day + 1), 36, NAVY,
         HorizontalAlign::Center)
        .SetBold(true);

    int32_t money = 0;
    std::string text;
    reward.CalculateReward(day, money, text);
    TileWidgets w{&face, nullptr, nullptr, nullptr, nullptr};
    // A negative amount is CalculateReward's mark for an egg day, so it must not be printed as
    // coins.
    if (money < 0) {
        // An egg: a tall oval with a few spots.
        Image& egg = Panel(scene, tile, "egg", {TILE_WIDTH / 2 - 44, 62, 88, 112}, EGG_SHELL, 44);
        egg.SetOutline(Color::Rgb(0xd9a441), 5);
        egg.SetRaycastTarget(false);
        Panel(scene, egg.gameObject(), "spot1", {20, 26, 22, 22}, Color::Rgb(0x7ac943), 11);
        Panel(scene, egg.gameObject(), "spot2", {50, 58, 18, 18}, Color::Rgb(0x2f80ff), 9);
        // The group sits on the egg itself, so its spots, being children, fade with it, while the
        // amount and the tick keep their full strength.
        w.icon = &egg.gameObject().AddComponent<CanvasGroup>();
        Text(scene, tile, "amount", {0, 178, TILE_WIDTH, 50}, "1 EGG", 38, INK,
             HorizontalAlign::Center)
            .SetBold(true);
    } else {
        Label& coin = Text(scene, tile, "coin", {TILE_WIDTH / 2 - 55, 62, 110, 110},
                           SpriteTag(Icon::Coin), 100, WHITE, HorizontalAlign::Center);
        w.icon = &coin.gameObject().AddComponent<CanvasGroup>();
        Text(scene, tile, "amount", {0, 178, TILE_WIDTH, 50}, std::to_string(money), 42, INK,
             HorizontalAlign::Center)
            .SetBold(true);
    }

    Image& tick = Panel(scene, tile, "tick", {TILE_WIDTH - 84, 56, 76, 76}, TICK_GREEN, 38);
    tick.SetOutline(WHITE, 5);
    Text(scene, tick.gameObject(), "mark", {0, 0, 76, 76}, "\u2713", 56, WHITE,
         HorizontalAlign::Center)
        .SetBold(true);
    w.tick = &tick.gameObject();

    Image& clock =
        Panel(scene, tile, "clock", {10, TILE_HEIGHT - 66, TILE_WIDTH - 20, 56}, NAVY, 28);
    w.clock = &clock.gameObject();
    Text(scene, *w.clock, "icon", {6, 0, 44, 56}, SpriteTag(Icon::Cooldown), 32, WHITE,
         HorizontalAlign::Center);
    w.clockText = &Text(scene, *w.clock, "text", {44, 0, TILE_WIDTH - 70, 56}, "", 32, GOLD,
                        HorizontalAlign::Center);
    w.clockText->SetBold(true);
    w.clockText->SetWrap(false);
    w.clockText->SetAutoShrink(22);
    return w;
}

// Sets each property for both outcomes, so a tile that was ticked returns to its plain look when
// the days start again. If a panel had both flags, the clock would decide the colour and outline.
void ShowTile(const DailyReward::RewardPanel& panel, const TileWidgets& w) {
    w.tick->SetActive(panel.Tick);
    w.clock->SetActive(panel.Clock);
    // The old text may stay behind a hidden clock, as it is written again whenever the clock
    // shows.
    if (panel.Clock) w.clockText->SetText(panel.ClockText);
    w.icon->SetAlpha(panel.Tick ? GREYED_OUT_ALPHA : 1.0f);
    // The day to come stands out; collected days step back.
    w.face->SetColor(panel.Clock ? TODAY : panel.Tick ? Color::Rgb(0xe4e6ee) : WHITE);
    w.face->SetOutline(panel.Clock ? GOLD : NAVY, panel.Clock ? 8 : 4);
}

}  // namespace

// Makes the whole screen and returns it still hidden. The reward's panels must be filled
// beforehand, because the number of tiles is settled here.
DailyRewardScreen& Build(Scene& scene, DailyReward& reward) {
    GameObject& canvas = scene.CreateObject("DailyRewardMenu");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& object = scene.CreateObject("DailyRewardScreen", &canvas);
    object.AddComponent<RectTransform>().Stretch();
    // Switched off before the screen component is added, so that its reward pointer is set before
    // the screen first comes up.
    object.SetActive(false);
    auto& bindings = object.AddComponent<ViewBindings>();
    DailyRewardScreen& screen = object.AddComponent<DailyRewardScreen>();
    screen.reward = &reward;

    // Below the top bar, which shows the coins the reward pays.
    GameObject& card = Centred(scene, object, "card", {CARD_WIDTH, CARD_HEIGHT}, {0, 60});
    PanelOn(card, PANEL, 56);
    Label& title = Text(scene, card, "title", {0, 40, CARD_WIDTH, 100}, "DAILY REWARD", 76, NAVY,
                        HorizontalAlign::Center);
    title.SetBold(true);
    Text(scene, card, "subtitle", {60, 150, CARD_WIDTH - 120, 90},
         "Come back every day for a bigger reward.\nMiss a day and it starts again!", 36, SOFT_INK,
         HorizontalAlign::Center);
    Button& close =
        MakeButton(scene, card, "closeButton", {CARD_WIDTH - 130, 30, 100, 100}, "X", RED, 56);

    std::vector<TileWidgets> tiles;
    for (int day = 0; day < static_cast<int>(reward.RewardPanels().size()); ++day)
        tiles.push_back(BuildTile(scene, card, reward, day));

    // The fade group dims the button while it waits and stops its taps.
    GameObject& collectGroup =
        Box(scene, card, "collect", {(CARD_WIDTH - 560) / 2, CARD_HEIGHT - 180, 560, 150});
    CanvasGroup& fade = collectGroup.AddComponent<CanvasGroup>();
    Button& collect =
        MakeButton(scene, collectGroup, "collectButton", {0, 0, 560, 150}, "COLLECT", GREEN, 72);

    DailyReward* r = &reward;
    // The tiles are copied in because the vector ends with this function. The fade group and
    // button are captured by reference, which is sound because these are objects in the scene and
    // not locals.
    auto show = [r, tiles, &fade, &collect] {
        const auto& panels = r->RewardPanels();
        // Both lengths are checked, since the panels can change size after the tiles were made; a
        // surplus on either side is passed over.
        for (size_t i = 0; i < tiles.size() && i < panels.size(); ++i)
            ShowTile(panels[i], tiles[i]);
        fade.SetAlpha(r->CollectOpacity());
        fade.SetInteractable(r->CanCollect());
        collect.SetInteractable(r->CanCollect());
    };
    bindings.Keep(reward.Changed.Subscribe(show));
    // The result is dropped: a refused press has nothing to draw, and a redraw comes through
    // Changed.
    bindings.Keep(collect.Clicked.Subscribe([r] { r->GiveReward(); }));
    bindings.Keep(close.Clicked.Subscribe([r] { r->Close(); }));
    // Changed reports only what happens later, so without this first call every tile would show
    // its tick and its clock together.
    show();
    return screen;
}

// The place must have a RectTransform, as it is used unchecked. Its size is read once, so the
// picture doesn't follow a later resize.
Button& BuildOpenButton(GameObject& place, DailyReward& reward, std::function<void()> open) {
    Scene& scene = place.GetScene();
    const glm::vec2 size = place.GetComponent<RectTransform>()->SizeDelta();
    GameObject& holder = Fill(scene, place, "dailyRewardButton");
    auto& bindings = holder.AddComponent<ViewBindings>();
    Button& button = MakeButton(scene, holder, "button", {0, 0, size.x, size.y}, "", ORANGE, 40);
    // A gift box: the box, its lid and the ribbon, with the caption under it.
    GameObject& face = button.gameObject();
    // The picture is measured by the shorter side, so it keeps its proportions in a wide or tall
    // place. At 200 by 120, s is 120, the box is 60 wide and left is (200 - 60) / 2 = 70; the lid
    // starts 4.8 further left and is 69.6 wide, overhanging equally on both sides.
    const float s = std::min(size.x, size.y);
    const float left = (size.x - s * 0.5f) / 2;
    Image& box =
        Panel(scene, face, "gift", {left, s * 0.16f, s * 0.5f, s * 0.38f}, Color::Rgb(0xd63048), 8);
    // The gift's pieces lie over the button and must not take the taps meant for it.
    box.SetRaycastTarget(false);
    Image& lid = Panel(scene, face, "lid", {left - s * 0.04f, s * 0.10f, s * 0.58f, s * 0.12f},
                       Color::Rgb(0xa51d33), 6);
    lid.SetRaycastTarget(false);
    Image& ribbon = Panel(scene, face, "ribbon",
                          {size.x / 2 - s * 0.05f, s * 0.10f, s * 0.10f, s * 0.44f}, GOLD, 0);
    ribbon.SetRaycastTarget(false);
    Label& caption = Text(scene, face, "caption", {0, s * 0.58f, size.x, s * 0.34f}, "DAILY",
                          s * 0.22f, INK, HorizontalAlign::Center);
    caption.SetBold(true);
    bindings.Keep(button.Clicked.Subscribe(std::move(open)));
    // The event may have ended before this button was built, and EventDisabled would then not tell
    // it.
    holder.SetActive(!reward.EventEnded());
    GameObject* h = &holder;
    // Hides the holder, which carries the button and the gift together; nothing here shows it
    // again.
    bindings.Keep(reward.EventDisabled.Subscribe([h] { h->SetActive(false); }));
    return button;
}

}  // namespace DailyRewardView
}  // namespace klonky
