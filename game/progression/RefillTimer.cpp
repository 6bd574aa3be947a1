#include "game/progression/RefillTimer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace klonky {
namespace {
constexpr int64_t TICKS_PER_MINUTE = DateTime::TICKS_PER_SECOND * 60;
}  // namespace

int64_t RefillTimer::WholeMinutesBetween(DateTime from, DateTime to) {
    int64_t minutes = (to.Ticks() - from.Ticks()) / TICKS_PER_MINUTE;
    return minutes < 0 ? 0 : minutes;
}

DateTime RefillTimer::StoredStamp(DateTime now) const {
    if (!Store::Instance().HasKey(key)) return now;
    std::string text = Store::Instance().GetString(key);
    std::optional<DateTime> stored = DateTime::Parse(text);
    if (!stored)
        Log::Warning("Stored date \"" + text + "\" under " + key +
                     " is not a date; counting from now");
    return stored.value_or(now);
}

void RefillTimer::SetLastRefill(DateTime value) {
    lastRefill = value;
    Store::Instance().SetString(key, value.ToText());
}

int64_t RefillTimer::SecondsToRefill(int32_t periodMinutes) const {
    DateTime target = lastRefill.AddMinutes(periodMinutes);
    int64_t ticks = target.Ticks() - Clock::Now().Ticks();
    // Between the moment passing and the countdown's next look at the clock the span can dip
    // below zero for a frame; a label shows 0 rather than a minus sign.
    return ticks < 0 ? 0 : ticks / DateTime::TICKS_PER_SECOND;
}

void RefillTimer::Begin() {
    started = true;
    ProcessTime();
    if (!CountdownRunning()) StartCountdown();
}

void RefillTimer::OnApplicationPause(bool paused) {
    if (!started) return;
    if (paused) {
        Leave();
        return;
    }
    ProcessTime();
    Log::Info("START ROUTINE 1");
    if (!CountdownRunning()) StartCountdown();
}

void RefillTimer::OnDestroy() {
    if (started) Leave();
    started = false;
}

void RefillTimer::StartCountdown() {
    countdown = StartRoutine(Countdown());
}

Routine RefillTimer::WaitForRefill(int32_t periodMinutes) {
    DateTime target = lastRefill.AddMinutes(periodMinutes);
    // One look at the clock a frame: it fires on time on the real clock and on a fake one
    // moved by a script alike.
    co_await WaitUntil([target] { return Clock::Now() >= target; });
}

void RefillTimer::Leave() {
    SetLastRefill(lastRefill);
    if (countdown) StopRoutine(countdown);
    countdown = {};
}

}  // namespace klonky
