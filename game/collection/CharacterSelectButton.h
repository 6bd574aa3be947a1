#pragma once
// One tile of the monster select grid: the monster's face, name, level, type and rarity, its
// rampage, energy and experience bars where the tile has them, and the lock of a species not
// owned yet. A tap picks the monster; every tile follows energy refills while it lives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class CharacterSelectScreen;
class GameObject;
class Image;
class InfoBar;
class Label;
class Monster;

class CharacterSelectButton : public Behaviour<CharacterSelectButton> {
  public:
    static const FieldList<CharacterSelectButton>& Fields();

    // Any of these may be missing from a tile's template; what is missing is skipped.
    Image* Portrait = nullptr;
    Label* LevelText = nullptr;
    Label* characterNameText = nullptr;
    Label* monsterRarityText = nullptr;
    Image* monsterType = nullptr;
    InfoBar* rampageBar = nullptr;
    InfoBar* energyBar = nullptr;
    InfoBar* xpBar = nullptr;
    GameObject* lockedImage = nullptr;
    Image* background = nullptr;
    Button* button = nullptr;

    void SetMonster(Monster& monster, CharacterSelectScreen& screen);
    void RefreshInformation();
    void ButtonPressed();
    Monster* CurrentMonster() const { return monster; }

    void OnDestroy() override;

  private:
    Monster* monster = nullptr;
    CharacterSelectScreen* characterSelectScreen = nullptr;
    Subscription energyRefresh;
    Subscription clicked;
};

}  // namespace klonky
