// The analytics service on a real data directory and, for the collector, a real HTTP server
// on loopback: the queue before set-up, the event log's lines and rotation, and delivery of
// every event exactly once through refusals, failures and a restart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/services/KeysDocument.h"
#include "game/services/PluginInterface.h"
#include "game/services/analytics/Analytics.h"
#include "tests/engine/net/LoopbackServer.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// A blank or half-written line makes json::parse throw, so a torn log fails the case that reads
// it. A file that cannot be opened gives an empty list, which the callers catch by checking names
// or counts.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

std::vector<std::string> Names(const std::vector<json>& lines) {
    std::vector<std::string> names;
    for (const json& line : lines) names.push_back(line.at("name"));
    return names;
}

// "2026-12-24T14:08:32.123Z": each 'd' of the pattern a digit, the rest as written.
bool IsUtcTime(const std::string& text) {
    const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ";
    // Equal lengths keep pattern[i] in range in the loop below. Only the shape is checked, so
    // "9999-99-99T99:99:99.999Z" would pass too.
    if (text.size() != pattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i]))
                              : text[i] != pattern[i])
            return false;
    return true;
}

// The shipped document with the collector pointed where the case says.
void UseCollector(const std::string& address) {
    // The keys are shared by the whole process, so a case sets them before it builds its GameRun.
    // Starting from the shipped document keeps every other section as the game has it.
    json keys = json::parse(std::ifstream(Content::DefaultDirectory() / KeysDocument::FILE));
    keys["Analytics"]["CollectorAddress"] = address;
    PluginInterface::UseKeys(keys);
}

// A port that was free a moment ago and has nothing listening now.
int RefusingPort() {
    // The number is copied out before `gone` is destroyed, so the port is released as the function
    // returns and a Collector can be started on the same number later.
    LoopbackServer gone;
    return gone.Port();
}

// One run of the game with its analytics service.
struct GameRun {
    explicit GameRun(const fs::path& dataDir) {
        GameObject& object = game.GetScene().CreateObject("Analytics");
        // The object stays inactive while the component is added and given its settings, so the
        // data directory and upload values are in place before activation can start anything.
        object.SetActive(false);
        analytics = &object.AddComponent<Analytics>();
        analytics->settings.dataDirectory = dataDir;
        analytics->settings.upload = {0, 0.01, 0.05};
        object.SetActive(true);
    }
    // Steps frames until `done` holds; the bound only keeps a fault from hanging the run.
    bool FramesUntil(const std::function<bool()>& done) {
        // A frame is stepped before `done` is asked, so at least one always runs. Each pass moves
        // game time by 1/60 s but sleeps only 1 ms, which gives other threads a turn and lets game
        // time outrun the clock.
        for (auto until = std::chrono::steady_clock::now() + 30s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(1ms)) {
            game.Step(1.0f / 60);
            if (done()) return true;
        }
        return false;
    }

    Game game;
    // Points into the scene of `game` and owns nothing, so it must not be used once this GameRun
    // is gone.
    Analytics* analytics = nullptr;
};

class AnalyticsTest : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side out of each other's folder, and the
    // removal clears anything left under a reused id. The folder is not made again here: one case
    // puts a plain file at this path and another expects nothing there.
    AnalyticsTest()
        : dataDir(fs::temp_directory_path() / ("klonky_analytics_" + std::to_string(::getpid()))) {
        Log::SetConsoleLevel(LogLevel::Error);
        fs::remove_all(dataDir);
        UseCollector("");
    }
    // Locals of the test body, any GameRun among them, are destroyed before this runs, so the
    // service is gone when its files are removed.
    ~AnalyticsTest() override { fs::remove_all(dataDir); }

    fs::path EventFile(const std::string& name = "events.jsonl") const {
        return dataDir / "analytics" / name;
    }
    // A .batch file counts as waiting whatever its size, while any other file counts only when it
    // holds something, so an empty leftover file does not block the answer.
    bool OutboxEmpty() const {
        fs::path outbox = dataDir / "analytics" / "outbox";
        // The iterator throws when the folder does not exist, so the cases ask only after a run
        // has got as far as trying to deliver.
        for (const auto& entry : fs::directory_iterator(outbox))
            if (entry.path().extension() == ".batch" || fs::file_size(entry.path()) > 0)
                return false;
        return true;
    }

    fs::path dataDir;
    // Lives as long as the test and is not cleared between runs, so a line logged by a first
    // GameRun still satisfies Contains during a second.
    LogCapture log;
};

