/*
 * Builds the overlay's widgets in code and redraws them from the screen's getters. Build adds the
 * view to the screen's own object, lays out the panel, hands the screen the pieces its experience
 * animation drives, and subscribes to the buttons and to Changed. Presses go to the screen, whose
 * Changed event comes back as Refresh, so the view keeps no game state of its own. Disabling the
 * object clears the monster preview.
 */
#include "game/collection/CharacterInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CollectionLook.h"
#include "game/collection/InfoBar.h"
#include "game/collection/MonsterMoveInfoPanel.h"
#include "game/collection/MonsterPreview.h"
#include "game/collection/SmashTextSet.h"
#include "game/monsters/Monster.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr float PANEL_W = 1000, PANEL_H = 1560;
// The right-hand column runs from 510 to 960, which leaves the same 40 margin at the panel's right
// edge as the preview has on the left.
constexpr float COLUMN = 510, COLUMN_W = 450;
constexpr float MOVES_TOP = 650, MOVE_H = 150, MOVE_GAP = 12;

// Builds one move row with empty texts, which SetMove is given the move for in Refresh. Rows are
// 162 apart, so index 0 starts at 650 and index 3 at 1136. The name is built as the first row's
// "move1", counting from one.
MonsterMoveInfoPanel& MoveRow(Scene& scene, GameObject& panel, int index) {
    using namespace Ui;
    float y = MOVES_TOP + static_cast<float>(index) * (MOVE_H + MOVE_GAP);
    Image& row = Panel(scene, panel, "move" + std::to_string(index + 1),
                       {40, y, PANEL_W - 80, MOVE_H}, Color::Rgb(0xeef1fa), 26);
    GameObject& o = row.gameObject();
    MonsterMoveInfoPanel& m = o.AddComponent<MonsterMoveInfoPanel>();
    m.icon = &Panel(scene, o, "icon", {16, 20, 110, 110}, WHITE, 55);
    m.picture = &Text(scene, m.icon->gameObject(), "picture", {0, 0, 110, 110}, "", 64, INK,
                      HorizontalAlign::Center);
    m.nameText = &Text(scene, o, "name", {145, 10, 420, 56}, "", 42, INK);
    m.nameText->SetBold(true);
    m.nameText->SetAutoShrink(28);
    m.figuresText =
        &Text(scene, o, "figures", {560, 10, 360, 56}, "", 34, SOFT_INK, HorizontalAlign::Right);
    m.figuresText->SetAutoShrink(22);
    m.descriptionText = &Text(scene, o, "description", {145, 66, 775, 76}, "", 30, MUTED);
    m.descriptionText->SetAutoShrink(20);
    return m;
}

// Puts the InfoBar on the fill image's own object and makes that image its slider. No labels are
// set here; Build adds them for the experience bar only. The fill ignores raycasts, so it doesn't
// take taps.
InfoBar& LabelledBar(Scene& scene, GameObject& panel, const char* name, RectF box, Color top,
                     Color bottom) {
    Image& fill = Ui::Bar(scene, panel, name, box, top, bottom);
    fill.SetRaycastTarget(false);
    InfoBar& bar = fill.gameObject().AddComponent<InfoBar>();
    bar.barSlider = &fill;
    return bar;
}

}  // namespace

const FieldList<CharacterInfoView>& CharacterInfoView::Fields() {
    static const FieldList<CharacterInfoView> fields{};
    return fields;
}

