/*
 * Builds both refillers on one scene object and the daily reward on another, and returns pointers
 * to the three components. The scene owns them, so the handles must not be used after it is gone.
 */
#include "game/progression/ProgressionWing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progression/DailyReward.h"
#include "game/progression/EnergyRefiller.h"
#include "game/progression/TrainingRefiller.h"

namespace klonky {

ProgressionHandles BuildProgression(Scene& scene, const std::vector<Monster*>& hatchable,
                                    const DailyRewardTable& dailyRewards) {
    GameObject& refillers = scene.CreateObject("Refillers");
    EnergyRefiller& energy = refillers.AddComponent<EnergyRefiller>();
    TrainingRefiller& training = refillers.AddComponent<TrainingRefiller>();
    energy.Monsters = hatchable;

    GameObject& panel = scene.CreateObject("DailyReward");
    // The table goes in before Awake sizes the tiles from it.
    panel.SetActive(false);
    DailyReward& dailyReward = panel.AddComponent<DailyReward>();
    dailyReward.table = dailyRewards;
    // From here Awake can run, so anything else it reads must be assigned above this line.
    panel.SetActive(true);
    return {&energy, &training, &dailyReward};
}

}  // namespace klonky
