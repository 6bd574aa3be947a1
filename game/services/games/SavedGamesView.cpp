/*
 * Builds the picker's widgets once and ties them to the screen both ways: clicks call the screen's
 * methods, and the screen's events set the texts and what is visible. The save rows are all made
 * here, as many as the screen lists at most, and are later shown or hidden, not created for each
 * save. The handlers hold references and pointers to the built objects, so these must live as long
 * as the subscriptions given to Keep.
 */
#include "game/services/games/SavedGamesView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/games/SavedGamesScreen.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;

constexpr float CARD_WIDTH = 920;
constexpr float ROW_WIDTH = 820;
constexpr float ROW_HEIGHT = 270;
constexpr float ROWS_TOP = 200;
constexpr float ROW_GAP = 30;
constexpr float PICK_WIDTH = 370;
constexpr float PICK_HEIGHT = 86;
constexpr Color ROW_COLOUR = Color::Rgb(0xe6ecfa);

// Plain pointers that own nothing: a copy of this struct leads to the same widgets.
struct RowWidgets {
    GameObject* row = nullptr;
    Label* description = nullptr;
    Label* playTime = nullptr;
    Label* name = nullptr;
    Label* pickCaption = nullptr;
    RectTransform* pickBox = nullptr;
    RectTransform* pickCaptionBox = nullptr;
    GameObject* deleteButton = nullptr;
};

}  // namespace

const FieldList<SavedGamesView>& SavedGamesView::Fields() {
    static const FieldList<SavedGamesView> fields{};
    return fields;
}

