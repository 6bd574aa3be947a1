/*
 * Runs a daily reward with one panel per table day, a collect button and a countdown to midnight.
 * Three stored preferences carry it between runs: the day counter, the last collection date and
 * the date the button becomes available. Show calls CheckForRestart, which compares those dates
 * with today and sets button and panels; while shown, Update recounts the time and turns the
 * button on once midnight passes. GiveReward pays out, writes the preferences and runs
 * CheckForRestart again. Awake must come first, since it creates the preferences the rest reads.
 */
#include "game/progression/DailyReward.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/monsters/Saturating.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/SaveData.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {
namespace {

DateTime Today() {
    return Clock::Now().Date();
}

// At least two digits each: 05:09:30.
std::string ClockText(int64_t seconds) {
    // For 18570 seconds this gives 5 hours, 309 % 60 = 9 minutes and 30 seconds. Hours are not
    // wrapped at 24.
    auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

}  // namespace

DailyReward::DailyReward() = default;
// Copies the reward table but none of the preferences or panels; Awake sets those up for the copy.
DailyReward::DailyReward(const DailyReward& other) : Behaviour(other), table(other.table) {}
DailyReward::~DailyReward() = default;

void DailyReward::Awake() {
    instance = this;
    // Set before the preferences are made, because it is the default of dateBecameAvailable below.
    tomorrowDate = Today().AddDays(1);
    dayCounter = LocalPrefsInt::Make("DailyRewardDayCounter", 0);
    lastRewardCollectedDate =
        LocalPrefsDateTime::Make("DailyRewardLastRewardDate", DateTime::MinValue());
    dateBecameAvailable = LocalPrefsDateTime::Make("DailyRewardBecameAvailableDate", tomorrowDate);
    // Sized from the table, so the table must be filled before Awake.
    rewardPanels.assign(table.Days.size(), RewardPanel{});
}

void DailyReward::Start() {
    if (DayCounter() >= LastDay()) DisableEvent(false);
}

void DailyReward::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer instance stays in place.
    if (instance == this) instance = nullptr;
}

int DailyReward::DayCounter() const {
    return dayCounter->Value();
}

void DailyReward::Show() {
    if (eventEnded) {
        Log::Warning("The daily reward is over; its panel does not show");
        return;
    }
    shown = true;
    CheckForRestart();
}

void DailyReward::Hide() {
    shown = false;
}

void DailyReward::Close() {
    Hide();
    StartScreenRequested.Invoke();
}

void DailyReward::CheckForRestart() {
    DateTime today = Today();
    DateTime last = lastRewardCollectedDate->Value().Date();
    // Ready in three cases: the button was due today, nothing was ever collected (the default date
    // is DateTime::MinValue, far before 2000), or the last collection was yesterday.
    bool ready = dateBecameAvailable->Value().Date() == today || last.Year() < 2000 ||
                 last == today.AddDays(-1);
    if (ready) {
        ActivateCollectButton();
    } else if (last != today) {
        // Two or more days since the last collection: back to the first day.
        dayCounter->SetValue(0);
        // Collected on the 1st and opened on the 4th, the counter returns to 0 and the button
        // waits until the 5th. The last collection is too old to count by then, so it is the
        // stored availability date that makes the 5th ready.
        DeactivateCollectButton();
    } else if (!isReadyToCollect) {
        DeactivateCollectButton();
    }
    // Worked out afresh each time, so a reset leaves no tick behind from before.
    int counter = DayCounter();
    for (size_t i = 0; i < rewardPanels.size(); ++i) {
        rewardPanels[i].Tick = static_cast<int>(i) < counter;
        rewardPanels[i].Clock = static_cast<int>(i) == counter;
    }
    CountDown();
    Changed.Invoke();
}

void DailyReward::Update() {
    if (!shown) return;
    int64_t before = timeTillReady;
    bool wasInteractable = collectInteractable;
    CountDown();
    // Raised only when the whole seconds or the button changed, so listeners are not called on
    // every frame.
    if (before != timeTillReady || wasInteractable != collectInteractable) Changed.Invoke();
}

