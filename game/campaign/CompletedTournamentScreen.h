#pragma once
// Shown once, after the win that completes a tournament: a prize box that pays the
// tournament's coins, eggs, gems and maybe an item on the first tap, then a continue button
// that arms the rating question and leads on (to the hatch when eggs are due, then the map).
// The box is made afresh each time the screen is shown, so it opens once a showing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/progression/LevelUpRewardRenderer.h"
#include "game/shell/Menu.h"

namespace klonky {

class Tournament;

class CompletedTournamentScreen : public Behaviour<CompletedTournamentScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Complete Tournament Screen";
    static constexpr std::string_view CLAIM_TEXT = "Claim Your Prize!";

    static const FieldList<CompletedTournamentScreen>& Fields();

    // The items a box may hold, copied into each new box.
    std::vector<LevelUpRewardRenderer::ItemLink> boxRewards;

    void SetTournament(const Tournament& forTournament);
    // The tap on the box: pays the prize the first time in a showing.
    void OpenBox();
    void ContinueClicked();

    void MyEnable() override;
    void MyDisable() override;
    void OnDestroy() override;

    const Tournament* CurrentTournament() const { return tournament; }
    // The live box while the screen is shown, else null.
    LevelUpRewardRenderer* Box() const { return levelUpRewardRenderer; }
    bool OpenedBox() const { return openedBox; }
    bool ContinueShown() const { return openedBox; }
    const std::string& ClaimPrize() const { return claimPrize; }

    Event<std::string_view> PageViewed;
    // The box was made or opened, or the text changed.
    Event<> Changed;
    // Continue: the map panning on from this tournament, under the hatch when `eggsDue`.
    Event<const Tournament&, bool> Continued;

  private:
    void DestroyBox();

    const Tournament* tournament = nullptr;
    LevelUpRewardRenderer* levelUpRewardRenderer = nullptr;
    std::string claimPrize{CLAIM_TEXT};
    bool openedBox = false;
};

}  // namespace klonky
