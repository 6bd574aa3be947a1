/*
 * Builds the select screen's widgets in code and redraws them from the screen controller. Build
 * runs once, creating the title, opponent slot, grid and tutorial panel and linking them to the
 * controller. After that, each ScrollFilled event leads to Refill, which throws the old tiles away
 * and makes new ones from the controller's list, mode and order. Input travels the other way: the
 * sort choice, the egg tile and the tutorial's button call the controller, and its answer comes
 * back as another ScrollFilled.
 */
#include "game/collection/CharacterSelectView.h"

#include <array>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Pulse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/CharacterSelectButton.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/CollectionLook.h"
#include "game/collection/InfoBar.h"
#include "game/collection/PortraitCache.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterKinds.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

constexpr float TOP = 165;  // under the top bar
constexpr float TITLE_HEIGHT = 120;
constexpr float OPPONENT_HEIGHT = 190;
constexpr float BOTTOM = 205;  // over the bottom bar
constexpr float GAP = 16;

// The hatch tile: always first, always an egg.
Subscription HatchTile(Scene& scene, GameObject& content, CharacterSelectScreen& screen,
                       float width) {
    using namespace Ui;
    GameObject& tile = scene.CreateObject("hatch", &content);
    tile.AddComponent<RectTransform>();
    Image& face = PanelOn(tile, Color::Rgb(0xfff3c4), 28);
    face.SetOutline(GOLD, 6);
    Button& button = tile.AddComponent<Button>();
    // An egg: a tall cream oval with a gold rim and a few spots.
    Image& egg =
        Panel(scene, tile, "egg", {width / 2 - 50, 22, 100, 128}, Color::Rgb(0xfffdf4), 50);
    egg.SetOutline(Color::Rgb(0xe0a800), 6);
    // The egg and its spots ignore raycasts, so a tap on them reaches the button of the whole
    // tile.
    egg.SetRaycastTarget(false);
    // Each entry is x, y and diameter; a corner radius of half the diameter makes the square a
    // circle, such as 13 for the 26 wide spot.
    for (auto [x, y, d] : {std::array<float, 3>{22, 30, 26}, {58, 62, 20}, {28, 84, 16}})
        Panel(scene, egg.gameObject(), "spot", {x, y, d, d}, Color::Rgb(0x7ec8ff), d / 2)
            .SetRaycastTarget(false);
    Label& caption = Text(scene, tile, "caption", {0, 160, width, 60}, "HATCH", 40, NAVY,
                          HorizontalAlign::Center);
    caption.SetBold(true);
    // The caller has to keep the returned subscription for as long as the tile should react;
    // Refill stores it in hatchLink, replacing that of the previous egg.
    return button.Clicked.Subscribe([&screen] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
        screen.HatchPressed();
    });
}

