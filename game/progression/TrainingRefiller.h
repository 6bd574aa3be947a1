#pragma once
// Gives back all the training charges once a day of real time has passed since the last
// refill: a countdown while the game runs, a catch-up from the stored stamp for time away.
#include <string>

#include "engine/core/Event.h"
#include "game/progression/RefillTimer.h"

namespace klonky {

class TrainingRefiller : public Behaviour<TrainingRefiller, RefillTimer> {
  public:
    static constexpr const char* STORE_KEY = "lastFreeTrain";
    static constexpr int32_t REFILL = 5;

    TrainingRefiller() : Behaviour(STORE_KEY) {}

    // Null until the refiller has started.
    static TrainingRefiller* Instance() { return instance; }
    // Raised after every grant of charges, also to a player who had them all.
    static inline Event<> TrainingRefresh;

    int32_t MINUTES_PER_FIVE_TRAIN = 1440;

    // Hours, minutes and seconds to the next refill: "23:5:07", "1:4:03".
    std::string GetTimeToRefill() const;
    // The write keeps the charges at most the save's maximum.
    void AddTrain(int amount);

    void Start() override;
    void OnDestroy() override;

  private:
    void ProcessTime() override;
    Routine Countdown() override;

    static inline TrainingRefiller* instance = nullptr;
};

}  // namespace klonky
