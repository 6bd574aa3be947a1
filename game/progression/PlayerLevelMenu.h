#pragma once
// The player-level screen, reached from the level on the top bar: every level listed, the
// highest at the top, each reached level claimable once.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/progression/PlayerLevelSlot.h"
#include "game/shell/Menu.h"

namespace klonky {

class PlayerLevelMenu : public Behaviour<PlayerLevelMenu, Menu> {
  public:
    using PlayerLevelReward = klonky::PlayerLevelReward;

    static const FieldList<PlayerLevelMenu>& Fields();
    // The levels the scene lists when none are given: a gem a level, five gems and an egg
    // every fifth level.
    static std::vector<PlayerLevelReward> StandardRewards(int levels);

    // Entry i is level i + 1's reward; the length is the number of levels listed.
    std::vector<PlayerLevelReward> playerLevelRewards;
    std::function<void(Menu*)> ReturnToPreviousMenu;

    void MyEnable() override;
    void BackPressed() override;

    int GetAmountUnclaimed() const;
    // Highest level first.
    const std::vector<std::unique_ptr<PlayerLevelSlot>>& Rows() const { return rows; }
    PlayerLevelSlot* RowFor(int level) const;
    // Where the list is scrolled to: 0 the bottom, 1 the top.
    float ScrollPosition() const { return scrollPosition; }

    Event<> RowsChanged;

  private:
    std::vector<std::unique_ptr<PlayerLevelSlot>> rows;
    float scrollPosition = 1.0f;
};

}  // namespace klonky
