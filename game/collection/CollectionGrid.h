#pragma once
// What the monster select grid lists, worked out apart from any widget: the owned species (an
// evolved line once, as its owned evolution) sorted by the chosen order, then, when browsing,
// the species not owned yet.
#include <vector>

namespace klonky {

class Monster;
class MonsterPrefabs;

enum class CollectionOrder { BY_LEVEL = 0, BY_RARITY = 1, BY_TYPE = 2 };

struct CollectionGrid {
    std::vector<Monster*> owned;
    std::vector<Monster*> locked;
};

// Walks the catalogue's rarity arrays in order; `byId` finds a species' owned evolution.
CollectionGrid BuildCollectionGrid(const MonsterPrefabs& catalogue, CollectionOrder order);

}  // namespace klonky