// A monster tile: the large one of a round carries the bars; the small one of browsing the
// face, name, level and rarity.
CharacterSelectButton& MonsterTile(Scene& scene, GameObject& content, Monster& monster,
                                   bool large) {
    using namespace Ui;
    // Only the look is made here: texts start empty, and SetMonster fills them once the tile's
    // pointers are set.
    const float w =
        large ? CharacterSelectScreen::ROUND_CELL_WIDTH : CharacterSelectScreen::BROWSE_CELL_WIDTH;
    GameObject& tile = scene.CreateObject(monster.CharacterName(), &content);
    tile.AddComponent<RectTransform>();
    CharacterSelectButton& b = tile.AddComponent<CharacterSelectButton>();
    b.background = &PanelOn(tile, WHITE, 28);
    b.background->SetOutline(Color::Rgb(0xd5d9e6), 4);
    b.button = &tile.AddComponent<Button>();
    const float face = large ? 170 : 130;
    // The small tile centres its face: (220 - 130) / 2 leaves 45 on both sides. The large one
    // keeps it left, with the text column beside it.
    const float faceX = large ? 16 : (w - face) / 2;
    Image& portrait = Box(scene, tile, "portrait", {faceX, 14, face, face}).AddComponent<Image>();
    portrait.SetRaycastTarget(false);
    b.Portrait = &portrait;
    // The type dot covers the portrait's top right corner. On a large tile it runs from 16 + 170 -
    // 40 = 146 to 186, where the face ends.
    Image& type = Panel(scene, tile, "type", {faceX + face - 40, 14, 40, 40}, WHITE, 20);
    type.SetOutline(WHITE, 4);
    b.monsterType = &type;
    // A child of the portrait, so it stays centred on the face at both tile sizes.
    // RefreshInformation switches it off for an owned monster.
    GameObject& lock = Centred(scene, portrait.gameObject(), "locked", {80, 80});
    Text(scene, lock, "icon", {0, 0, 80, 80}, "?", 70, WHITE, HorizontalAlign::Center)
        .SetBold(true);
    b.lockedImage = &lock;
    if (large) {
        // The text column is 455 - 200 - 16 = 239 wide. Level takes the first 110 of it, which
        // leaves 129 for the rarity.
        const float x = 200, textW = w - x - 16;
        Label& name = Text(scene, tile, "name", {x, 12, textW, 52}, "", 40, INK);
        name.SetBold(true);
        name.SetAutoShrink(26);
        b.characterNameText = &name;
        b.LevelText = &Text(scene, tile, "level", {x, 62, 110, 40}, "", 32, SOFT_INK);
        b.monsterRarityText = &Text(scene, tile, "rarity", {x + 110, 62, textW - 110, 40}, "", 30,
                                    MUTED, HorizontalAlign::Right);
        // "Uncommon" beside the level: one line, smaller where it must be.
        b.monsterRarityText->SetAutoShrink(18);
        // Makes a bar in the text column with its InfoBar on the fill's own object. Small tiles
        // have no bars and leave the three pointers null, which RefreshInformation checks for.
        auto bar = [&](const char* barName, float y, Color top, Color bottom) {
            Image& fill = Bar(scene, tile, barName, {x, y, textW, 26}, top, bottom);
            fill.SetRaycastTarget(false);
            InfoBar& info = fill.gameObject().AddComponent<InfoBar>();
            info.barSlider = &fill;
            return &info;
        };
        b.energyBar = bar("energy", 116, Color::Rgb(0x6fe3ff), Color::Rgb(0x1c9bd6));
        b.xpBar = bar("xp", 156, Color::Rgb(0xb48cff), Color::Rgb(0x7040d0));
        b.rampageBar = bar("rampage", 196, Color::Rgb(0xffa14d), Color::Rgb(0xe0531c));
    } else {
        Label& name =
            Text(scene, tile, "name", {6, 148, w - 12, 44}, "", 32, INK, HorizontalAlign::Center);
        name.SetBold(true);
        name.SetAutoShrink(20);
        b.characterNameText = &name;
        b.LevelText = &Text(scene, tile, "level", {10, 192, 80, 40}, "", 28, SOFT_INK);
        // Starts where the level label ends, at 90, and is 220 - 100 = 120 wide, leaving a margin
        // of 10 on the right.
        b.monsterRarityText = &Text(scene, tile, "rarity", {90, 192, w - 100, 40}, "", 26, MUTED,
                                    HorizontalAlign::Right);
        b.monsterRarityText->SetAutoShrink(16);
    }
    return b;
}

std::string TypeName(MonsterType type) {
    // Indexed by the enum's value, so the names must stay in the order of MonsterType and a new
    // type needs an entry here.
    static const char* const NAMES[] = {"RED", "BLUE", "GREEN", "YELLOW", "PURPLE"};
    char hex[8];
    // The shift drops the lowest byte of the packed colour, so 0x1c9bd6ff would give #1c9bd6. The
    // buffer holds exactly the hash, six digits and the terminator.
    std::snprintf(hex, sizeof hex, "#%06x", Ui::ReadableBacking(TypeColour(type)).Packed() >> 8);
    return std::string("<color=") + hex + "><b>" + NAMES[static_cast<int>(type)] + "</b></color>";
}

// What beats the round's opponent, from the advantage table itself.
std::string TypeTutorialText(const Monster* opponent) {
    // A type missing from this list would never be suggested, even if the table gave it the
    // advantage.
    constexpr MonsterType ALL[] = {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN,
                                   MonsterType::YELLOW, MonsterType::PURPLE};
    if (!opponent)
        return "Every colour is strong against another. Pick a monster whose colour beats its "
               "opponent's for bigger hits!";
    std::string strong;
    for (MonsterType type : ALL) {
        // Keeps the types that beat the opponent and joins them with "or": if RED and BLUE both
        // did, the text would read "Pick a RED or BLUE monster". If none does, it falls back to a
        // monster of any colour.
        if (TypeAdvantageOf(type, opponent->Type()) != TypeAdvantage::Advantage) continue;
        if (!strong.empty()) strong += " or ";
        strong += TypeName(type);
    }
    return "Your opponent is " + TypeName(opponent->Type()) + ".\nPick a " +
           (strong.empty() ? std::string("monster of any colour") : strong + " monster") +
           " to hit it harder!";
}

}  // namespace

