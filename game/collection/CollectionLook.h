#pragma once
// The collection's shared looks: the colour of each monster type (the rarity's name is
// RarityLabel of the monster kinds).
#include "engine/render/Color.h"
#include "game/monsters/MonsterKinds.h"

namespace klonky {

Color TypeColour(MonsterType type);

}  // namespace klonky
