/*
 * Puts the collection's objects together on two canvases: the select screen on one at sort order
 * 0, the information overlay and the evolution notice on another at OVERLAY_SORT_ORDER. For the
 * two main screens the controller is added first, then the view is built onto it, and last the
 * object is switched off. The returned pointers do not own anything; they refer to components that
 * live on the scene's objects.
 */
#include "game/collection/CollectionScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterInfoView.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/CharacterSelectView.h"
#include "game/collection/EvolveMonsterPanel.h"
#include "game/collection/PortraitCache.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

GameObject& MakeCanvas(Scene& scene, const char* name, int order) {
    GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<Canvas>().SetSortOrder(order);
    canvas.AddComponent<RectTransform>().Stretch();
    return canvas;
}

// The component sits on the root, which also carries the shade, so switching that one object shows
// or hides the shade, panel and button together.
EvolveMonsterPanel& BuildEvolveNotice(Scene& scene, GameObject& overlays) {
    using namespace Ui;
    GameObject& root = Fill(scene, overlays, "EvolveMonsterPanel");
    root.AddComponent<Image>(SHADE);
    GameObject& panel = Centred(scene, root, "panel", {900, 520});
    PanelOn(panel, PANEL, 40).SetOutline(GOLD, 8);
    Heading(scene, panel, "EVOLUTION!", 900);
    EvolveMonsterPanel& evolve = root.AddComponent<EvolveMonsterPanel>();
    // Starts empty because the sentence depends on the two species; EvolveMonster writes it each
    // time the notice is shown.
    evolve.evolveText = &Text(scene, panel, "evolveText", {50, 120, 800, 200}, "", 48, INK,
                              HorizontalAlign::Center);
    evolve.closeButton =
        &MakeButton(scene, panel, "closeButton", {300, 360, 300, 120}, "GREAT", GREEN);
    root.SetActive(false);
    return evolve;
}

}  // namespace

CollectionScreens BuildCollectionScreens(Scene& scene) {
    CollectionScreens screens;
    // The cache has an object of its own, apart from both canvases, so hiding a screen does not
    // switch it off.
    scene.CreateObject("PortraitCache").AddComponent<PortraitCache>();

    GameObject& canvas = MakeCanvas(scene, "Collection", 0);
    GameObject& select = Ui::Fill(scene, canvas, "CharacterSelectScreen");
    screens.select = &select.AddComponent<CharacterSelectScreen>();
    CharacterSelectView::Build(*screens.select);
    select.SetActive(false);

    GameObject& overlays = MakeCanvas(scene, "CollectionOverlays", OVERLAY_SORT_ORDER);
    GameObject& info = Ui::Fill(scene, overlays, "CharacterInfoScreen");
    screens.info = &info.AddComponent<CharacterInfoScreen>();
    // The preview's model stands in the world, far from the battle stage.
    GameObject& holder = scene.CreateObject("MonsterPreviewHolder");
    holder.GetTransform().SetLocalPosition({0, -3000, 0});
    // The model's holder is a separate scene object rather than a child of the overlay, so it is
    // handed to the view here.
    CharacterInfoView::Build(*screens.info, holder);
    info.SetActive(false);

    screens.evolve = &BuildEvolveNotice(scene, overlays);
    return screens;
}

}  // namespace klonky
