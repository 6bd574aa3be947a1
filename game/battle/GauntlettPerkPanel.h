#pragma once
// The perk choice after each gauntlet win: three different perks, one button each. A button
// applies its perk through the battle screen, which then closes the panel.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/BattleScreen.h"

namespace klonky {

class GauntlettPerkPanel : public Behaviour<GauntlettPerkPanel> {
  public:
    static const FieldList<GauntlettPerkPanel>& Fields();

    void SetPerks(const BattleScreen::PerkChoice& offered);
    void Trigger1() { Trigger(0); }
    void Trigger2() { Trigger(1); }
    void Trigger3() { Trigger(2); }

    const BattleScreen::PerkChoice& Perks() const { return perks; }
    // The three choice labels, in slot order.
    const std::string& SlotText(size_t slot) const { return slotTexts[slot]; }

    BattleScreen* battleScreen = nullptr;
    // New perks are on offer: the labels change.
    Event<> PerksChanged;

  private:
    void Trigger(size_t slot);

    BattleScreen::PerkChoice perks{};
    std::array<std::string, BattleScreen::PERK_CHOICES> slotTexts;
};

}  // namespace klonky
