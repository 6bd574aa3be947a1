/*
 * Turns page views and events into JSON lines for the event log and, when a collector address is
 * configured, for the outbox that CollectorUpload empties. UseDataDirectory() has to run before
 * the service is constructed, because the constructor copies the folder into its settings. The
 * sinks opened by Create()'s worker reach TakeSetUp() through Update() or FinishSetUp(); until
 * then LogEvent() queues what it is given, while LogPageView() drops it.
 */
#include "game/services/analytics/Analytics.h"

#include <fmt/chrono.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "game/services/PluginInterface.h"

namespace klonky {
namespace fs = std::filesystem;

namespace {

constexpr const char* AVAILABLE = "available";

// The path is a function-local static, so it is constructed on first use and does not depend on
// the initialisation order of other globals.
fs::path& DefaultDataDirectory() {
    static fs::path dataDir;
    return dataDir;
}

// Tells one run's lines from another's; not from the game's random sources, which replay.
std::string NewSessionId() {
    std::random_device device;
    std::uniform_int_distribution<uint32_t> digit(0, 15);
    std::string id;
    for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(now);
    // What is left after cutting to whole seconds: 12:00:05.042 gives seconds 12:00:05 and ms 42,
    // printed as "12:00:05.042Z".
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
    return fmt::format("{:%FT%T}.{:03}Z", seconds, ms);
}

}  // namespace

void Analytics::UseDataDirectory(fs::path dataDir) {
    DefaultDataDirectory() = std::move(dataDir);
}

Analytics::Analytics() : sessionId(NewSessionId()) {
    settings.dataDirectory = DefaultDataDirectory();
}

// A copy takes the settings but gets its own session id, and starts with no sinks and an empty
// queue, so it needs its own Create().
Analytics::Analytics(const Analytics& other)
    : Behaviour<Analytics>(other), settings(other.settings), sessionId(NewSessionId()) {}

Analytics::~Analytics() = default;

void Analytics::Create() {
    // After a failed set-up both conditions are false again, so another Create() makes a new
    // attempt.
    if (isSetUp || settingUp.valid()) return;
    const std::string collector = PluginInterface::GetKey(COLLECTOR_KEY);
    if (settings.dataDirectory.empty()) {
        Log::Info("Analytics: no data directory, so page views and events are not written");
        // Set-up counts as done with null sinks: the queue is drained into Send(), which returns
        // at once without a log.
        TakeSetUp({AVAILABLE, nullptr, nullptr});
        return;
    }
    // The desktop's dependency check: the folder can be made and the log opened.
    settingUp = std::async(std::launch::async, [folder = settings.dataDirectory / "analytics",
                                                collector, session = sessionId,
                                                cap = settings.logCapBytes,
                                                kept = settings.logsKept] {
        // The worker uses captured copies and no members, so the main thread may go on using the
        // service meanwhile.
        SetUp result;
        try {
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec)
                throw std::runtime_error("cannot make " + folder.string() + ": " + ec.message());
            result.eventLog = std::make_unique<EventLog>(folder, cap, kept);
            if (!collector.empty())
                result.outbox = std::make_unique<Outbox>(folder / "outbox", session);
            result.status = AVAILABLE;
        } catch (const std::exception& e) {
            // The failure travels as status text instead of an exception from get(); the null
            // sinks also close a log that was opened before the outbox failed.
            result = {e.what(), nullptr, nullptr};
        }
        return result;
    });
    // Setting this after the launch is no race: the worker has its own copy, and TakeSetUp() reads
    // the member later on the main thread.
    collectorAddress = collector;
}

void Analytics::FinishSetUp() {
    // get() blocks until the worker ends and leaves the future invalid, so Update() cannot take
    // the same result twice.
    if (settingUp.valid()) TakeSetUp(settingUp.get());
}

void Analytics::Update() {
    // A wait of zero seconds only polls, so a slow disk does not hold up the frame.
    if (settingUp.valid() &&
        settingUp.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeSetUp(settingUp.get());
    if (upload) upload->Step(std::chrono::steady_clock::now());
}

void Analytics::TakeSetUp(SetUp result) {
    // On failure isSetUp stays false and the queue is kept for a later attempt.
    if (result.status != AVAILABLE) {
        Log::Error("Could not resolve all Firebase dependencies: " + result.status);
        return;
    }
    eventLog = std::move(result.eventLog);
    // The outbox must be in its member before the upload is made, since CollectorUpload keeps a
    // reference to it.
    outbox = std::move(result.outbox);
    if (outbox)
        upload = std::make_unique<CollectorUpload>(collectorAddress, *outbox, settings.upload,
                                                   settings.http);
    isSetUp = true;
    while (!loggedEvents.empty()) {
        Send("event", loggedEvents.front());
        loggedEvents.pop_front();
    }
}

void Analytics::OnDestroy() {
    // The set-up only touches the disk; it is waited for so that nothing outlives the service.
    if (settingUp.valid()) settingUp.wait();
    // The upload refers to the outbox, so it goes first.
    upload.reset();
}

void Analytics::LogPageView(const std::string& screenName) {
    if (isSetUp) Send("page", {screenName, "", ""});
}

void Analytics::ReportPageViews(Event<std::string_view>& pageViewed) {
    screens.push_back(
        pageViewed.Subscribe([this](std::string_view page) { LogPageView(std::string(page)); }));
}

void Analytics::LogEvent(const std::string& name, const std::string& paramName,
                         const std::string& paramValue) {
    if (isSetUp)
        Send("event", {name, paramName, paramValue});
    else
        loggedEvents.push_back({name, paramName, paramValue});
}

// The time is taken here, so an event that waited in the queue carries the moment it was sent on,
// not the moment it was logged.
void Analytics::Send(const std::string& kind, const AnalyticsEvent& event) {
    if (!eventLog) return;
    // Names come from screens and content; text that is not UTF-8 is mended, not thrown on.
    const std::string line =
        nlohmann::ordered_json{
            {"time", UtcNow()},   {"session", sessionId},         {"kind", kind},
            {"name", event.name}, {"parameter", event.paramName}, {"value", event.paramValue}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    eventLog->Append(line);
    if (outbox) outbox->Add(line);
}

}  // namespace klonky
