#include "game/progression/ProgressionWing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/monsters/Monster.h"
#include "game/progression/DailyReward.h"
#include "game/progression/EnergyRefiller.h"
#include "game/progression/TrainingRefiller.h"

namespace klonky {

ProgressionHandles BuildProgression(Scene& scene, const MonsterContent& monsters,
                                    const DailyRewardTable& dailyRewards) {
    GameObject& refillers = scene.CreateObject("Refillers");
    EnergyRefiller& energy = refillers.AddComponent<EnergyRefiller>();
    TrainingRefiller& training = refillers.AddComponent<TrainingRefiller>();
    // Exotic species are in no hatching list, so no refill reaches them.
    GameObject& templates = scene.CreateObject("RefillMonsters");
    templates.SetActive(false);
    for (MonsterRarity rarity :
         {MonsterRarity::COMMON, MonsterRarity::UNCOMMON, MonsterRarity::RARE, MonsterRarity::EPIC})
        for (const auto& species : monsters.Species)
            if (species->CharacterRarity == rarity)
                energy.Monsters.push_back(&CreateMonsterTemplate(scene, species, &templates));

    GameObject& panel = scene.CreateObject("DailyReward");
    // The table goes in before Awake sizes the tiles from it.
    panel.SetActive(false);
    DailyReward& dailyReward = panel.AddComponent<DailyReward>();
    dailyReward.table = dailyRewards;
    panel.SetActive(true);
    return {&energy, &training, &dailyReward};
}

}  // namespace klonky
