#pragma once
// A campaign round: FIGHT on the map's selected tournament, the next round's PLAY on its
// ladder (or a won one again), the strongest monster with the energy for it, the battle, and
// back to the map once the results have been continued from.
#include <cstdint>
#include <string>

#include "app/autoplay/Activity.h"
#include "app/autoplay/BattlePolicy.h"

namespace klonky {

struct GameContent;
struct MonsterBreed;

class CampaignActivity : public Activity {
  public:
    static constexpr int MAX_ROUNDS = 16;
    // With no monster rested enough for the round, the campaign waits this long for energy.
    static constexpr double REST_SECONDS = 30 * 60.0;
    // Rounds fought in a row without progress before the player starts levelling others.
    static constexpr int STALLS_BEFORE_GRINDING = 2;
    static constexpr float GRIND_CHANCE = 0.6f;
    static constexpr float REFILL_CHANCE = 0.3f;
    // How far back along the road a grinding player goes, in tournaments, at most.
    static constexpr int MAX_STEPS_BACK = 3;

    explicit CampaignActivity(const GameContent& from) : content(from) {}
    std::string_view Name() const override { return "campaign"; }
    bool Wanted(Hands& hands) override;
    void Begin() override;
    bool Act(Hands& hands, Random& random) override;

  private:
    bool PickRound(Hands& hands);
    bool PickMonster(Hands& hands, Random& random);
    float Strength(const std::string& name, const MonsterBreed* opponent) const;

    const GameContent& content;
    BattlePolicy policy;
    bool fought = false;
    bool grinding = false;     // this round levels a monster below its cap on a won round
    bool decided = false;      // whether to grind has been decided for this round
    bool steppedBack = false;  // the map was stepped back to an earlier tournament
    int stalls = 0;
    int progressAtBegin = 0;
    int roundEnergy = 3;         // what the last round chosen asked, read off its slot
    int64_t restUntilTicks = 0;  // the clock's reading when it is worth trying again
};

}  // namespace klonky
