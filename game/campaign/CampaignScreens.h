#pragma once
// Builds the tournament screens into the game scene, hidden, on their own canvas: the ladder
// and the completion screen, each a controller with its view from the kit.
namespace klonky {

class CompletedTournamentScreen;
class Scene;
class TournamentInfoScreen;

struct CampaignScreens {
    TournamentInfoScreen* ladder = nullptr;
    CompletedTournamentScreen* complete = nullptr;
};

CampaignScreens BuildCampaignScreens(Scene& scene);

}  // namespace klonky
