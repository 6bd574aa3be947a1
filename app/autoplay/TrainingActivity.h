#pragma once
// A training: the map's training button while a charge is left, the monster being brought on
// (wallet::Prospect), punches at the tower from either side until the monster is squashed, and the
// results back to the map.
#include "app/autoplay/Activity.h"

namespace klonky {

struct GameContent;

class TrainingActivity : public Activity {
  public:
    // A player keeps punching from one side for a while before switching.
    static constexpr float SWITCH_CHANCE = 0.35f;
    // How long a player keeps punching before it lets the time run out.
    static constexpr double PUNCHING_SECONDS = 20.0;

    explicit TrainingActivity(const GameContent& from) : content(from) {}
    std::string_view Name() const override { return "training"; }
    bool Wanted(Hands& hands) override;
    void Begin() override {
        entered = false;
        picked = false;
        startedAt = -1.0;
    }
    bool Act(Hands& hands, Random& random) override;

  private:
    const GameContent& content;
    bool entered = false;
    bool picked = false;
    bool left = true;
    double startedAt = -1.0;  // game time the tower's first punch came
};

}  // namespace klonky
