#pragma once
// The choice the hatch overlay offers a player with no free egg: a normal egg for coins, a
// rare (golden) egg for gems, or the collection. Too little money does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class HatchPanel;

class EggChoicePanel : public Behaviour<EggChoicePanel> {
  public:
    static constexpr int HATCH_COST = 500;      // coins
    static constexpr int HATCH_RARE_COST = 10;  // gems

    static const FieldList<EggChoicePanel>& Fields();

    void MyStart(HatchPanel& panel);
    void HatchClick();
    void HatchRareClick();
    void CollectionClick();

    std::string hatchCostText, hatchRareText;
    HatchPanel* hatchPanel = nullptr;
};

}  // namespace klonky
