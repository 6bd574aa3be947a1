#pragma once
// The player-level rewards: the top bar's level badge, every reached level's claim, and back.
#include "app/autoplay/Activity.h"

namespace klonky {

class LevelClaimActivity : public Activity {
  public:
    static constexpr int MAX_LEVELS = 100;

    std::string_view Name() const override { return "level claims"; }
    bool Wanted(Hands& hands) override;
    void Begin() override { opened = false; }
    bool Act(Hands& hands, Random& random) override;

  private:
    bool opened = false;
};

}  // namespace klonky
