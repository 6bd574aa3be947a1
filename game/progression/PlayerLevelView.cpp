/*
 * Builds the player-level screen and keeps it in step with its menu. Build lays out one row widget
 * for each listed level and leaves the screen switched off; the rows are filled in when the menu
 * raises RowsChanged. That handler pairs slots with widgets by position, shows each slot, binds
 * its Changed event and claim button, and sets the scroll offset. A press on the button goes to
 * the slot, whose Changed event then redraws the row. Both sides must list the levels in the same
 * order, highest first.
 */
#include "game/progression/PlayerLevelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/progression/PlayerLevelMenu.h"
#include "game/ui/UiKit.h"

namespace klonky {

// Keeps the view's subscriptions for as long as the widgets live.
class PlayerLevelBindings : public Behaviour<PlayerLevelBindings> {
  public:
    static const FieldList<PlayerLevelBindings>& Fields() {
        static const FieldList<PlayerLevelBindings> fields{};
        return fields;
    }
    void Keep(Subscription subscription) { kept.push_back(std::move(subscription)); }
    // Rows are bound anew each time the menu is shown.
    std::vector<Subscription> rowBindings;

  private:
    std::vector<Subscription> kept;
};

namespace PlayerLevelView {
namespace {

using namespace Ui;

constexpr float ROW_HEIGHT = 170;
constexpr float ROW_SPACING = 16;
constexpr Color UNREACHED = Color::Rgb(0xffffff);
constexpr Color CLAIMED = Color::Rgb(0x4be08a);
constexpr Color CLAIMABLE = Color::Rgb(0xff6b7d);

// Raw pointers to components of the row's objects. The handlers capture copies of this struct, so
// those objects must outlive the bindings.
struct RowWidgets {
    Image* face;
    Label* level;
    Label* rewards;
    Button* claim;
};

// The index is the level and goes only into the object's name; the level and reward labels stay
// empty until Show fills them.
RowWidgets BuildRow(Scene& scene, GameObject& list, int index) {
    GameObject& row = scene.CreateObject("row" + std::to_string(index), &list);
    row.AddComponent<RectTransform>();
    row.AddComponent<LayoutElement>().SetPreferredHeight(ROW_HEIGHT);
    Image& face = PanelOn(row, UNREACHED, 30);
    face.SetOutline(NAVY, 5);
    Image& badge = Panel(scene, row, "badge", {20, 20, 210, 130}, NAVY, 30);
    Text(scene, badge.gameObject(), "caption", {0, 6, 210, 40}, "LEVEL", 30, GOLD,
         HorizontalAlign::Center);
    Label& level = Text(scene, badge.gameObject(), "level", {0, 40, 210, 86}, "", 66, WHITE,
                        HorizontalAlign::Center);
    level.SetBold(true);
    Label& rewards = Text(scene, row, "rewards", {260, 10, 460, 150}, "", 44, INK);
    rewards.SetBold(true);
    Button& claim = MakeButton(scene, row, "claim", {740, 30, 260, 110}, "CLAIM", GREEN, 46);
    return {&face, &level, &rewards, &claim};
}

// Draws the slot's whole state, so it can be run again after any change. A reward of five gems and
// an egg gives two lines of text with the last line break dropped, and a claim changes the face
// colour and hides the button.
void Show(const PlayerLevelSlot& slot, const RowWidgets& row) {
    using Status = PlayerLevelSlot::Status;
    row.face->SetColor(slot.GetStatus() == Status::Unreached ? UNREACHED
                       : slot.GetStatus() == Status::Claimed ? CLAIMED
                                                             : CLAIMABLE);
    row.level->SetText(slot.LevelText());
    // A trailing line break would push the text off centre.
    std::string text = slot.RewardText();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    row.rewards->SetText(text);
    row.claim->gameObject().SetActive(slot.ClaimOn());
}

}  // namespace

PlayerLevelMenu& Build(Scene& scene, std::vector<PlayerLevelReward> rewards) {
    GameObject& canvas = scene.CreateObject("PlayerLevel");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& object = scene.CreateObject("PlayerLevelMenu", &canvas);
    object.AddComponent<RectTransform>().Stretch();
    // Off before the menu component is added, so the menu is not shown while its rewards and its
    // RowsChanged handler are still missing.
    object.SetActive(false);
    auto& bindings = object.AddComponent<PlayerLevelBindings>();
    PlayerLevelMenu& menu = object.AddComponent<PlayerLevelMenu>();
    menu.playerLevelRewards = std::move(rewards);
    Label& title = Text(scene, object, "title", {0, 170, REFERENCE_WIDTH, 110}, "PLAYER LEVEL", 84,
                        WHITE, HorizontalAlign::Center);
    title.SetBold(true);
    title.SetShadow(NAVY, {0, 6});
    GameObject& view = scene.CreateObject("List", &object);
    view.AddComponent<RectTransform>().Stretch(30, 290, 30, 210);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    GameObject& list = scene.CreateObject("Rows", &view);
    list.AddComponent<RectTransform>().StretchWidth(0, 0);
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(ROW_SPACING);
    column.SetFitContentHeight(true);
    // One row widget a listed level, highest first, named by its level.
    std::vector<RowWidgets> rows;
    // With 20 levels, rows[0] is level 20 and rows[19] is level 1.
    for (int level = int(menu.playerLevelRewards.size()); level >= 1; --level)
        rows.push_back(BuildRow(scene, list, level));
    // The row list is captured by value because the local vector is gone once Build returns; the
    // menu, bindings and scroll view are scene components and are held by reference.
    bindings.Keep(menu.RowsChanged.Subscribe([&menu, &bindings, &scroll, rows] {
        // The last showing's bindings go first, or each showing would add another set and one
        // press would reach a slot several times.
        bindings.rowBindings.clear();
        for (size_t i = 0; i < rows.size() && i < menu.Rows().size(); ++i) {
            PlayerLevelSlot& slot = *menu.Rows()[i];
            const RowWidgets& row = rows[i];
            Show(slot, row);
            bindings.rowBindings.push_back(
                slot.Changed.Subscribe([&slot, row] { Show(slot, row); }));
            bindings.rowBindings.push_back(
                row.claim->Clicked.Subscribe([&slot] { slot.ClaimReward(); }));
        }
        // The menu's position is the share of the list, from its bottom, at the view's top
        // edge: the player's level shows just under the next three. Read as the scroll range's
        // share instead, a low level would sit below the view.
        const float content = float(rows.size()) * (ROW_HEIGHT + ROW_SPACING) - ROW_SPACING;
        // Ten rows make 10 * 186 - 16 = 1844 units: position 1 gives offset 0, the top, and
        // position 0.75 gives 461.
        scroll.SetScrollOffset((1.0f - menu.ScrollPosition()) * content);
    }));
    return menu;
}

}  // namespace PlayerLevelView
}  // namespace klonky
