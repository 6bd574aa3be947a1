#pragma once
// The daily reward as a full screen: a plain screen that holds the reward's panel, checks the
// day each time it comes up and lets the panel's clock run only while it is on show. The back
// key does nothing here; the close button is the way out.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"

namespace klonky {

class DailyReward;

class DailyRewardScreen : public Behaviour<DailyRewardScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Daily Reward Screen";

    static const FieldList<DailyRewardScreen>& Fields();

    // Set in the scene; the panel outlives the screen's showings.
    DailyReward* reward = nullptr;

    void MyEnable() override;
    void MyDisable() override;

    Event<std::string_view> PageViewed;
};

}  // namespace klonky
