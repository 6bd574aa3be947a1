/*
 * Grants training charges along two paths that share one stamp: ProcessTime settles the time away
 * on start-up and on return, then Countdown waits out the rest of the period while the game runs.
 * Both move the stamp when they grant, so one day is not paid twice.
 */
#include "game/progression/TrainingRefiller.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/monsters/Saturating.h"
#include "game/persistence/SaveData.h"

namespace klonky {

std::string TrainingRefiller::GetTimeToRefill() const {
    int64_t seconds = SecondsToRefill(MINUTES_PER_FIVE_TRAIN);
    int64_t part = seconds % 60;
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           (part < 10 ? "0" : "") + std::to_string(part);
}

void TrainingRefiller::AddTrain(int amount) {
    SaveData::SetTrainingLeft(SaturatingAdd(SaveData::TrainingLeft(), amount));
    TrainingRefresh.Invoke();
}

// A span of exactly 1440 whole minutes fails the test and keeps the old stamp; the countdown then
// finds its moment passed and pays.
void TrainingRefiller::ProcessTime() {
    DateTime now = Clock::Now();
    DateTime last = StoredStamp(now);
    // Time beyond one day is not carried over.
    if (WholeMinutesBetween(last, now) > MINUTES_PER_FIVE_TRAIN) {
        AddTrain(REFILL);
        last = now;
    }
    SetLastRefill(last);
}

Routine TrainingRefiller::Countdown() {
    for (;;) {
        co_await WaitForRefill(MINUTES_PER_FIVE_TRAIN);
        // WaitForRefill measures from the stamp; left at the old moment, the next wait would end
        // at once and the loop would keep granting.
        SetLastRefill(Clock::Now());
        Log::Info("ADD TRAINS 1");
        AddTrain(REFILL);
        Log::Info("START ROUTINE 2");
    }
}

void TrainingRefiller::Start() {
    instance = this;
    // The countdown runs from start-up, as after any return to the game.
    Begin();
}

void TrainingRefiller::OnDestroy() {
    RefillTimer::OnDestroy();
    if (instance == this) instance = nullptr;
}

}  // namespace klonky
