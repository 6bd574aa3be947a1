/*
 * Turns elapsed time into energy for the monsters. ProcessTime pays for the time since the stored
 * stamp, and Countdown pays one point after each wait. Both move the stamp along with the grant,
 * so the same minutes aren't paid twice.
 */
#include "game/progression/EnergyRefiller.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/monsters/Monster.h"

namespace klonky {

// 247 seconds gives 4 and 7, shown as "4:07"; the added zero keeps the seconds at two digits.
std::string EnergyRefiller::GetTimeToRefill() const {
    int64_t seconds = SecondsToRefill(MINUTES_PER_ENERGY);
    int64_t part = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (part < 10 ? "0" : "") + std::to_string(part);
}

bool EnergyRefiller::AllMonsterFull() const {
    // Locked monsters are passed over, so an empty or fully locked list counts as full.
    for (const Monster* monster : Monsters)
        if (monster->Unlocked() && monster->EnergyRemaining() < Monster::MaxEnergy) return false;
    return true;
}

void EnergyRefiller::AddEnergyToMonsters(int amount) {
    Log::Info("ADD MONS");
    for (Monster* monster : Monsters) monster->AddEnergy(amount);
    EnergyRefresh.Invoke();
}

void EnergyRefiller::ProcessTime() {
    DateTime now = Clock::Now();
    DateTime last = StoredStamp(now);
    int64_t minutes = WholeMinutesBetween(last, now);
    // At 5 minutes a point the limit is 100: from 101 minutes on, a flat 20 points are given and
    // the remainder is dropped.
    if (minutes > int64_t{CATCH_UP_POINTS} * MINUTES_PER_ENERGY) {
        AddEnergyToMonsters(CATCH_UP_POINTS);
        SetLastRefill(now);
        return;
    }
    Log::Info("ENERGY TIME = " + std::to_string(minutes) + " minutes");
    Log::Info("ADD MONS 3");
    // 17 minutes give 3 points and move the stamp by 15, leaving 2 towards the next.
    int64_t points = minutes / MINUTES_PER_ENERGY;
    AddEnergyToMonsters(static_cast<int>(points));
    // The part of a step already waited counts towards the next point.
    SetLastRefill(last.AddMinutes(static_cast<double>(points * MINUTES_PER_ENERGY)));
}

Routine EnergyRefiller::Countdown() {
    for (;;) {
        Log::Info("START COUNTDOWN ENERGY STUFFZ");
        co_await WaitForRefill(MINUTES_PER_ENERGY);
        SetLastRefill(Clock::Now());
        Log::Info("ADD MONS 1");
        AddEnergyToMonsters(1);
        Log::Info("START ROUTINE 2");
    }
}

void EnergyRefiller::Start() {
    instance = this;
    Begin();
}

void EnergyRefiller::OnDestroy() {
    RefillTimer::OnDestroy();
    // A newer refiller may have taken the place already, and must keep it.
    if (instance == this) instance = nullptr;
}

}  // namespace klonky
