#pragma once
// Builds the tournament screens into the game scene, hidden, on their own canvas: the ladder
// and the completion screen, each a controller with its view from the kit.
#include <vector>

namespace klonky {

class CompletedTournamentScreen;
class Item;
class Scene;
class TournamentInfoScreen;

struct CampaignScreens {
    TournamentInfoScreen* ladder = nullptr;
    CompletedTournamentScreen* complete = nullptr;
};

// `prizeItems`: what a prize box may hold.
CampaignScreens BuildCampaignScreens(Scene& scene, const std::vector<Item*>& prizeItems);

}  // namespace klonky
