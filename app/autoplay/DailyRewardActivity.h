#pragma once
// The daily reward: once a day, its button on the map; the screen itself (collect, close) is
// answered by the player wherever it opens.
#include "app/autoplay/Activity.h"

namespace klonky {

class DailyRewardActivity : public Activity {
  public:
    static constexpr const char* BUTTON =
        "Campaign/MapScreen/dailyRewardPlace/dailyRewardButton/button";

    std::string_view Name() const override { return "daily reward"; }
    bool Wanted(Hands& hands) override;
    void Begin() override { opened = false; }
    bool Act(Hands& hands, Random& random) override;

  private:
    bool opened = false;
    int lastDay = -1;  // the clock's day it was last opened on
};

}  // namespace klonky
