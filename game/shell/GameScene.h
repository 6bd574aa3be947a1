#pragma once
// Builds the game scene's lasting objects from the content: the save-keys object with its XP
// tables and the cloud-save entries. Screens and managers join as they are built.
#include "engine/core/Game.h"
#include "game/shell/GameContent.h"

namespace klonky {

void BuildGameScene(Game& game, const GameContent& content);

}  // namespace klonky
