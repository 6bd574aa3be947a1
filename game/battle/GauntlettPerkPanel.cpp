/*
 * Keeps the offered perks and their labels in step by slot, and hands a pressed slot's perk to the
 * battle screen.
 */
#include "game/battle/GauntlettPerkPanel.h"

namespace klonky {

const FieldList<GauntlettPerkPanel>& GauntlettPerkPanel::Fields() {
    static const FieldList<GauntlettPerkPanel> fields{Ref<&GauntlettPerkPanel::battleScreen>()};
    return fields;
}

void GauntlettPerkPanel::SetPerks(const BattleScreen::PerkChoice& offered) {
    perks = offered;
    for (size_t i = 0; i < perks.size(); ++i)
        slotTexts[i] = std::string(BattleScreen::PerkText(perks[i]));
    // Raised last, so listeners read the new labels.
    PerksChanged.Invoke();
}

void GauntlettPerkPanel::Trigger(size_t slot) {
    if (battleScreen) battleScreen->TriggerPerk(perks[slot]);
}

}  // namespace klonky
