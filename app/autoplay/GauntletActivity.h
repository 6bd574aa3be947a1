#pragma once
// A gauntlet run: the map's gauntlet button once the results have unlocked it, the strongest
// monster with the energy a run asks, enemy after enemy with a perk picked between them, and
// the results back to the map.
#include "app/autoplay/Activity.h"

namespace klonky {

struct GameContent;

class GauntletActivity : public Activity {
  public:
    static constexpr int RUN_ENERGY = 5;

    explicit GauntletActivity(const GameContent& from) : content(from) {}
    std::string_view Name() const override { return "gauntlet"; }
    bool Wanted(Hands& hands) override;
    void Begin() override { entered = false; }
    bool Act(Hands& hands, Random& random) override;

  private:
    const GameContent& content;
    bool entered = false;
};

}  // namespace klonky
