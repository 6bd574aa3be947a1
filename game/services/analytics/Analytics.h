#pragma once
// The analytics service: page views and events with one text parameter. On the desktop the
// service is the game's own: each one is a JSON line in analytics/events.jsonl in the data
// directory and, when the "Keys" document names a collector ("Analytics/CollectorAddress"),
// goes there in batches too (see CollectorUpload).
//
// Create() starts the set-up on a worker thread (making the folder and opening the log); the
// result is taken in a later frame on the main thread, and only then are the events that
// waited sent, in order. So the queue and the sinks are only ever touched by the main thread.
// Reached through Singleton<Analytics>; made and created once at scene start.
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/analytics/CollectorUpload.h"
#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/Outbox.h"

namespace klonky {

struct AnalyticsSettings {
    // Empty: the service writes nothing (a try-out on a save of its own).
    std::filesystem::path dataDirectory;
    size_t logCapBytes = 1024 * 1024;
    int logsKept = 3;
    UploadTimings upload;
    HttpOptions http;
};

class Analytics final : public Behaviour<Analytics> {
  public:
    static constexpr const char* COLLECTOR_KEY = "Analytics/CollectorAddress";

    // The data directory the next service made writes into; the app names it once the save
    // is open, and leaves it empty for a try-out.
    static void UseDataDirectory(std::filesystem::path dataDir);

    Analytics();
    Analytics(const Analytics& other);
    ~Analytics() override;

    // Starts the set-up unless it is done or under way.
    void Create();
    // Waits for a set-up under way and takes it; the loading scene ends with this so that the
    // first screen's page view is never lost to a slow disk.
    void FinishSetUp();
    void LogPageView(const std::string& screenName);
    void LogEvent(const std::string& name, const std::string& paramName,
                  const std::string& paramValue);
    // Every page a screen reports on this event is logged as viewed.
    void ReportPageViews(Event<std::string_view>& pageViewed);
    bool IsSetUp() const { return isSetUp; }
    const std::deque<AnalyticsEvent>& LoggedEvents() const { return loggedEvents; }

    void Update() override;
    void OnDestroy() override;

    AnalyticsSettings settings;

  private:
    // What the worker hands over: "available" and the opened sinks, or why not.
    struct SetUp {
        std::string status;
        std::unique_ptr<EventLog> eventLog;
        std::unique_ptr<Outbox> outbox;
    };
    void TakeSetUp(SetUp result);
    void Send(const std::string& kind, const AnalyticsEvent& event);

    bool isSetUp = false;
    std::deque<AnalyticsEvent> loggedEvents;
    std::future<SetUp> settingUp;
    std::string sessionId;
    std::string collectorAddress;
    std::unique_ptr<EventLog> eventLog;
    std::unique_ptr<Outbox> outbox;
    std::unique_ptr<CollectorUpload> upload;
    std::vector<Subscription> screens;
};

}  // namespace klonky
