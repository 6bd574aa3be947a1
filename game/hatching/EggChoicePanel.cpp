/*
 * Checks whether the player can afford an egg and passes the choice to the hatch panel; until
 * MyStart has supplied that panel, clicks do nothing.
 */
#include "game/hatching/EggChoicePanel.h"

#include "engine/core/NumberFormat.h"
#include "game/hatching/HatchPanel.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<EggChoicePanel>& EggChoicePanel::Fields() {
    static const FieldList<EggChoicePanel> fields{};
    return fields;
}

void EggChoicePanel::MyStart(HatchPanel& panel) {
    hatchPanel = &panel;
    hatchCostText = FormatN0(HATCH_COST) + " <sprite=0>";
    hatchRareText = FormatN0(HATCH_RARE_COST) + " <sprite=2>";
}

void EggChoicePanel::HatchClick() {
    // Only a check: the coins are taken in HatchMonsterScreen::ChargeUser, once a species has been
    // drawn.
    if (hatchPanel && SaveData::Money() >= HATCH_COST) hatchPanel->ShowHatchMonsterScreen();
}

void EggChoicePanel::HatchRareClick() {
    if (hatchPanel && SaveData::Gems() >= HATCH_RARE_COST) hatchPanel->ShowHatchRareMonsterScreen();
}

void EggChoicePanel::CollectionClick() {
    if (!hatchPanel) return;
    // The overlay closes before the collection opens, and false skips the rating prompt.
    hatchPanel->Close(false);
    if (hatchPanel->ShowCollection) hatchPanel->ShowCollection();
}

}  // namespace klonky
