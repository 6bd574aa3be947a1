#pragma once
// The daily login reward: each calendar day the player collects, the next day of the table is
// paid; a missed day starts again from the first; after the last day the event ends. The panel's
// controller: the collect button's state, each day tile's tick and clock, and the payment with
// its message. Days are local calendar days of the engine's clock.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/progression/DailyRewardTable.h"

namespace klonky {

class LocalPrefsDateTime;
class LocalPrefsInt;

class DailyReward : public Behaviour<DailyReward> {
  public:
    static constexpr const char* TITLE = "Daily Reward";
    static constexpr float WAITING_OPACITY = 0.2f;

    // What one day's tile shows.
    struct RewardPanel {
        bool Tick = false;      // collected, icon greyed out
        bool Clock = false;     // the day to come, counting down
        std::string ClockText;  // "05:09:30" while the clock shows
    };

    DailyReward();
    DailyReward(const DailyReward& other);
    ~DailyReward() override;

    // Null until one is made.
    static DailyReward* Instance() { return instance; }

    // Set in the scene before the first frame.
    DailyRewardTable table;

    // The panel comes up and goes away; coming up checks the day.
    void Show();
    void Hide();
    bool IsShown() const { return shown; }
    void CheckForRestart();
    // The collect button. False, paying nothing, while the button cannot be pressed.
    bool GiveReward();
    // The close button: back to the start screen.
    void Close();

    // Coins (-1 for an egg day) and the text naming the reward; days past the table are its
    // last.
    void CalculateReward(int day, int32_t& moneyReward, std::string& reward) const;

    bool IsReadyToCollect() const { return isReadyToCollect; }
    bool CanCollect() const { return collectInteractable; }
    float CollectOpacity() const { return collectOpacity; }
    bool EventEnded() const { return eventEnded; }
    int DayCounter() const;
    const std::vector<RewardPanel>& RewardPanels() const { return rewardPanels; }
    // Whole seconds until the button is ready again; 0 while it is.
    int64_t TimeTillReadySeconds() const { return timeTillReady; }

    // The collect button or a tile changed.
    Event<> Changed;
    // The event is over: the start-screen and map buttons go away.
    Event<> EventDisabled;
    // The start screen should show (the close button, or the last reward paid).
    Event<> StartScreenRequested;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int LastDay() const { return static_cast<int>(table.Days.size()) - 1; }
    void ActivateCollectButton();
    void DeactivateCollectButton();
    void DisableEvent(bool goBackToMainMenu);
    // The time left to the next midnight, and the button ready once it has passed.
    void CountDown();
    void UpdateTimers();

    std::shared_ptr<LocalPrefsInt> dayCounter;
    std::shared_ptr<LocalPrefsDateTime> lastRewardCollectedDate;
    std::shared_ptr<LocalPrefsDateTime> dateBecameAvailable;

    bool isReadyToCollect = false;
    bool collectInteractable = false;
    float collectOpacity = WAITING_OPACITY;
    bool eventEnded = false;
    bool shown = false;
    int64_t timeTillReady = 0;
    DateTime tomorrowDate;
    std::vector<RewardPanel> rewardPanels;

    static inline DailyReward* instance = nullptr;
};

}  // namespace klonky
