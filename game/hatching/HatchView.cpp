/*
 * Builds both hatch overlays in code and ties their widgets to the controllers. Build makes one
 * canvas, then BuildOverlay runs once per controller type and gives each overlay its own stage,
 * hatching view, egg choice and close button. Control goes from a button's Clicked into a
 * controller method; data comes back when a controller raises Changed and the handler copies its
 * public fields into the widgets. The texts filled this way start out empty, so they show nothing
 * until the first Changed. The subscriptions sit in one HatchBindings on the canvas.
 */
#include "game/hatching/HatchView.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/DiscShape.h"
#include "engine/world/SkyGradient.h"
#include "game/hatching/EggChoicePanel.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/HatchPanelMonsterSelect.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;

// Holds the view's bindings for as long as the overlays live.
class HatchBindings : public Behaviour<HatchBindings> {
  public:
    static const FieldList<HatchBindings>& Fields() {
        static const FieldList<HatchBindings> fields{};
        return fields;
    }
    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

  private:
    std::vector<Subscription> subscriptions;
};

// Far from the battle stages, so nothing of theirs stands in the egg's picture.
constexpr glm::vec3 STAGE_PLACE{400.0f, 0.0f, 400.0f};
constexpr float WIDTH = 1080.0f;
constexpr Color TITLE_BACKING{20, 22, 60, 170};

// The egg stage: sky, a soft spotlight disc on the floor, the camera looking at the egg.
GameObject& BuildStage(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& world = scene.CreateObject(name, &parent);
    // Both overlays' stages stand at this same spot under the canvas, so two of them active
    // together would appear in one picture.
    world.GetTransform().SetLocalPosition(STAGE_PLACE);
    GameObject& camera = scene.CreateObject("Camera", &world);
    // A little above the egg and tilted down to it, so the egg stands in the middle of the
    // picture and the grown monster still fits under the title.
    camera.GetTransform().SetLocalPosition({0.0f, 3.4f, -12.0f});
    // Over the 12 units to the stage's centre, a 5 degree tilt lowers the line of sight by about
    // 1.05, so from 3.4 up it passes the centre at a height of about 2.35. Moving the camera means
    // working out the tilt again.
    camera.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(5.0f), glm::vec3(1, 0, 0)));
    Camera& lens = camera.AddComponent<Camera>();
    lens.Depth = HatchView::CAMERA_DEPTH;
    lens.FieldOfView = 46.0f;
    SkyGradient& sky = scene.CreateObject("Sky", &world).AddComponent<SkyGradient>();
    sky.Top = Color::Rgb(0x3b2a8f);
    sky.Horizon = Color::Rgb(0xb48cff);
    DiscShape& floor = scene.CreateObject("Spot", &world).AddComponent<DiscShape>();
    floor.Radii = {2.4f, 1.6f};
    floor.InstantiateMaterial();
    floor.GetMaterial().BaseColor = Color::Rgb(0xffe9a8);
    // Left inactive so that its camera, which ranks above the scene's others, does not take over
    // the picture before an egg or a preview is shown.
    world.SetActive(false);
    return world;
}

// The egg choice: a card with the two eggs and the way to the collection.
EggChoicePanel& BuildEggChoice(Scene& scene, GameObject& overlay, HatchPanel& panel,
                               HatchBindings& keep) {
    GameObject& card = Centred(scene, overlay, "EggChoicePanel", {900, 1000}, {0, 80});
    PanelOn(card).SetOutline(NAVY, 8);
    EggChoicePanel& choice = card.AddComponent<EggChoicePanel>();
    Heading(scene, card, "HATCH AN EGG", 900);
    Text(scene, card, "hint", {60, 150, 780, 120},
         "No free egg left: buy one to hatch a new monster.", 40, SOFT_INK,
         HorizontalAlign::Center);
    Button& egg = MakeButton(scene, card, "hatchButton", {90, 300, 720, 170}, "EGG", GREEN, 60);
    Label& cost = Text(scene, card, "hatchCostText", {90, 480, 720, 70}, "", 44, INK,
                       HorizontalAlign::Center);
    Button& rare =
        MakeButton(scene, card, "hatchRareButton", {90, 570, 720, 170}, "GOLDEN EGG", ORANGE, 60);
    Label& rareCost = Text(scene, card, "hatchRareText", {90, 750, 720, 70}, "", 44, INK,
                           HorizontalAlign::Center);
    Button& collection =
        MakeButton(scene, card, "collectionButton", {190, 850, 520, 110}, "COLLECTION", BLUE, 46);
    // The handlers hold references to the choice and its labels. These objects hang under the same
    // canvas as the bindings, so they must not be destroyed on their own while the canvas lives.
    keep.Keep(egg.Clicked.Subscribe([&choice] { choice.HatchClick(); }));
    keep.Keep(rare.Clicked.Subscribe([&choice] { choice.HatchRareClick(); }));
    keep.Keep(collection.Clicked.Subscribe([&choice] { choice.CollectionClick(); }));
    keep.Keep(panel.Changed.Subscribe([&choice, &cost, &rareCost, &collection, &panel] {
        cost.SetText(choice.hatchCostText);
        rareCost.SetText(choice.hatchRareText);
        // ShowCollection can only be bound once Build has handed the panel out, so it is tested at
        // each Changed and not here. With nothing bound the button stays hidden, and an empty
        // function is not offered for a tap.
        collection.gameObject().SetActive(bool(panel.ShowCollection));
    }));
    card.SetActive(false);
    return choice;
}

