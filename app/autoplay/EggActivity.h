#pragma once
// A bought egg: from the collection's hatch tile, the golden egg when the gems allow it, else
// the coin egg when the coins allow it with some to spare; the hatching itself is answered by
// the player.
#include "app/autoplay/Activity.h"

namespace klonky {

class EggActivity : public Activity {
  public:
    static constexpr int EGG_COINS = 500;
    static constexpr int GOLDEN_EGG_GEMS = 10;
    // Coins kept back for potions and rematches.
    static constexpr int COINS_SPARED = 200;

    std::string_view Name() const override { return "egg"; }
    bool Wanted(Hands& hands) override;
    void Begin() override { chosen = false; }
    bool Act(Hands& hands, Random& random) override;

  private:
    bool chosen = false;
};

}  // namespace klonky
