#pragma once
// The UI and drawing gallery (`klonky --gallery`): every widget kind, the five icons and all
// rich-text tags on one screen, live, over a row of monsters in the five colour types. It is
// the team's visual reference, and the UI flow tests drive its widgets.

namespace klonky {

class Game;

// Builds the gallery canvas in the game's scene (instead of the game's own screens).
void BuildGallery(Game& game);

}  // namespace klonky
