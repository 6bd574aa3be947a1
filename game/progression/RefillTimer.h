#pragma once
// What the energy and training refillers share: the moment of the last refill, kept in the
// store under a key of each refiller's own, and the one countdown routine that waits on the
// local clock for the next refill. The stamp goes to the store every time it moves, so a
// crash or a power cut neither loses the time already waited nor pays a refill twice.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace klonky {

class RefillTimer : public Component {
  public:
    DateTime LastRefill() const { return lastRefill; }

    // Away: the stamp is stored and the countdown stops. Back: catch up, count down again.
    // Both are ignored until the refiller has started.
    void OnApplicationPause(bool paused) override;
    // Closing keeps the stamp the same way going away does.
    void OnDestroy() override;

    // Whole minutes from `from` to `to`, truncated toward zero; a negative span (a clock set
    // backwards) counts as none.
    static int64_t WholeMinutesBetween(DateTime from, DateTime to);

  protected:
    explicit RefillTimer(std::string storeKey) : key(std::move(storeKey)) {}
    RefillTimer(const RefillTimer& other) : Component(other), key(other.key) {}

    // The stored stamp, or `now` when there is none yet.
    DateTime StoredStamp(DateTime now) const;
    void SetLastRefill(DateTime value);
    // The time left until the next refill, `period` minutes after the last one; never below 0.
    int64_t SecondsToRefill(int32_t periodMinutes) const;

    // Catch up for the time away, then count down unless a countdown already runs.
    void Begin();
    bool CountdownRunning() const { return static_cast<bool>(countdown); }
    // Waits until the local clock reaches `period` minutes after the last refill.
    Routine WaitForRefill(int32_t periodMinutes);

  private:
    // The catch-up for time spent away, from the stored stamp.
    virtual void ProcessTime() = 0;
    virtual Routine Countdown() = 0;
    void StartCountdown();
    void Leave();

    std::string key;
    DateTime lastRefill;
    RoutineHandle countdown;
    bool started = false;
};

}  // namespace klonky
