#pragma once
// The weekly reminders: each time the game goes to the background (the window loses focus or
// is minimised, or the game quits) the pending set is cancelled and built again, for the next
// Monday, the next Thursday and the Monday after, at noon. The desktop has no scheduler of
// its own, so the set is kept in the store and the notices are handed to the notifier when
// they fall due while the game runs; what fell due while it was closed is dropped at start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"

namespace klonky {

class Notifier;

class NotificationManager : public Behaviour<NotificationManager> {
  public:
    static constexpr const char* TITLE = "Klonky Battles";
    static constexpr const char* ICON = "icon_1";
    static constexpr const char* MONDAY_TEXT = "Get Your Monday Off to a KLONKY Start!";
    static constexpr const char* THURSDAY_TEXT = "Lemme Smash!";
    static constexpr const char* NEXT_MONDAY_TEXT = "Get Your Monday off to a KLONKY Start!";
    // The hour of the day every reminder fires at.
    static constexpr int FIRE_HOUR = 12;

    struct Channel {
        std::string Id, Name, Description;
        int Importance = 0;
    };
    struct Notification {
        std::string Title, Text, SmallIcon;
        DateTime FireTime;
        bool operator==(const Notification&) const = default;
    };

    static const FieldList<NotificationManager>& Fields();

    // Where due notices go; none logs and drops them.
    std::shared_ptr<Notifier> notifier;

    const Channel& NotificationChannel() const { return channel; }
    // The pending set as kept in the store, in the order sent.
    static std::vector<Notification> Pending();
    // Cancel the pending set and send the week's from `now`'s day.
    void SetUpSchedule();
    // Weekdays count Sunday 0 to Saturday 6.
    static int DayOfWeek(DateTime date);
    static int DaysUntil(int target, DateTime base);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    static void CancelAll();
    static void Send(const Notification& notification, const Channel& on, int id);
    static void Remove(size_t index);
    // Hands every due entry to the notifier once, and forgets it.
    void ShowDue();
    void DropPast();

    Channel channel;
    bool started = false;
    int64_t lastCheck = -1;
};

}  // namespace klonky