SavedGamesScreen& SavedGamesView::Build(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    GameObject& root = scene.CreateObject("SavedGamesScreen", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    SavedGamesScreen& screen = root.AddComponent<SavedGamesScreen>();
    SavedGamesView& view = root.AddComponent<SavedGamesView>();

    // The top bar above carries the way back.
    GameObject& card = Centred(scene, root, "card", {CARD_WIDTH, 1420}, {0, 60});
    PanelOn(card, PANEL, 56);
    Label& title = Text(scene, card, "title", {40, 50, CARD_WIDTH - 80, 110}, "", 62, NAVY,
                        HorizontalAlign::Center);
    title.SetBold(true);
    title.SetWrap(false);
    title.SetAutoShrink(36);

    std::vector<RowWidgets> rows;
    for (int i = 0; i < SavedGamesScreen::MAX_DISPLAYED; ++i) {
        std::string name = "save" + std::to_string(i + 1);
        // The rows start 270 + 30 = 300 apart, at 200, 500 and 800.
        float top = ROWS_TOP + i * (ROW_HEIGHT + ROW_GAP);
        RowWidgets w;
        w.row = &Panel(scene, card, name, {50, top, ROW_WIDTH, ROW_HEIGHT}, ROW_COLOUR, 32)
                     .gameObject();
        w.description =
            &Text(scene, *w.row, "description", {30, 22, ROW_WIDTH - 60, 60}, "", 40, INK);
        w.description->SetWrap(false);
        w.description->SetAutoShrink(28);
        w.playTime = &Text(scene, *w.row, "playTime", {30, 86, 300, 50}, "", 36, MUTED);
        w.playTime->SetWrap(false);
        // Its right edge, 330 + 460 = 790, lines up with that of the delete button below, 420 +
        // 370.
        w.name = &Text(scene, *w.row, "name", {330, 92, ROW_WIDTH - 360, 44}, "", 30, MUTED,
                       HorizontalAlign::Right);
        w.name->SetWrap(false);
        w.name->SetAutoShrink(20);
        Button& pick = MakeButton(scene, *w.row, "pickButton", {30, 160, PICK_WIDTH, PICK_HEIGHT},
                                  "", GREEN, 42);
        // The button must come with a Label among its children, as the caption is dereferenced two
        // lines down.
        w.pickCaption = pick.gameObject().GetComponentInChildren<Label>();
        w.pickBox = pick.gameObject().GetComponent<RectTransform>();
        w.pickCaptionBox = w.pickCaption->gameObject().GetComponent<RectTransform>();
        // The pick button spans 30 to 400 and this one 420 to 790, which leaves a margin of 30 on
        // both sides of the 820 wide row. A change to PICK_WIDTH has to keep clear of the 420.
        Button& remove =
            MakeButton(scene, *w.row, "deleteButton", {420, 160, 370, 86}, "DELETE", RED, 42);
        w.deleteButton = &remove.gameObject();
        // `i` is copied because the handler runs after the loop variable is gone. RowsShown fills
        // the widgets by the same index, so button i picks the save shown in row i.
        view.Keep(pick.Clicked.Subscribe([&screen, i] { screen.PickSave(i); }));
        view.Keep(remove.Clicked.Subscribe([&screen, i] { screen.DeleteSave(i); }));
        w.row->SetActive(false);
        rows.push_back(w);
    }
    Label& empty = Text(scene, card, "noSaves", {40, ROWS_TOP + 80, CARD_WIDTH - 80, 70},
                        "No saves yet", 46, MUTED, HorizontalAlign::Center);
    // 200 + 3 * 300 = 1100. The new-save button then spans 1110 to 1220 and the folder text 1250
    // to 1340, within the card's height of 1420.
    float belowRows = ROWS_TOP + SavedGamesScreen::MAX_DISPLAYED * (ROW_HEIGHT + ROW_GAP);
    Button& create = MakeButton(scene, card, "newSaveButton", {50, belowRows + 10, ROW_WIDTH, 110},
                                "NEW SAVE", BLUE, 50);
    Label& folder = Text(scene, card, "folder", {50, belowRows + 150, ROW_WIDTH, 90}, "", 30, MUTED,
                         HorizontalAlign::Center);
    view.Keep(create.Clicked.Subscribe([&screen] { screen.CreateSave(); }));

    view.Keep(screen.TitleShown.Subscribe(
        [&title](std::string_view text) { title.SetText(std::string(text)); }));
    view.Keep(screen.FolderShown.Subscribe(
        [&folder](std::string_view text) { folder.SetText(std::string(text)); }));
    // The handler takes its own copy of `rows`, since the local vector ends with Build.
    view.Keep(screen.EditingShown.Subscribe([&create, rows](bool editing) {
        create.gameObject().SetActive(editing);
        // Hidden rows are set too, so a row that a later list brings into view already has the
        // right caption and buttons.
        for (const RowWidgets& w : rows) {
            w.deleteButton->SetActive(editing);
            w.pickCaption->SetText(editing ? "SAVE HERE" : "LOAD");
            // Alone on its row when there is no delete beside it.
            float width = editing ? PICK_WIDTH : ROW_WIDTH - 60;
            w.pickBox->SetSizeDelta({width, PICK_HEIGHT});
            // The caption's box is sized separately from the button's: 350 in a button of 370 when
            // saving, 740 in one of 760 when loading.
            w.pickCaptionBox->SetSizeDelta({width - 20, PICK_HEIGHT});
        }
    }));
    view.Keep(
        screen.RowsShown.Subscribe([rows, &empty](const std::vector<SavedGamesScreen::Row>& shown) {
            // The loop runs over the widgets, not the saves: with one save, rows 1 and 2 are
            // hidden and keep their old texts unseen, and a list longer than the widgets would be
            // cut.
            for (size_t i = 0; i < rows.size(); ++i) {
                const RowWidgets& w = rows[i];
                w.row->SetActive(i < shown.size());
                if (i >= shown.size()) continue;
                w.description->SetText(shown[i].Description);
                w.playTime->SetText(shown[i].PlayTime);
                w.name->SetText(shown[i].Name);
            }
            empty.gameObject().SetActive(shown.empty());
        }));

    // Switched off only after the handlers are in place, so the events of the first showing reach
    // the widgets.
    root.SetActive(false);
    return screen;
}

}  // namespace klonky
