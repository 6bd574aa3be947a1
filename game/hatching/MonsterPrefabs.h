#pragma once
// Hatching and the collection: the monster catalogue by rarity, with the random pickers the
// gauntlet, the tournament screens and the hatch draw use, and the list the evolve check walks.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class Monster;

class MonsterPrefabs : public Behaviour<MonsterPrefabs> {
  public:
    // Enemies up to this gauntlet level are common species.
    static constexpr int GAUNTLET_COMMON_LEVELS = 4;

    static const FieldList<MonsterPrefabs>& Fields();
    ~MonsterPrefabs() override;

    // Builds allMonsters from the arrays, which must be set before the object goes live.
    void Awake() override;
    void OnDestroy() override;

    static MonsterPrefabs* Instance();

    // Templates by rarity; there is no exotic array.
    std::vector<Monster*> CommonMonsters;
    std::vector<Monster*> UncommonMonsters;
    std::vector<Monster*> RareMonster;
    std::vector<Monster*> EpicMonster;
    // When set, every gauntlet enemy is this species (for trying one out).
    Monster* forceGauntletMonster = nullptr;

    // Into the array of its rarity, before the object goes live; an exotic species (which the
    // content refuses) has none and is left out.
    void AddTemplate(Monster& monster);
    // Common, uncommon, rare, epic, each in its own order.
    const std::vector<Monster*>& AllMonsters() const { return allMonsters; }

    // A species the player owns, uniformly; with none owned (no save to speak of), any
    // hatchable species.
    Monster* GetRandomUnlockedMonsted() const;
    // The forced species when set; common species for the first levels, then any species.
    Monster* GetRandomGauntlettMonster(int gauntlettLevel) const;
    // One of the pool's species that `allowed` accepts, uniformly from the battle's source. An
    // empty choice is broken content: it is logged, and any hatchable species of the pool
    // (else any at all) stands in. Null only for an empty pool.
    static Monster* PickCandidate(const std::vector<Monster*>& pool,
                                  const std::function<bool(const Monster&)>& allowed);

  private:
    std::vector<Monster*> allMonsters;
};

}  // namespace klonky
