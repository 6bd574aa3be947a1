/*
 * Builds the achievements screen and keeps its list in step with the screen's rows. Build makes
 * the fixed widgets once and subscribes to RowsChanged; each time that event comes, the handler
 * reads Rows(), makes the row widgets still lacking, and fills or hides each one. The row widgets
 * are kept between fills, so filling one has to set everything that differs between locked and
 * unlocked.
 */
#include "game/services/achievements/AchievementsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/services/achievements/AchievementsScreen.h"
#include "game/ui/UiKit.h"
#include "game/ui/ViewBindings.h"

namespace klonky {

namespace AchievementsView {
namespace {

using namespace Ui;

constexpr float ROW_HEIGHT = 250;
constexpr float ROW_SPACING = 18;
constexpr Color LOCKED_FACE = Color::Rgb(0xffffff);
constexpr Color UNLOCKED_FACE = Color::Rgb(0xfff4cc);
constexpr Color LOCKED_BADGE = Color::Rgb(0x9499a8);
constexpr Color DONE_INK = Color::Rgb(0x128040);

// Pointers to the widgets of one row, collected by BuildRow so that Show can refill them without
// searching the scene. They own nothing and are good only as long as the row's objects exist.
struct RowWidgets {
    GameObject* row;
    Image* face;
    Image* badge;
    Label* mark;
    Label* title;
    Label* description;
    Image* fill;
    GameObject* bar;
    Label* status;
    RectTransform* placement;
};

// Makes a row in its locked colours with its changing texts blank; Show must fill it before it
// means anything. The index goes only into the object's name, while the place in the list comes
// from the layout group.
RowWidgets BuildRow(Scene& scene, GameObject& list, int index) {
    GameObject& row = scene.CreateObject("row" + std::to_string(index), &list);
    row.AddComponent<RectTransform>();
    row.AddComponent<LayoutElement>().SetPreferredHeight(ROW_HEIGHT);
    Image& face = PanelOn(row, LOCKED_FACE, 30);
    face.SetOutline(NAVY, 5);
    Image& badge = Panel(scene, row, "badge", {24, 40, 170, 170}, LOCKED_BADGE, 85);
    badge.SetOutline(NAVY, 5);
    Label& mark = Text(scene, badge.gameObject(), "mark", {0, 0, 170, 170}, "", 60, WHITE,
                       HorizontalAlign::Center);
    mark.SetBold(true);
    Label& title = Text(scene, row, "title", {224, 20, 770, 70}, "", 50, NAVY);
    title.SetBold(true);
    title.SetWrap(false);
    title.SetAutoShrink(32);
    Label& description = Text(scene, row, "description", {224, 88, 770, 60}, "", 38, SOFT_INK);
    description.SetAutoShrink(26);
    Image& fill = Bar(scene, row, "progress", {224, 168, 420, 46}, GOLD, Color::Rgb(0xff8a00));
    Label& status =
        Text(scene, row, "status", {664, 158, 340, 66}, "", 38, INK, HorizontalAlign::Right);
    status.SetBold(true);
    status.SetWrap(false);
    status.SetAutoShrink(24);
    // Bar returns the fill image, so the whole bar is reached as the fill's parent; hiding that
    // parent takes the fill with it.
    return {&row,    &face,
            &badge,  &mark,
            &title,  &description,
            &fill,   fill.gameObject().Parent(),
            &status, status.gameObject().GetComponent<RectTransform>()};
}

// Sets both the locked and the unlocked look in full, because the same widgets may have shown the
// other state the last time.
void Show(const AchievementsScreen::Row& data, const RowWidgets& row) {
    row.row->SetActive(true);
    row.face->SetColor(data.Unlocked ? UNLOCKED_FACE : LOCKED_FACE);
    row.badge->SetColor(data.Unlocked ? GOLD : LOCKED_BADGE);
    // The cast drops the fraction: 2 of 3 shows 66%, not 67%.
    row.mark->SetText(data.Unlocked
                          ? "<sprite=4>"
                          : std::to_string(static_cast<int>(data.Fraction() * 100)) + "%");
    row.mark->SetFontSize(data.Unlocked ? 96 : 48);
    row.mark->SetColor(data.Unlocked ? NAVY : WHITE);
    row.title->SetText(data.Title);
    row.description->SetText(data.Description);
    // Once unlocked the date takes the bar's place: the badge already says it is full.
    row.fill->SetFillAmount(data.Fraction());
    row.bar->SetActive(!data.Unlocked);
    row.status->SetText(data.StatusText());
    row.status->SetColor(data.Unlocked ? DONE_INK : INK);
    // Locked, the status starts at 664, just right of the bar, which ends at 224 + 420 = 644.
    // Unlocked, it moves to the bar's left edge at 224 and widens from 340 to 780, aligned left to
    // match.
    row.placement->Place({0, 0}, data.Unlocked ? glm::vec2{224, 158} : glm::vec2{664, 158},
                         data.Unlocked ? glm::vec2{780, 66} : glm::vec2{340, 66}, {0, 0});
    row.status->SetAlignment(data.Unlocked ? HorizontalAlign::Left : HorizontalAlign::Right);
}

}  // namespace

AchievementsScreen& Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Achievements");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& object = scene.CreateObject("AchievementsScreen", &canvas);
    object.AddComponent<RectTransform>().Stretch();
    // Switched off before the screen component is added, so the widgets and the subscription below
    // are made while the object is inactive.
    object.SetActive(false);
    auto& bindings = object.AddComponent<ViewBindings>();
    AchievementsScreen& screen = object.AddComponent<AchievementsScreen>();
    Label& title = Text(scene, object, "title", {0, 170, REFERENCE_WIDTH, 110}, "ACHIEVEMENTS", 84,
                        WHITE, HorizontalAlign::Center);
    title.SetBold(true);
    title.SetShadow(NAVY, {0, 6});
    GameObject& view = scene.CreateObject("List", &object);
    view.AddComponent<RectTransform>().Stretch(30, 290, 30, 60);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    GameObject& list = scene.CreateObject("Rows", &view);
    list.AddComponent<RectTransform>().StretchWidth(0, 0);
    auto& column = list.AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(ROW_SPACING);
    column.SetFitContentHeight(true);
    // Rows are made as the list grows and kept; the extra ones hide.
    auto rows = std::make_shared<std::vector<RowWidgets>>();
    // The handler outlives this call: its references are to scene objects, not to locals, and it
    // shares ownership of the row vector. The bindings component on the screen's object holds the
    // subscription.
    bindings.Keep(screen.RowsChanged.Subscribe([&screen, &scene, &list, &scroll, rows] {
        const auto& data = screen.Rows();
        // Only the shortfall is built: with 10 rows made and 12 needed, row10 and row11 are added.
        while (rows->size() < data.size())
            rows->push_back(BuildRow(scene, list, static_cast<int>(rows->size())));
        for (size_t i = 0; i < rows->size(); ++i) {
            if (i < data.size())
                Show(data[i], (*rows)[i]);
            else
                (*rows)[i].row->SetActive(false);
        }
        // Each fill brings the list back to its top, wherever it was scrolled before.
        scroll.SetScrollOffset(0);
    }));
    return screen;
}

}  // namespace AchievementsView
}  // namespace klonky
