/*
 * Fills one grid tile from a monster and passes a tap on it to the select screen. SetMonster
 * stores both, subscribes to energy refills and the button, then draws the tile; later refills run
 * the same RefreshInformation, so first fill and update share one path. The tile keeps plain
 * pointers, so the monster and screen must outlive it.
 */
#include "game/collection/CharacterSelectButton.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/CollectionLook.h"
#include "game/collection/InfoBar.h"
#include "game/collection/PortraitCache.h"
#include "game/monsters/Monster.h"
#include "game/progression/EnergyRefiller.h"
#include "game/shell/AudioManager.h"
#include "game/ui/UiKit.h"

namespace klonky {

const FieldList<CharacterSelectButton>& CharacterSelectButton::Fields() {
    static const FieldList<CharacterSelectButton> fields{
        Ref<&CharacterSelectButton::Portrait>(),
        Ref<&CharacterSelectButton::LevelText>(),
        Ref<&CharacterSelectButton::characterNameText>(),
        Ref<&CharacterSelectButton::monsterRarityText>(),
        Ref<&CharacterSelectButton::monsterType>(),
        Ref<&CharacterSelectButton::rampageBar>(),
        Ref<&CharacterSelectButton::energyBar>(),
        Ref<&CharacterSelectButton::xpBar>(),
        Ref<&CharacterSelectButton::lockedImage>(),
        Ref<&CharacterSelectButton::background>(),
        Ref<&CharacterSelectButton::button>()};
    return fields;
}

void CharacterSelectButton::SetMonster(Monster& forMonster, CharacterSelectScreen& screen) {
    monster = &forMonster;
    characterSelectScreen = &screen;
    energyRefresh = EnergyRefiller::EnergyRefresh.Subscribe([this] { RefreshInformation(); });
    // The tile's button has to be assigned before this call; one set later would not be connected.
    if (button) clicked = button->Clicked.Subscribe([this] { ButtonPressed(); });
    RefreshInformation();
}

void CharacterSelectButton::RefreshInformation() {
    if (!monster) return;
    const bool owned = monster->Unlocked();
    if (characterNameText) characterNameText->SetText(monster->CharacterName());
    if (Portrait) {
        PortraitCache* cache = PortraitCache::Instance();
        // With no cache or a texture id of 0 the image keeps its texture, but the tint below is
        // still applied.
        TextureId face = cache ? cache->Portrait(*monster) : 0;
        if (face) Portrait->SetTexture(face);
        // A species still to be found shows as a silhouette.
        Portrait->SetColor(owned ? Ui::WHITE : Color::Rgb(0x30344a));
    }
    if (LevelText) LevelText->SetText("Lv" + std::to_string(monster->Level()));
    // Cut to one decimal, not rounded: 99.96 becomes 999.6, then 999, and is passed on as 99.9
    // instead of 100.
    if (rampageBar) rampageBar->SetInfo(std::trunc(monster->PrefabRampagePerc() * 10.0f) / 10.0f);
    if (energyBar) energyBar->SetMonsterEnergy(*monster);
    if (xpBar) xpBar->DisplayForMonsterXP(*monster);
    if (lockedImage) lockedImage->SetActive(!owned);
    if (background) background->SetColor(owned ? Ui::WHITE : Color::Rgb(0xb4b8c6));
    if (monsterType) monsterType->SetColor(TypeColour(monster->Type()));
    // An empty label leaves the text as it was.
    std::string rarity(RarityLabel(monster->CharacterRarity()));
    if (monsterRarityText && !rarity.empty()) monsterRarityText->SetText(rarity);
}

void CharacterSelectButton::ButtonPressed() {
    if (!monster || !characterSelectScreen) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
    characterSelectScreen->SelectMonster(*monster);
}

// Both callbacks capture this tile, so they are dropped before it goes away.
void CharacterSelectButton::OnDestroy() {
    energyRefresh.Reset();
    clicked.Reset();
}

}  // namespace klonky