const FieldList<CharacterSelectView>& CharacterSelectView::Fields() {
    static const FieldList<CharacterSelectView> fields{};
    return fields;
}

// Adds the view to the screen's own object. The callbacks hold the screen and view by reference,
// and their subscriptions are kept in links so that OnDestroy can end them.
CharacterSelectView& CharacterSelectView::Build(CharacterSelectScreen& screen) {
    using namespace Ui;
    Scene& scene = screen.scene();
    GameObject& root = screen.gameObject();
    CharacterSelectView& view = root.AddComponent<CharacterSelectView>();
    view.screen = &screen;

    Image& title = PanelOn(Band(scene, root, "title", TOP, TITLE_HEIGHT), PANEL, 0);
    title.SetColor(Color::Rgb(0xffffff, 235));
    Label& heading = Text(scene, title.gameObject(), "heading", {40, 0, 500, TITLE_HEIGHT},
                          "MONSTERS", 60, NAVY);
    heading.SetBold(true);
    GameObject& sort = Box(scene, title.gameObject(), "sortOrder", {620, 18, 420, 84});
    Dropdown& dropDown = sort.AddComponent<Dropdown>();
    // The options must stand in the order of the CollectionOrder values, because the chosen index
    // is cast to that enum by OrderingChanged.
    dropDown.SetOptions({"BY LEVEL", "BY RARITY", "BY TYPE"});
    view.dropDown = &dropDown;
    view.links.push_back(
        dropDown.ValueChanged.Subscribe([&screen](int order) { screen.OrderingChanged(order); }));

    GameObject& slot = Band(scene, root, "opponentSlot", TOP + TITLE_HEIGHT + GAP, OPPONENT_HEIGHT);
    Image& slotPanel = Panel(scene, slot, "panel", {30, 0, REFERENCE_WIDTH - 60, OPPONENT_HEIGHT},
                             Color::Rgb(0x262a6b, 235), 30);
    slotPanel.SetOutline(GOLD, 5);
    Text(scene, slotPanel.gameObject(), "caption", {200, 20, 600, 50}, "YOUR OPPONENT", 36, GOLD)
        .SetBold(true);
    view.opponentName =
        &Text(scene, slotPanel.gameObject(), "name", {200, 80, 600, 80}, "", 56, WHITE);
    view.opponentName->SetBold(true);
    view.opponentImage = &Box(scene, slotPanel.gameObject(), "opponentImage", {24, 15, 160, 160})
                              .AddComponent<Image>();
    view.opponentType =
        &Panel(scene, slotPanel.gameObject(), "opponentType", {860, 45, 100, 100}, WHITE, 50);
    view.opponentType->SetOutline(WHITE, 6);
    view.opponentSlot = &slot;

    GameObject& grid = scene.CreateObject("grid", &root);
    // Gets its edges in ShowOpponent rather than here, since its top depends on whether the
    // opponent slot is shown.
    view.gridBox = &grid.AddComponent<RectTransform>();
    view.scroll = &grid.AddComponent<ScrollView>();
    GameObject& content = scene.CreateObject("Content", &grid);
    content.AddComponent<RectTransform>().StretchWidth(0, 0);
    view.gridLayout = &content.AddComponent<GridLayoutGroup>();
    view.gridLayout->SetCellSpacing({GAP, GAP});
    view.gridLayout->SetPadding({GAP, GAP, GAP, GAP});
    // The content grows with its rows, which gives the scroll view its range however many tiles
    // there are.
    view.gridLayout->SetFitContentHeight(true);
    view.content = &content;

    // Over the grid: what colour beats what, the opponent's colour beating in the middle.
    GameObject& tutorial = Centred(scene, root, "typeTutorial", {900, 700}, {0, 120});
    Image& tutorialPanel = PanelOn(tutorial, PANEL, 40);
    tutorialPanel.SetOutline(NAVY, 6);
    Heading(scene, tutorial, "TYPES MATTER", 900);
    view.tutorialText =
        &Text(scene, tutorial, "text", {50, 110, 800, 300}, "", 40, INK, HorizontalAlign::Center);
    view.tutorialType = &Panel(scene, tutorial, "opponentType", {390, 420, 120, 120}, WHITE, 60);
    view.tutorialType->SetOutline(WHITE, 6);
    view.tutorialType->gameObject().AddComponent<Pulse>().SetAmplitude(0.15f);
    Button& gotIt = MakeButton(scene, tutorial, "close", {300, 580, 300, 100}, "GOT IT", GREEN);
    view.links.push_back(gotIt.Clicked.Subscribe([&screen] { screen.CloseTutorial(); }));
    view.typeTutorial = &tutorial;

    // Linked last, because Refill uses the widgets above without null checks. A fill raised before
    // this point is not seen, so the grid stays empty until the next one.
    view.links.push_back(screen.ScrollFilled.Subscribe([&view] { view.Refill(); }));
    return view;
}

