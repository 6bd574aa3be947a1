#pragma once
// A campaign round: FIGHT on the map's selected tournament, the next round's PLAY on its
// ladder, the strongest monster the round offers with the energy for it, the battle, and back
// to the map once the results have been continued from. Stuck on a round, now and then the
// prospect (wallet::Prospect) on the last won round its level can take instead.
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
    // How long a picked monster's battle may take to come before the pick is made again.
    static constexpr double BATTLE_WAIT_SECONDS = 5.0;
    // Rounds fought in a row without progress before the player starts levelling others.
    static constexpr int STALLS_BEFORE_GRINDING = 2;
    static constexpr float GRIND_CHANCE = 0.6f;
    static constexpr float REFILL_CHANCE = 0.3f;
    // A grinding player takes on enemies up to this many levels above its monster.
    static constexpr int GRIND_LEVELS_ABOVE = 1;

    explicit CampaignActivity(const GameContent& from) : content(from) {}
    std::string_view Name() const override { return "campaign"; }
    bool Wanted(Hands& hands) override;
    void Begin() override;
    bool Act(Hands& hands, Random& random) override;

  private:
    // Where a grinding player levels which monster: a won round, by its ladder's name.
    struct GrindTarget {
        std::string prospect;
        std::string tournament;
        int round = 0;
    };
    GrindTarget FindGrindTarget(const std::string& prospect) const;
    bool PickRound(Hands& hands);
    bool PickMonster(Hands& hands, Random& random);
    float Strength(const std::string& name, const MonsterBreed* opponent) const;

    const GameContent& content;
    BattlePolicy policy;
    bool fought = false;
    double pickedAt = -1.0;  // game time the monster was picked, while no battle came yet
    bool grinding = false;   // this round levels a monster below its cap on a won round
    bool decided = false;    // whether to grind has been decided for this round
    GrindTarget grindTarget;
    int stepsBack = 0;  // taps on the map's left arrow this round
    int stalls = 0;
    int progressSeen = 0;          // rounds won over the campaign when the last round began
    bool foughtNextRound = false;  // the last round begun reached its battle, not grinding
    int roundEnergy = 3;           // what the last round chosen asked, read off its slot
    int64_t restUntilTicks = 0;    // the clock's reading when it is worth trying again
};

}  // namespace klonky
