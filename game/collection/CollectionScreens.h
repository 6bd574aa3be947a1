#pragma once
// Builds the collection's screens into the game scene, hidden: the monster select screen and
// the monster information overlay, each a controller with its view from the kit.
namespace klonky {

class CharacterInfoScreen;
class CharacterSelectScreen;
class Scene;

inline constexpr int OVERLAY_SORT_ORDER = 200;

struct CollectionScreens {
    CharacterSelectScreen* select = nullptr;
    CharacterInfoScreen* info = nullptr;
};

CollectionScreens BuildCollectionScreens(Scene& scene);

}  // namespace klonky