// Call once for each screen, since every call adds another view and another set of widgets to the
// same object. Nothing is drawn from a monster here: the empty texts stay until the screen next
// raises Changed.
CharacterInfoView& CharacterInfoView::Build(CharacterInfoScreen& screen,
                                            GameObject& previewHolder) {
    using namespace Ui;
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    CharacterInfoView& view = root.AddComponent<CharacterInfoView>();
    view.screen = &screen;
    // The shade takes every tap meant for the screen under the overlay.
    Fill(scene, root, "shade").AddComponent<Image>(SHADE);
    GameObject& panel = Centred(scene, root, "panel", {PANEL_W, PANEL_H}, {0, 20});
    PanelOn(panel, PANEL, 44).SetOutline(NAVY, 6);

    view.monsterName = &Text(scene, panel, "monsterName", {40, 26, 760, 90}, "", 66, NAVY);
    view.monsterName->SetBold(true);
    view.monsterName->SetAutoShrink(40);
    view.monsterType = &Panel(scene, panel, "monsterType", {40, 122, 44, 44}, WHITE, 22);
    view.rarityText = &Text(scene, panel, "rarity", {96, 116, 400, 56}, "", 38, SOFT_INK);
    view.closeButton =
        &MakeButton(scene, panel, "closeButton", {PANEL_W - 30 - 110, 30, 110, 110}, "X", RED, 56);

    view.previewBacking = &Panel(scene, panel, "preview", {40, 180, 440, 440}, WHITE, 40);
    GameObject& previewBox = view.previewBacking->gameObject();
    view.preview = &MonsterPreview::BuildIn(previewBox, previewHolder);

    Text(scene, panel, "levelCaption", {COLUMN, 180, 200, 50}, "LEVEL", 34, MUTED).SetBold(true);
    InfoBar& xp = LabelledBar(scene, panel, "xpBar", {COLUMN, 290, COLUMN_W, 44},
                              Color::Rgb(0xb48cff), Color::Rgb(0x7040d0));
    xp.levelTxt = &Text(scene, panel, "levelTxt", {COLUMN, 226, 200, 64}, "", 56, NAVY);
    xp.levelTxt->SetBold(true);
    xp.nextLevelTxt = &Text(scene, panel, "nextLevelTxt", {COLUMN + COLUMN_W - 200, 236, 200, 50},
                            "", 36, MUTED, HorizontalAlign::Right);
    // Shares its right edge at 960 with the next-level label, and their boxes overlap from 760
    // onwards. Refresh passes both the level and its maximum to SetLevelLabels.
    xp.maxLevelTxt = &Text(scene, panel, "maxLevelTxt", {COLUMN + 160, 232, COLUMN_W - 160, 56},
                           "MAX LEVEL", 40, GOLD, HorizontalAlign::Right);
    xp.maxLevelTxt->SetBold(true);
    view.xpInfoBar = &xp;

    Text(scene, panel, "energyCaption", {COLUMN, 356, 200, 50}, "ENERGY", 34, MUTED).SetBold(true);
    view.energyTxt = &Text(scene, panel, "energyTxt", {COLUMN + 130, 356, 190, 50}, "", 36, INK,
                           HorizontalAlign::Right);
    // Shorter than the experience bar by 130, so it ends at 830 and leaves a gap of 20 before the
    // refresh button at 850.
    view.energyBar = &LabelledBar(scene, panel, "energyBar", {COLUMN, 412, COLUMN_W - 130, 44},
                                  Color::Rgb(0x6fe3ff), Color::Rgb(0x1c9bd6));
    view.refreshButton = &MakeButton(scene, panel, "refreshButton",
                                     {COLUMN + COLUMN_W - 110, 360, 110, 100}, "+", GREEN, 60);

    view.statsTxt = &Text(scene, panel, "statsTxt", {COLUMN, 480, COLUMN_W, 150}, "", 36, INK);
    for (int i = 0; i < 4; ++i) view.moves[static_cast<size_t>(i)] = &MoveRow(scene, panel, i);

    // Works out as 650 + 4 * 162 + 24 = 1322. The buttons are 150 high and end at 1472, inside the
    // panel's 1560; another move row would need a taller panel.
    constexpr float BUTTONS_TOP = MOVES_TOP + 4 * (MOVE_H + MOVE_GAP) + 24;
    view.smashButton =
        &MakeButton(scene, panel, "smashButton", {40, BUTTONS_TOP, 600, 150}, "SMASH", GREEN, 60);
    SmashTextSet& label = view.smashButton->gameObject().AddComponent<SmashTextSet>();
    label.charInfoScreen = &screen;
    // The lookup relies on MakeButton naming its caption child "Label".
    label.buttonText = view.smashButton->gameObject().Child("Label")->GetComponent<Label>();
    // Takes the same box as the fight button. ContinueShown is the negation of FightShown, so
    // Refresh leaves just one of the two active.
    view.continueBtn =
        &MakeButton(scene, panel, "continueBtn", {40, BUTTONS_TOP, 600, 150}, "CONTINUE", BLUE, 56);
    view.xpupBtn =
        &MakeButton(scene, panel, "xpupBtn", {660, BUTTONS_TOP, 300, 150}, "XP UP", PURPLE, 50);

    // StartXPUp reads these pointers. Without the bar it would add the experience at once, with no
    // animation.
    screen.xpInfoBar = &xp;
    screen.monsterRenderer = view.preview;
    screen.statsTxt = view.statsTxt;
    CharacterInfoScreen* s = &screen;
    // The subscriptions are kept in the view's links, so they are held for as long as the view
    // keeps them.
    view.links.push_back(view.smashButton->Clicked.Subscribe([s] { s->SmashPressed(); }));
    view.links.push_back(view.continueBtn->Clicked.Subscribe([s] { s->Close(); }));
    view.links.push_back(view.closeButton->Clicked.Subscribe([s] { s->Close(); }));
    view.links.push_back(view.refreshButton->Clicked.Subscribe([s] { s->RefreshEnergyPressed(); }));
    view.links.push_back(view.xpupBtn->Clicked.Subscribe([s] { s->XPUpPressed(); }));
    view.links.push_back(screen.Changed.Subscribe([&view] { view.Refresh(); }));
    return view;
}