// The widgets that the screen's Changed handler writes to, gathered so that the handler can take
// them in one capture. The pointers do not own anything; the scene's objects do.
struct HatchWidgets {
    Label *title, *subtitle, *rarity, *level, *nextLevel;
    GameObject *hatchButton, *infoButton, *xpBar;
    Image* xpFill;
};

HatchMonsterScreen& BuildHatchScreen(Scene& scene, GameObject& overlay, MonsterPrefabs& catalogue,
                                     GameObject& stage, HatchBindings& keep) {
    GameObject& view = Fill(scene, overlay, "HatchMonsterScreen");
    HatchMonsterScreen& screen = view.AddComponent<HatchMonsterScreen>();
    screen.catalogue = &catalogue;
    screen.eggWorld = &stage;

    GameObject& band = Band(scene, view, "titleBand", 160, 300);
    band.AddComponent<Image>(TITLE_BACKING);
    HatchWidgets w{};
    w.title = &Text(scene, band, "titleText", {0, 20, WIDTH, 130}, "", 96, WHITE,
                    HorizontalAlign::Center);
    w.rarity = &Text(scene, band, "rarityText", {0, 150, WIDTH, 70}, "", 54, GOLD,
                     HorizontalAlign::Center);
    w.subtitle = &Text(scene, band, "subtitleText", {0, 220, WIDTH, 70}, "", 54, WHITE,
                       HorizontalAlign::Center);

    // The whole egg area takes the tap; a caption under it says so.
    Button& tap =
        MakeButton(scene, view, "hatchButton", {240, 1560, 600, 150}, "HATCH!", GREEN, 64);
    w.hatchButton = &tap.gameObject();
    // Takes exactly the rectangle of the hatch button. The screen must therefore show one of the
    // two at a time, or they would lie on top of each other.
    Button& info =
        MakeButton(scene, view, "infoButton", {240, 1560, 600, 150}, "SEE MONSTER", BLUE, 58);
    w.infoButton = &info.gameObject();

    // The parts share out the 800 units of width: level from 0 to 100, bar from 110 to 690, next
    // level from 700 to 800. A change to one has to be matched in the others.
    GameObject& bar = Box(scene, view, "xpBar", {140, 1400, 800, 120});
    w.xpFill = &Bar(scene, bar, "xpBarScale", {110, 30, 580, 60}, GOLD, Color::Rgb(0xff9a1f));
    w.level =
        &Text(scene, bar, "levelTxt", {0, 20, 100, 80}, "", 52, WHITE, HorizontalAlign::Center);
    w.nextLevel = &Text(scene, bar, "nextLevelTxt", {700, 20, 100, 80}, "", 52, WHITE,
                        HorizontalAlign::Center);
    w.xpBar = &bar;

    keep.Keep(tap.Clicked.Subscribe([&screen] { screen.HatchMonster(); }));
    keep.Keep(info.Clicked.Subscribe([&screen] { screen.GoToMonsterInfo(); }));
    GameObject* titleBand = &band;
    // The widget struct is captured by value because it is a local of this function; a reference
    // to it would dangle by the time Changed is raised.
    keep.Keep(screen.Changed.Subscribe([&screen, w, titleBand] {
        // A bought egg opens untitled: no empty band over it.
        titleBand->SetActive(!screen.titleText.empty());
        w.title->SetText(screen.titleText);
        w.rarity->SetText(screen.rarityText);
        w.subtitle->SetText(screen.subtitleText);
        w.subtitle->gameObject().SetActive(screen.subtitleShown);
        w.hatchButton->SetActive(screen.hatchButtonShown);
        w.infoButton->SetActive(screen.infoButtonShown);
        w.xpBar->SetActive(screen.xpBarShown);
        w.level->SetText(screen.levelTxt);
        w.nextLevel->SetText(screen.nextLevelTxt);
        // Only the width is scaled: at a scale of 0.25 the 580 wide fill measures 145.
        w.xpFill->transform().SetLocalScale({screen.xpBarScale, 1.0f, 1.0f});
    }));
    view.SetActive(false);
    return screen;
}