// Shows or hides the opponent slot and moves the grid to match. Outside a valid round the opponent
// is null, and the slot's old contents stay hidden.
void CharacterSelectView::ShowOpponent() {
    const Monster* opponent = screen->Opponent();
    opponentSlot->SetActive(opponent != nullptr);
    // Without an opponent the grid starts at 165 + 120 + 16 = 301; with one, the slot and its gap
    // add 190 + 16, giving 507.
    float top = TOP + TITLE_HEIGHT + GAP + (opponent ? OPPONENT_HEIGHT + GAP : 0);
    gridBox->Stretch(0, top, 0, BOTTOM);
    if (!opponent) return;
    opponentName->SetText(opponent->CharacterName());
    opponentType->SetColor(TypeColour(opponent->Type()));
    if (PortraitCache* cache = PortraitCache::Instance())
        if (TextureId face = cache->Portrait(*opponent)) opponentImage->SetTexture(face);
}

void CharacterSelectView::Refill() {
    using namespace Ui;
    Scene& scene = this->scene();
    // Gone from the layout at once; destroyed at the end of the frame.
    for (const auto& child : content->Children()) {
        child->SetActive(false);
        scene.Destroy(*child);
    }
    // These pointers belong to the tiles just given up for destruction, so TileFor must not find
    // them any more.
    tileButtons.clear();
    // Mode, columns and cell size are read afresh on each fill, because the same screen can change
    // mode between fills.
    const bool large = !screen->Browsing();
    const float width = screen->CellWidth();
    // Both layouts come out almost equally wide, gaps and padding included: 2 * 455 + 3 * 16 = 958
    // for a round and 4 * 220 + 5 * 16 = 960 for browsing.
    gridLayout->SetColumns(screen->Columns());
    gridLayout->SetCellSize({width, CharacterSelectScreen::CELL_HEIGHT});
    // Created before the monster tiles, because the layout places children in order and the egg
    // comes first.
    hatchLink = HatchTile(scene, *content, *screen, width);
    for (Monster* monster : screen->Tiles()) {
        CharacterSelectButton& tile = MonsterTile(scene, *content, *monster, large);
        tile.SetMonster(*monster, *screen);
        tileButtons.push_back(&tile);
    }
    // Set silently: a notification would call OrderingChanged, which refills the list and raises
    // ScrollFilled, leading straight back here.
    dropDown->SetValueWithoutNotify(static_cast<int>(screen->Order()));
    ShowOpponent();
    const Monster* opponent = screen->Opponent();
    typeTutorial->SetActive(screen->TypeTutorialShown());
    tutorialText->SetText(TypeTutorialText(opponent));
    if (opponent) tutorialType->SetColor(TypeColour(opponent->Type()));
    // Without an opponent there is no colour to show, so the dot is hidden and the text gives the
    // general rule.
    tutorialType->gameObject().SetActive(opponent != nullptr);
}

// Searches the tiles of the latest fill and returns the first match. A species shown as its
// evolution is found only under the evolution's name.
CharacterSelectButton* CharacterSelectView::TileFor(const std::string& species) const {
    for (CharacterSelectButton* tile : tileButtons)
        if (tile->CurrentMonster() && tile->CurrentMonster()->CharacterName() == species)
            return tile;
    return nullptr;
}

void CharacterSelectView::OnDestroy() {
    links.clear();
}

}  // namespace klonky
