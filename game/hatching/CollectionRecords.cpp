/*
 * Turns the loaded content into scene objects in two stages. The species templates come first,
 * each one listed in the catalogue and in a map by id. The tournaments follow, because Placed
 * looks their enemies up in that map and builds their stages on demand. The caller gets pointers
 * to the two finished registries, which the scene's objects own.
 */
#include "game/hatching/CollectionRecords.h"

#include <map>

#include "engine/core/Scene.h"
#include "game/battle/stage/StageContent.h"
#include "game/campaign/CampaignContent.h"
#include "game/campaign/Tournaments.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/monsters/view/MonsterModelView.h"

namespace klonky {
namespace {

// The record with its stage and enemies as templates of the scene.
Tournament Placed(const TournamentRecord& record, const std::map<CharacterId, Monster*>& species,
                  std::map<const StageTemplateData*, const GameObject*>& stages, Scene& scene,
                  GameObject& stageHolder) {
    Tournament t = record.Record;
    // A reference into the map: the first use of a stage inserts null, which the next line fills,
    // so tournaments that name the same stage share one template.
    const GameObject*& stage = stages[record.Stage];
    if (!stage) stage = &BuildStageTemplate(scene, *record.Stage, &stageHolder);
    t.battleStagePrefab = stage;
    for (size_t i = 0; i < t.Rounds.size(); ++i)
        t.Rounds[i].EnemyPrefab = species.at(record.Enemies[i]);
    return t;
}

}  // namespace

CollectionRecords BuildCollectionRecords(Scene& scene, const MonsterContent& monsters,
                                         const CampaignContent& campaign) {
    GameObject& templates = scene.CreateObject("MonsterTemplates");
    // Templates hang under an inactive parent, so they stay out of the running scene.
    templates.SetActive(false);
    GameObject& catalogueObject = scene.CreateObject("MonsterPrefabs");
    // The arrays go in before Awake lists them all.
    catalogueObject.SetActive(false);
    MonsterPrefabs& catalogue = catalogueObject.AddComponent<MonsterPrefabs>();
    std::map<CharacterId, Monster*> species;
    for (const auto& breed : monsters.Species) {
        Monster& made = CreateMonsterTemplate(scene, breed, &templates);
        MonsterModelView::AddTo(made);
        species.emplace(breed->Id, &made);
        catalogue.AddTemplate(made);
    }
    catalogueObject.SetActive(true);

    GameObject& stageHolder = scene.CreateObject("CampaignStages");
    stageHolder.SetActive(false);
    std::map<const StageTemplateData*, const GameObject*> stages;
    GameObject& registryObject = scene.CreateObject("Tournaments");
    // Kept inactive like the catalogue, so the starters and the ladder are in place before the
    // registry wakes.
    registryObject.SetActive(false);
    Tournaments& registry = registryObject.AddComponent<Tournaments>();
    // Paired by index with campaign.Starters, which must hold at most four records in this colour
    // order.
    Tournament* starters[] = {&registry.RedStarterTutorial, &registry.BlueStarterTutorial,
                              &registry.GreenStarterTutorial, &registry.YellowStarterTutorial};
    for (size_t i = 0; i < campaign.Starters.size(); ++i)
        *starters[i] = Placed(campaign.Starters[i], species, stages, scene, stageHolder);
    std::vector<Tournament> ladder;
    for (const TournamentRecord& record : campaign.Ladder)
        ladder.push_back(Placed(record, species, stages, scene, stageHolder));
    registry.SetLadder(std::move(ladder));
    registryObject.SetActive(true);
    return {&catalogue, &registry};
}

}  // namespace klonky
