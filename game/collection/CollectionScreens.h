#pragma once
// Builds the collection's screens into the game scene, hidden: the monster select screen and
// the monster information overlay (each a controller with its view from the kit), the
// evolution notice, and the cache of the monsters' faces they show.
namespace klonky {

class CharacterInfoScreen;
class CharacterSelectScreen;
class EvolveMonsterPanel;
class Scene;

// Over the bars, under the fade into battle and the message box.
inline constexpr int OVERLAY_SORT_ORDER = 200;

struct CollectionScreens {
    CharacterSelectScreen* select = nullptr;
    CharacterInfoScreen* info = nullptr;
    EvolveMonsterPanel* evolve = nullptr;
};

CollectionScreens BuildCollectionScreens(Scene& scene);

}  // namespace klonky