// Panel has to be HatchPanel or derive from it, since the members set here are the base's.
// Building through the concrete type puts the right component on the overlay, and so the right
// Show and OnHidden overrides.
template <typename Panel>
Panel& BuildOverlay(Scene& scene, GameObject& canvas, const std::string& name,
                    MonsterPrefabs& catalogue, HatchBindings& keep) {
    GameObject& overlay = Fill(scene, canvas, name);
    // Clear, but it takes the taps meant for the screen under the overlay.
    overlay.AddComponent<Image>(CLEAR);
    Panel& panel = overlay.template AddComponent<Panel>();
    // The stage hangs under the canvas and not under the overlay, so hiding the overlay does not
    // hide it. Whoever switches it on must switch it off again, as
    // HatchPanelMonsterSelect::OnHidden does.
    GameObject& stage = BuildStage(scene, canvas, name + "Stage");
    panel.hatchMonsterScreen = &BuildHatchScreen(scene, overlay, catalogue, stage, keep);
    panel.eggChoicePanel = &BuildEggChoice(scene, overlay, panel, keep);
    Button& close = MakeButton(scene, overlay, "closeButton", {900, 170, 140, 140}, "X", RED, 64);
    keep.Keep(close.Clicked.Subscribe([&panel] { panel.Close(true); }));
    GameObject* closeObject = &close.gameObject();
    keep.Keep(panel.Changed.Subscribe(
        [&panel, closeObject] { closeObject->SetActive(panel.CloseButtonShown()); }));
    overlay.SetActive(false);
    return panel;
}

}  // namespace

HatchOverlays HatchView::Build(Scene& scene, MonsterPrefabs& catalogue) {
    GameObject& canvas = scene.CreateObject("Hatch");
    canvas.AddComponent<Canvas>().SetSortOrder(SORT_ORDER);
    canvas.AddComponent<RectTransform>().Stretch();
    // Has to exist before the overlays, which hand it their subscriptions while they are being
    // built.
    HatchBindings& keep = canvas.AddComponent<HatchBindings>();
    HatchOverlays overlays;
    overlays.hatchPanel = &BuildOverlay<HatchPanel>(scene, canvas, "HatchPanel", catalogue, keep);
    HatchPanelMonsterSelect& select = BuildOverlay<HatchPanelMonsterSelect>(
        scene, canvas, "HatchPanelMonsterSelect", catalogue, keep);
    // The preview uses the very stage the egg will stand on, which is why the preview is destroyed
    // just before the hatching view opens.
    select.previewWorld = select.hatchMonsterScreen->eggWorld;
    GameObject& overlay = select.gameObject();
    // This band and the hatching view's title band both begin at 160, so only one of them may be
    // up at a time.
    GameObject& card = Band(scene, overlay, "Info", 160, 360);
    card.AddComponent<Image>(TITLE_BACKING);
    Label& name =
        Text(scene, card, "nameText", {0, 20, WIDTH, 120}, "", 90, WHITE, HorizontalAlign::Center);
    Label& rarity =
        Text(scene, card, "rarityText", {0, 140, WIDTH, 70}, "", 50, GOLD, HorizontalAlign::Center);
    Label& stats = Text(scene, card, "statsText", {60, 210, WIDTH - 120, 140}, "", 40, WHITE,
                        HorizontalAlign::Center);
    // Plain pointers, so the handler below can copy them and does not refer to locals of Build.
    GameObject* info = &card;
    HatchPanelMonsterSelect* panel = &select;
    keep.Keep(select.Changed.Subscribe([panel, info, &name, &rarity, &stats] {
        name.SetText(panel->nameText);
        rarity.SetText(panel->rarityText);
        stats.SetText(panel->statsText);
        // Once the egg is being hatched, its own labels take the band.
        info->SetActive(!panel->hatchMonsterScreen->gameObject().ActiveSelf());
    }));
    overlays.hatchPanelMonsterSelect = &select;
    return overlays;
}

}  // namespace klonky
