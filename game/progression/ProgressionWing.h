#pragma once
// The refillers and the daily reward in the game scene, built once; they live as long as it.
#include <vector>

#include "game/progression/DailyRewardTable.h"

namespace klonky {

class DailyReward;
class EnergyRefiller;
class Monster;
class Scene;
class TrainingRefiller;

struct ProgressionHandles {
    EnergyRefiller* energy = nullptr;
    TrainingRefiller* training = nullptr;
    DailyReward* dailyReward = nullptr;
};

// The energy refiller fills the species that hatch (the catalogue's, common to epic: exotic
// species never hatch, so no refill reaches them); they and the table must outlive the scene.
ProgressionHandles BuildProgression(Scene& scene, const std::vector<Monster*>& hatchable,
                                    const DailyRewardTable& dailyRewards);

}  // namespace klonky
