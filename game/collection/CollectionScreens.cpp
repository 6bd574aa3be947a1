#include "game/collection/CollectionScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterSelectScreen.h"

namespace klonky {

CollectionScreens BuildCollectionScreens(Scene& scene) {
    CollectionScreens screens;
    GameObject& canvas = scene.CreateObject("Collection");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    GameObject& select = scene.CreateObject("CharacterSelectScreen", &canvas);
    select.AddComponent<RectTransform>().Stretch();
    screens.select = &select.AddComponent<CharacterSelectScreen>();
    select.SetActive(false);

    GameObject& overlays = scene.CreateObject("CollectionOverlays");
    // Over the bars, under the fade into battle and the message box.
    overlays.AddComponent<Canvas>().SetSortOrder(OVERLAY_SORT_ORDER);
    overlays.AddComponent<RectTransform>().Stretch();
    GameObject& info = scene.CreateObject("CharacterInfoScreen", &overlays);
    info.AddComponent<RectTransform>().Stretch();
    screens.info = &info.AddComponent<CharacterInfoScreen>();
    info.SetActive(false);
    return screens;
}

}  // namespace klonky
