#pragma once
// The explanation shown over the battle on the player's first gauntlet run.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class GauntletInfo : public Behaviour<GauntletInfo> {
  public:
    static const FieldList<GauntletInfo>& Fields();
    void Show();
    void Close();
    bool IsOpen() const;
};

}  // namespace klonky
