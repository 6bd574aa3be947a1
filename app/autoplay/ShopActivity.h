#pragma once
// The shop: potions for the battles ahead, bought from the bottom bar's SHOP while the coins
// allow a few, then back to the map.
#include "app/autoplay/Activity.h"

namespace klonky {

class ShopActivity : public Activity {
  public:
    // A player keeps about this many potions and spends on them only what it can spare.
    static constexpr int POTIONS_KEPT = 5;
    static constexpr int COINS_SPARED = 300;

    std::string_view Name() const override { return "shop"; }
    bool Wanted(Hands& hands) override;
    void Begin() override { bought = false; }
    bool Act(Hands& hands, Random& random) override;

  private:
    bool bought = false;
};

}  // namespace klonky
