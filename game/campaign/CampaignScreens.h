#pragma once
// Builds the tournament screens into the game scene, hidden, on their own canvas: the map, the
// ladder and the completion screen, each a controller with its view from the kit.
#include <vector>

namespace klonky {

class CompletedTournamentScreen;
class Item;
class MapScreen;
class Scene;
class Tournament;
class TournamentInfoScreen;

struct CampaignScreens {
    TournamentInfoScreen* ladder = nullptr;
    CompletedTournamentScreen* complete = nullptr;
    MapScreen* map = nullptr;
};

// `prizeItems`: what a prize box may hold; `tournaments`: the map's flags, in map order.
CampaignScreens BuildCampaignScreens(Scene& scene, const std::vector<Item*>& prizeItems,
                                     const std::vector<Tournament*>& tournaments);

}  // namespace klonky
