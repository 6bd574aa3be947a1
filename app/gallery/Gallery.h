#pragma once
// The UI and drawing gallery (`klonky --gallery`): every widget kind, the five icons and all
// rich-text tags on one screen, live, so the team can see and test the look in one place.

namespace klonky {

class Game;

// Builds the gallery canvas in the game's scene (instead of the game's own screens).
void BuildGallery(Game& game);

}  // namespace klonky