TEST_F(AnalyticsTest, EventsWaitForTheSetUpInOrderAndEarlyPageViewsAreDropped) {
    GameRun run(dataDir);
    Analytics& analytics = *run.analytics;
    analytics.Create();
    analytics.LogEvent("Battle Won", "Downtown Dogfight", "3");
    analytics.LogPageView("Start Screen");
    analytics.LogEvent("Egg Hatch", "Gifted", "say \"hi\"\nthen go");
    EXPECT_FALSE(analytics.IsSetUp()) << "the set-up is taken in a frame, never at once";
    // Two of the three calls are held; the page view made before the set-up is not.
    EXPECT_EQ(analytics.LoggedEvents().size(), 2u);

    ASSERT_TRUE(run.FramesUntil([&] { return analytics.IsSetUp(); }));
    EXPECT_TRUE(analytics.LoggedEvents().empty());
    analytics.Create();  // a second call changes nothing
    analytics.LogPageView("Battle Screen");
    // A name that is not UTF-8 is mended, not thrown on mid-frame.
    analytics.LogEvent("houseads", "clicked",
                       "slot\xff"
                       "7");

    // No frame has been stepped since the last two calls, so this also requires a line to be
    // readable in the file as soon as the logging call returns.
    std::vector<json> lines = ReadLines(EventFile());
    EXPECT_THAT(Names(lines),
                ::testing::ElementsAre("Battle Won", "Egg Hatch", "Battle Screen", "houseads"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].at("kind"), "event");
    EXPECT_EQ(lines[0].at("parameter"), "Downtown Dogfight");
    EXPECT_EQ(lines[0].at("value"), "3");
    // ReadLines splits at raw newlines, so the one inside this value has to be escaped in the file
    // or the event would break into two unreadable lines.
    EXPECT_EQ(lines[1].at("value"), "say \"hi\"\nthen go");
    EXPECT_EQ(lines[2].at("kind"), "page");
    // The lone byte FF comes back as U+FFFD and the 7 after it survives. The literal above is
    // split in two because a hex escape would otherwise take the 7 as another digit.
    EXPECT_EQ(lines[3].at("value"), "slot\uFFFD7");
    // A set folds equal ids together, so a size of 1 means the events queued before the set-up
    // carry the same session as those logged after it. The check for four lines above makes
    // begin() valid.
    std::set<std::string> sessions;
    for (const json& line : lines) {
        sessions.insert(line.at("session").get<std::string>());
        EXPECT_TRUE(IsUtcTime(line.at("time"))) << line.at("time");
    }
    EXPECT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions.begin()->size(), 16u);
}

TEST_F(AnalyticsTest, AFailedSetUpIsLoggedAndTheEventsStayQueued) {
    // The data directory is a file, so no folder can be made in it.
    std::ofstream(dataDir) << "not a folder";
    GameRun run(dataDir);
    run.analytics->LogEvent("Battle Lost", "Kaiju Freeway", "2");
    run.analytics->Create();
    // IsSetUp stays false on failure, so the log line is the sign that the attempt has been made.
    ASSERT_TRUE(run.FramesUntil(
        [&] { return log.Contains("Could not resolve all Firebase dependencies: cannot make"); }));
    run.analytics->LogEvent("Gauntlet Played", "8", "4");
    run.analytics->LogPageView("Map Screen");
    // Further frames show that the failure neither turns into a set-up later nor empties the
    // queue. The two events left are the one from before the attempt and the one from after it;
    // the page view is dropped.
    for (int i = 0; i < 5; ++i) run.game.Step(1.0f / 60);
    EXPECT_FALSE(run.analytics->IsSetUp());
    ASSERT_EQ(run.analytics->LoggedEvents().size(), 2u);
    EXPECT_EQ(run.analytics->LoggedEvents()[1].name, "Gauntlet Played");
    fs::remove(dataDir);
}

TEST_F(AnalyticsTest, WithNoDataDirectoryNothingIsWrittenAndTheLogSaysSoOnce) {
    GameRun run("");
    run.analytics->Create();
    run.analytics->Create();
    // With no directory the set-up holds straight after Create, with no frame stepped, unlike the
    // case that has one.
    EXPECT_TRUE(run.analytics->IsSetUp());
    run.analytics->LogEvent("Battle Won", "Downtown Dogfight", "1");
    EXPECT_EQ(log.Count("no data directory"), 1u);
    EXPECT_FALSE(fs::exists(dataDir));
}

TEST_F(AnalyticsTest, TheLogMovesAsideAtItsCapKeepingTheNewestFiles) {
    GameRun run(dataDir);
    // The limits are set after activation but before Create, so the service must not fix them any
    // earlier than that.
    run.analytics->settings.logCapBytes = 400;
    run.analytics->settings.logsKept = 2;
    run.analytics->Create();
    ASSERT_TRUE(run.FramesUntil([&] { return run.analytics->IsSetUp(); }));
    const int count = 30;
    for (int i = 0; i < count; ++i) run.analytics->LogEvent("e" + std::to_string(i), "n", "v");

    // With logsKept at 2, the current file may have events.1 and events.2 beside it, and the next
    // move must drop the oldest instead of making events.3.
    EXPECT_FALSE(fs::exists(EventFile("events.3.jsonl")));
    std::vector<std::string> kept;
    // Oldest file first, so that the names collected run in the order they were logged.
    for (const char* name : {"events.2.jsonl", "events.1.jsonl", "events.jsonl"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(EventFile(name)));
        EXPECT_LE(fs::file_size(EventFile(name)), 400u);
        for (const std::string& n : Names(ReadLines(EventFile(name)))) kept.push_back(n);
    }
    // The newest lines, in order, none twice and none missing between them.
    ASSERT_FALSE(kept.empty());
    // The kept names must be an unbroken tail of the 30: with 9 kept, kept[0] has to be e21 (30 -
    // 9 + 0) and kept[8] e29. A gap or a repeat shifts the numbers and fails.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], "e" + std::to_string(count - kept.size() + i));
}

