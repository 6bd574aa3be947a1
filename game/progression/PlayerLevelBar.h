#pragma once
// The player's experience bar on the results screen: AddXP fills it, level by level, and each
// level-up offers a claim (the reward box). The bar stays full after a level-up until claimed.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class PlayerLevelBar : public Behaviour<PlayerLevelBar> {
  public:
    // Bar widths a second.
    static constexpr float FILL_RATE = 2.0f;

    static const FieldList<PlayerLevelBar>& Fields();

    // Opens the reward box; the results screen hands its open-box panel in.
    std::function<void()> OpenBox;

    void OnEnable() override;
    // Resumable; the caller waits while AddingXP holds.
    Routine AddXP(int amount);
    void ClaimClicked();

    bool AddingXP = false;
    float Fill() const { return fill; }
    bool ClaimPressable() const { return claimPressable; }
    bool ClaimWarningShown() const { return claimWarning; }
    bool SecondClaimShown() const { return secondClaim; }
    bool ContinueShown() const { return continueShown; }

  private:
    static float LevelFraction();

    float fill = 0.0f;
    bool claimPressable = false;
    bool claimWarning = false;
    bool secondClaim = false;
    bool continueShown = true;
};

}  // namespace klonky
