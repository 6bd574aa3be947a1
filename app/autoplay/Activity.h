#pragma once
// One thing a player goes to the map to do (a campaign round, the shop, an egg, ...). The
// player picks one among those it wants, then lets it act until it says it is over; the
// common screens (message boxes, results, hatching, panels) are answered by the player itself.
#include <string_view>

namespace klonky {

class Hands;
class Random;

class Activity {
  public:
    virtual ~Activity() = default;
    virtual std::string_view Name() const = 0;
    // Whether the player would go for it now, looking at the map.
    virtual bool Wanted(Hands& hands) = 0;
    virtual void Begin() {}
    // One action; false once it is over (back on the map, or nothing more to do).
    virtual bool Act(Hands& hands, Random& random) = 0;
    // Whether it answers a monster's information and the experience panel itself, which the
    // player otherwise leads into a battle or closes.
    virtual bool TakesOverlays() const { return false; }
};

}  // namespace klonky
