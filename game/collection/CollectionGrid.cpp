/*
 * Splits the catalogue into owned and locked monsters and sorts both lists for the select grid.
 * The rarity lists are walked from common to epic, and an owned monster gives way to its evolution
 * once that is unlocked too. The result holds pointers to the catalogue's monsters, so it is valid
 * only while they live.
 */
#include "game/collection/CollectionGrid.h"

#include <algorithm>

#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// Null when the catalogue lacks the species; the caller then shows the monster unevolved.
Monster* FindSpecies(const MonsterPrefabs& catalogue, CharacterId id) {
    for (Monster* monster : catalogue.AllMonsters())
        if (monster && monster->Id() == id) return monster;
    return nullptr;
}

void Sort(std::vector<Monster*>& list, CollectionOrder order) {
    auto key = [order](const Monster* m) {
        switch (order) {
            case CollectionOrder::BY_LEVEL:
                // Negated so that the ascending sort puts high levels first: levels 12 and 5
                // become -12 and -5. Rarity works the same way, while type keeps its enum order.
                return -m->Level();
            case CollectionOrder::BY_RARITY:
                return -static_cast<int>(m->CharacterRarity());
            case CollectionOrder::BY_TYPE:
                return static_cast<int>(m->Type());
        }
        return 0;
    };
    // Stable, so equal keys keep the catalogue's order and the grid does not shuffle on refresh.
    std::stable_sort(list.begin(), list.end(),
                     [&key](const Monster* a, const Monster* b) { return key(a) < key(b); });
}

}  // namespace

CollectionGrid BuildCollectionGrid(const MonsterPrefabs& catalogue, CollectionOrder order) {
    CollectionGrid grid;
    for (const auto* rarity : {&catalogue.CommonMonsters, &catalogue.UncommonMonsters,
                               &catalogue.RareMonster, &catalogue.EpicMonster}) {
        for (Monster* monster : *rarity) {
            if (!monster) continue;
            if (!monster->Unlocked()) {
                grid.locked.push_back(monster);
                continue;
            }
            Monster* shown = monster;
            if (monster->MonsterToEvolveTo() != CharacterId::NOTACHARACTER) {
                Monster* target = FindSpecies(catalogue, monster->MonsterToEvolveTo());
                if (target && target->Unlocked()) shown = target;
            }
            // The evolution is listed in its own rarity too: once is enough.
            if (std::find(grid.owned.begin(), grid.owned.end(), shown) == grid.owned.end())
                grid.owned.push_back(shown);
        }
    }
    // Sorted apart, so that locked species can follow the owned ones whatever the order.
    Sort(grid.owned, order);
    Sort(grid.locked, order);
    return grid;
}

}  // namespace klonky
