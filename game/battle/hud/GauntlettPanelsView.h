#pragma once
// The gauntlet over the battle HUD: the perk panel's face (three big choices, each with its
// icon and what it does, and who the next enemy is), the first-run explanation, and the run's
// enemy count beside the pause button.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleHud;
class BattleScreen;
class GauntlettPerkPanel;
class Label;

class GauntlettPerkPanelView : public Behaviour<GauntlettPerkPanelView> {
  public:
    // Built for one screen; a copy is bound to nothing.
    static const FieldList<GauntlettPerkPanelView>& Fields();
    void Bind(BattleScreen& screen, GauntlettPerkPanel& panel);
    void Refresh();

    std::array<Label*, 3> captions{};
    std::array<Label*, 3> icons{};
    std::array<Label*, 3> details{};
    Label* nextEnemy = nullptr;

  private:
    BattleScreen* screen = nullptr;
    GauntlettPerkPanel* panel = nullptr;
    Subscription perksChanged;
};

// Builds both panels on the battle screen's own panel objects and the enemy count on the HUD.
void BuildGauntlettPanels(BattleHud& hud, BattleScreen& screen);

}  // namespace klonky
