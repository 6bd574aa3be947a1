#pragma once
// The collection's shared looks: the colour of each monster type and the rarity's name.
#include <string>

#include "engine/render/Color.h"
#include "game/monsters/MonsterKinds.h"

namespace klonky {

Color TypeColour(MonsterType type);
// "Common", "Uncommon", "Rare", "Epic"; empty for an exotic species, which has no label.
std::string RarityLabel(MonsterRarity rarity);

}  // namespace klonky
