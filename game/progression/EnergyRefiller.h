#pragma once
// The progression subsystem: the energy and training refillers and the daily reward.
// EnergyRefiller gives every monster one point of energy per few minutes of real time, while
// the game runs and, caught up from its stored stamp, for the time it was closed or away.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/progression/RefillTimer.h"

namespace klonky {

class Monster;

class EnergyRefiller : public Behaviour<EnergyRefiller, RefillTimer> {
  public:
    static constexpr const char* STORE_KEY = "lastFreeEnergy";
    // More minutes away than this fill every monster at once.
    static constexpr int32_t CATCH_UP_POINTS = 20;

    EnergyRefiller() : Behaviour(STORE_KEY) {}

    // Null until the refiller has started.
    static EnergyRefiller* Instance() { return instance; }
    // Raised after every grant of energy.
    static inline Event<> EnergyRefresh;

    int32_t MINUTES_PER_ENERGY = 5;
    // Every monster template of the four rarity lists, locked ones included; set in the scene.
    std::vector<Monster*> Monsters;

    // Minutes and seconds to the next point: "4:07", "0:09".
    std::string GetTimeToRefill() const;
    // Every unlocked monster has full energy.
    bool AllMonsterFull() const;
    void AddEnergyToMonsters(int amount);
    bool RunningCountdown() const { return CountdownRunning(); }

    void Start() override;
    void OnDestroy() override;

  private:
    void ProcessTime() override;
    Routine Countdown() override;

    static inline EnergyRefiller* instance = nullptr;
};

}  // namespace klonky
