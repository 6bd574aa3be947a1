#pragma once
// The autoplayer's player: answers whatever the screen asks (message boxes, hatching, results,
// prizes, panels, the daily reward), and on the map picks one of its activities by a seeded
// choice. A dialog without a button, or a screen where nothing can be done and the back key
// leads nowhere, is reported as a broken invariant.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Activity.h"
#include "app/autoplay/BattlePolicy.h"
#include "app/autoplay/Invariants.h"
#include "engine/core/Random.h"

namespace klonky {

struct GameContent;
class Hands;

class Player {
  public:
    // Game seconds with nothing to do and the back key tried before a screen counts as stuck.
    static constexpr double STUCK_SECONDS = 90.0;

    Player(const GameContent& content, uint64_t seed);
    // One action; a broken screen invariant comes back.
    std::optional<Violation> Act(Hands& hands);
    // The last action found nothing the player wants to do on the map: the session can end.
    bool Idle() const { return idle; }
    // What the player does when a session ends: whatever it was doing is dropped.
    void Interrupt() { current = nullptr; }
    // How often each activity was begun, for the closing summary.
    std::string ActivityCounts() const;

  private:
    bool React(Hands& hands, std::optional<Violation>& broken);
    void GoToMap(Hands& hands);

    Random random;
    BattlePolicy policy;
    std::vector<std::unique_ptr<Activity>> activities;
    std::vector<int> begun;
    Activity* current = nullptr;
    double idleSince = -1.0;
    int backsTried = 0;
    bool boxOpened = false;
    bool idle = false;
};

}  // namespace klonky
