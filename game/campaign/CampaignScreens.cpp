#include "game/campaign/CampaignScreens.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/TournamentInfoScreen.h"

namespace klonky {

CampaignScreens BuildCampaignScreens(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Campaign");
    canvas.AddComponent<Canvas>();
    CampaignScreens screens;
    GameObject& ladder = scene.CreateObject("TournamentInfoScreen", &canvas);
    screens.ladder = &ladder.AddComponent<TournamentInfoScreen>();
    GameObject& complete = scene.CreateObject("CompletedTournamentScreen", &canvas);
    screens.complete = &complete.AddComponent<CompletedTournamentScreen>();
    ladder.SetActive(false);
    complete.SetActive(false);
    return screens;
}

}  // namespace klonky
