#pragma once
// The records the collection and the campaign screens sit on, built once into the game scene:
// one template per species (drawn, so a round plays on the battle screen with its looks), the
// catalogue by rarity over them, the stages the campaign names, and the tournament registry.
namespace klonky {

class MonsterPrefabs;
class Scene;
class Tournaments;
struct CampaignContent;
struct MonsterContent;

struct CollectionRecords {
    MonsterPrefabs* catalogue = nullptr;
    Tournaments* tournaments = nullptr;
};

// The content must outlive the scene.
CollectionRecords BuildCollectionRecords(Scene& scene, const MonsterContent& monsters,
                                         const CampaignContent& campaign);

}  // namespace klonky
