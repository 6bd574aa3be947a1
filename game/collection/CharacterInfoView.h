#pragma once
// The monster information overlay's widgets, bound to its controller: the turning preview,
// name, type and rarity, level and experience, energy with its refill button, stats, the
// four move rows and the fight, continue, experience-item and close buttons.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class CharacterInfoScreen;
class GameObject;
class Image;
class InfoBar;
class Label;
class MonsterMoveInfoPanel;
class MonsterPreview;

class CharacterInfoView : public Behaviour<CharacterInfoView> {
  public:
    static const FieldList<CharacterInfoView>& Fields();
    static CharacterInfoView& Build(CharacterInfoScreen& screen, GameObject& previewHolder);

    Button* FightButton() const { return smashButton; }

    void OnDisable() override;

  private:
    void Refresh();

    CharacterInfoScreen* screen = nullptr;
    Label* monsterName = nullptr;
    Label* rarityText = nullptr;
    Image* monsterType = nullptr;
    Image* previewBacking = nullptr;
    Label* statsTxt = nullptr;
    InfoBar* xpInfoBar = nullptr;
    InfoBar* energyBar = nullptr;
    Label* energyTxt = nullptr;
    std::array<MonsterMoveInfoPanel*, 4> moves{};
    MonsterPreview* preview = nullptr;
    Button* smashButton = nullptr;
    Button* continueBtn = nullptr;
    Button* closeButton = nullptr;
    Button* refreshButton = nullptr;
    Button* xpupBtn = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