void DailyReward::CountDown() {
    if (collectInteractable) {
        timeTillReady = 0;
    } else {
        int64_t ticks = tomorrowDate.Ticks() - Clock::Now().Ticks();
        if (ticks < 0) {
            // Midnight passed while the panel was up.
            dateBecameAvailable->SetValue(Today());
            ActivateCollectButton();
            timeTillReady = 0;
        } else {
            // Whole seconds, rounded down: 30.9 seconds before midnight shows as 00:00:30.
            timeTillReady = ticks / DateTime::TICKS_PER_SECOND;
        }
    }
    UpdateTimers();
}

void DailyReward::UpdateTimers() {
    for (RewardPanel& panel : rewardPanels)
        panel.ClockText = panel.Clock ? ClockText(timeTillReady) : std::string();
}

void DailyReward::ActivateCollectButton() {
    isReadyToCollect = true;
    collectOpacity = 1.0f;
    collectInteractable = true;
}

void DailyReward::DeactivateCollectButton() {
    tomorrowDate = Today().AddDays(1);
    // Storing the date lets a later run know when the button is due, even after the day counter
    // was reset.
    dateBecameAvailable->SetValue(tomorrowDate);
    collectOpacity = WAITING_OPACITY;
    collectInteractable = false;
}

// A moneyReward of -1 stands for an egg, and GiveReward tests for a negative amount to choose what
// to add. Days outside the table are clamped to its first or last entry.
void DailyReward::CalculateReward(int day, int32_t& moneyReward, std::string& reward) const {
    const DailyRewardTable::Day& entry =
        table.Days[static_cast<size_t>(std::clamp(day, 0, LastDay()))];
    if (entry.Egg) {
        moneyReward = -1;
        reward = "1 Egg";
        return;
    }
    moneyReward = entry.Coins;
    reward = std::to_string(entry.Coins) + " Coins";
}

bool DailyReward::GiveReward() {
    // A call while the button is off or the event has ended changes nothing, so a second press
    // cannot pay twice.
    if (!collectInteractable || eventEnded) return false;
    int day = DayCounter();
    int32_t money = 0;
    std::string text;
    CalculateReward(day, money, text);
    std::string message;
    if (day < LastDay()) {
        int32_t nextMoney = 0;
        std::string next;
        CalculateReward(day + 1, nextMoney, next);
        message = std::string(TITLE) + "\nYour reward today is:\n" + text +
                  "\n\nCome back tomorrow to get:\n" + next;
    } else {
        message = std::string(TITLE) + "\nYour final reward is:\n" + text;
    }
    KrMsgBox::Show(TITLE, message, KrMsgBoxType::OK);

    if (money < 0)
        SaveData::SetFreeEggs(SaturatingAdd(SaveData::FreeEggs(), 1));
    else
        SaveData::SetMoney(SaturatingAdd(SaveData::Money(), money));

    if (day >= LastDay()) {
        DisableEvent(true);
        return true;
    }
    DateTime today = Today();
    tomorrowDate = today.AddDays(1);
    isReadyToCollect = false;
    dayCounter->SetValue(day + 1);
    lastRewardCollectedDate->SetValue(today);
    // Must run after the date is written and before CheckForRestart: it moves the availability
    // date to tomorrow. If that date still said today, CheckForRestart would turn the button
    // straight back on.
    DeactivateCollectButton();
    CheckForRestart();
    return true;
}

void DailyReward::DisableEvent(bool goBackToMainMenu) {
    // The flags are set before either event is raised, so listeners already see the reward as
    // ended and Show refuses to reopen it.
    eventEnded = true;
    collectInteractable = false;
    if (goBackToMainMenu) {
        shown = false;
        StartScreenRequested.Invoke();
    }
    EventDisabled.Invoke();
}

}  // namespace klonky