// Keeps what arrives; it answers each call as the script says, and a batch it took but
// answered with a failure is recognised when it comes again.
struct Collector {
    explicit Collector(int port, std::vector<int> statuses) : server(port), script(statuses) {
        // The handler runs on a server thread while the test thread reads the results, so both
        // sides take the mutex. It captures `this`, so a Collector must stay where it was built.
        server.server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            json batch = json::parse(req.body);
            ids.push_back(batch.at("batch"));
            // Every call's id is recorded, but the events count only the first time an id is seen.
            // This happens before the status is chosen, so a batch answered with 500 has still
            // been taken.
            if (!delivered.count(ids.back())) {
                delivered.insert(ids.back());
                for (const json& event : batch.at("events")) names.push_back(event.at("name"));
            }
            // Calls beyond the end of the script get 200: with {500}, call 0 fails and call 1
            // onwards succeed.
            res.status = calls < script.size() ? script[calls] : 200;
            ++calls;
        });
    }
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
    std::vector<std::string> Ids() {
        std::lock_guard lock(mutex);
        return ids;
    }

    LoopbackServer server;
    std::mutex mutex;
    std::vector<int> script;
    size_t calls = 0;
    std::vector<std::string> ids, names;
    std::set<std::string> delivered;
};

TEST_F(AnalyticsTest, ACollectorThatRefusesThenFailsThenAcceptsGetsEveryEventOnce) {
    const int port = RefusingPort();
    UseCollector("http://127.0.0.1:" + std::to_string(port) + "/collect");
    GameRun run(dataDir);
    run.analytics->LogEvent("first", "", "");
    run.analytics->LogEvent("second", "", "");
    run.analytics->Create();
    ASSERT_TRUE(run.FramesUntil([&] { return log.Contains("did not take batch"); }));
    // Leaves out the first letter so that both "Connection" and "connect" match.
    EXPECT_THAT(log.Lines().back().text, ::testing::HasSubstr("onnect"));
    run.analytics->LogEvent("third", "", "");

    // It takes the first batch but answers 500, as if the answer were lost.
    Collector collector(port, {500});
    ASSERT_NE(collector.server.Port(), 0);
    // Both halves are needed: the names arrive even with the 500, but the outbox empties only once
    // the sender has seen a batch accepted.
    ASSERT_TRUE(run.FramesUntil([&] { return collector.Names().size() == 3 && OutboxEmpty(); }));
    run.analytics->LogEvent("fourth", "", "");
    ASSERT_TRUE(run.FramesUntil([&] { return collector.Names().size() == 4 && OutboxEmpty(); }));

    EXPECT_THAT(collector.Names(), ::testing::ElementsAre("first", "second", "third", "fourth"));
    std::vector<std::string> ids = collector.Ids();
    // How the later events are grouped depends on timing, so the number of calls has only a lower
    // bound.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], ids[1]) << "the retry is the same batch";
    // Exactly one id may repeat: A, A, B, C gives four calls and three distinct ids. Attempts made
    // before the collector was listening never reached it and are not among them.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size() - 1);
    EXPECT_EQ(ReadLines(EventFile()).size(), 4u);
}

TEST_F(AnalyticsTest, ARestartDeliversWhatThePreviousRunCouldNot) {
    const int port = RefusingPort();
    UseCollector("http://127.0.0.1:" + std::to_string(port) + "/collect");
    {
        GameRun first(dataDir);
        first.analytics->Create();
        ASSERT_TRUE(first.FramesUntil([&] { return first.analytics->IsSetUp(); }));
        first.analytics->LogEvent("before quit", "", "");
        ASSERT_TRUE(first.FramesUntil([&] { return log.Contains("did not take batch"); }));
        // No frame follows this event, so it has to survive the end of the run without a further
        // step.
        first.analytics->LogEvent("last word", "", "");
    }
    ASSERT_FALSE(OutboxEmpty());
    // Listens on the port already named in the keys, so the second run needs no new address. That
    // run logs nothing itself, and both names must come from the files left behind.
    Collector collector(port, {});
    GameRun second(dataDir);
    second.analytics->Create();
    ASSERT_TRUE(second.FramesUntil([&] { return collector.Names().size() == 2 && OutboxEmpty(); }));
    EXPECT_THAT(collector.Names(), ::testing::ElementsAre("before quit", "last word"));
}

}  // namespace
}  // namespace klonky
