#pragma once
// The monster select screen's widgets, bound to its controller: the title with the sort
// choice, the opponent slot of a round, the scrolling grid (rebuilt each time the controller
// fills it: the hatch tile, then a tile per monster) and the type tutorial.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class CharacterSelectButton;
class CharacterSelectScreen;
class Dropdown;
class GameObject;
class GridLayoutGroup;
class Image;
class Label;
class RectTransform;
class ScrollView;

class CharacterSelectView : public Behaviour<CharacterSelectView> {
  public:
    static const FieldList<CharacterSelectView>& Fields();
    static CharacterSelectView& Build(CharacterSelectScreen& screen);

    // The tile showing `species` (by name), or null.
    CharacterSelectButton* TileFor(const std::string& species) const;
    const std::vector<CharacterSelectButton*>& TileButtons() const { return tileButtons; }
    Dropdown* SortChoice() const { return dropDown; }

    void OnDestroy() override;

  private:
    void Refill();
    void ShowOpponent();

    CharacterSelectScreen* screen = nullptr;
    GameObject* content = nullptr;
    GridLayoutGroup* gridLayout = nullptr;
    ScrollView* scroll = nullptr;
    RectTransform* gridBox = nullptr;
    Dropdown* dropDown = nullptr;
    GameObject* opponentSlot = nullptr;
    Image* opponentImage = nullptr;
    Label* opponentName = nullptr;
    Image* opponentType = nullptr;
    GameObject* typeTutorial = nullptr;
    Image* tutorialType = nullptr;
    Label* tutorialText = nullptr;
    Subscription hatchLink;
    std::vector<CharacterSelectButton*> tileButtons;
    std::vector<Subscription> links;
};

}  // namespace klonky
