/*
 * Assembles the map, ladder and completion screens under one stretched canvas and returns pointers
 * to their controllers. For each, the controller is added first and its view is then built onto
 * it.
 */
#include "game/campaign/CampaignScreens.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/CompletedTournamentView.h"
#include "game/campaign/MapRenderer.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/MapView.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/campaign/TournamentInfoView.h"
#include "game/items/Item.h"
#include "game/ui/UiKit.h"

namespace klonky {

// The map renderer keeps the address of `tournaments`, so the caller's vector must outlive the
// screens. The items in `prizeItems` are linked by pointer and must stay alive too.
CampaignScreens BuildCampaignScreens(Scene& scene, const std::vector<Item*>& prizeItems,
                                     const std::vector<Tournament*>& tournaments) {
    GameObject& canvas = scene.CreateObject("Campaign");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    CampaignScreens screens;
    GameObject& map = Ui::Fill(scene, canvas, "MapScreen");
    screens.map = &map.AddComponent<MapScreen>();
    // Set before the view is built, so MapView::Build finds the renderer in place.
    screens.map->mapRenderer = &MapRenderer::Build(scene, map, tournaments);
    MapView::Build(*screens.map);
    GameObject& ladder = Ui::Fill(scene, canvas, "TournamentInfoScreen");
    screens.ladder = &ladder.AddComponent<TournamentInfoScreen>();
    TournamentInfoView::Build(*screens.ladder);
    GameObject& complete = Ui::Fill(scene, canvas, "CompletedTournamentScreen");
    screens.complete = &complete.AddComponent<CompletedTournamentScreen>();
    // Null items are skipped. The list is filled before the first showing because the screen
    // copies it into the box it makes then.
    for (Item* item : prizeItems)
        if (item)
            screens.complete->boxRewards.push_back(
                {item->DisplayName(), item->DisplayName(), item});
    CompletedTournamentView::Build(*screens.complete);
    // Hidden last, once controllers and views are complete.
    map.SetActive(false);
    ladder.SetActive(false);
    complete.SetActive(false);
    return screens;
}

}  // namespace klonky