void CharacterInfoView::Refresh() {
    Monster* monster = screen->CurrentMonster();
    if (!monster) return;
    // Changed is also raised for energy and experience, so the preview is set again only when it
    // holds a different monster.
    if (preview->MonsterPrefab() != monster) preview->SetMonster(*monster);
    monsterName->SetText(monster->CharacterName());
    std::string rarity(RarityLabel(monster->CharacterRarity()));
    rarityText->SetText(rarity);
    monsterType->SetColor(TypeColour(monster->Type()));
    // Mixes 30% of the type colour with 70% white, a paler shade than the type badge.
    previewBacking->SetColor(Color::Lerp(TypeColour(monster->Type()), Ui::WHITE, 0.7f));
    energyBar->SetMonsterEnergy(*monster);
    energyTxt->SetText(screen->EnergyText());
    refreshButton->SetInteractable(screen->RefreshShown());
    // The experience animation owns the bar, its labels and the stats while it runs.
    if (!xpInfoBar->AddingXP()) {
        statsTxt->SetText(monster->GetFormattedStats());
        xpInfoBar->SetLevelLabels(monster->Level(), monster->MaxLevel());
        xpInfoBar->DisplayForMonsterXP(*monster);
    }
    // Each row takes the move with its own index, so a monster must supply at least as many moves
    // as there are rows.
    for (size_t i = 0; i < moves.size(); ++i) moves[i]->SetMove(monster->Moves()[i]);
    // Shown again, the fight button rewrites its caption for this round's cost.
    smashButton->gameObject().SetActive(false);
    smashButton->gameObject().SetActive(screen->FightShown());
    continueBtn->gameObject().SetActive(screen->ContinueShown());
    closeButton->gameObject().SetActive(screen->CloseShown());
    xpupBtn->gameObject().SetActive(screen->XPUpShown());
}

// Close deactivates the object this view shares with the screen, so the preview is cleared along
// with it. Show activates the object before raising Changed, and Refresh then checks the preview's
// monster again. The null test covers a view disabled before Build has set the preview.
void CharacterInfoView::OnDisable() {
    if (preview) preview->Clear();
}

}  // namespace klonky
