#pragma once
// The refillers and the daily reward in the game scene, built once; they live as long as it.
#include "game/monsters/MonsterContent.h"
#include "game/progression/DailyRewardTable.h"

namespace klonky {

class DailyReward;
class EnergyRefiller;
class Scene;
class TrainingRefiller;

struct ProgressionHandles {
    EnergyRefiller* energy = nullptr;
    TrainingRefiller* training = nullptr;
    DailyReward* dailyReward = nullptr;
};

// The energy refiller fills the species of the four hatching rarities (common, uncommon, rare,
// epic); the content must outlive the scene.
ProgressionHandles BuildProgression(Scene& scene, const MonsterContent& monsters,
                                    const DailyRewardTable& dailyRewards);

}  // namespace klonky
