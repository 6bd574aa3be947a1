// THE KILL TEST: a child process writes frames into the real SQLite file and is killed with
// SIGKILL at a random moment, again and again. Each time the file must open, pass
// PRAGMA integrity_check and hold the state of one whole committed frame, never part of one, and
// the frame number never goes backwards. Measured in wall time as well: at a real frame rate a
// kill loses only the changes of the last 20 ms, however many frames that is.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "tests/engine/store/TempDir.h"

extern char** environ;

namespace klonky {
namespace {

namespace fs = std::filesystem;

struct Row {
    int type = -1;
    int64_t integer = 0;
    std::string text;
};

struct Snapshot {
    std::string integrity;
    bool hasTable = false;
    std::map<std::string, Row> rows;
};

// Opens a copy of the files, so that the next child finds them exactly as the killed one left
// them (with its log still to recover).
Snapshot Inspect(const fs::path& dir, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    Snapshot snapshot;
    if (!fs::exists(dir / "save.db")) {
        snapshot.integrity = "ok";
        return snapshot;
    }
    fs::copy_file(dir / "save.db", scratch / "save.db");
    if (fs::exists(dir / "save.db-wal"))
        fs::copy_file(dir / "save.db-wal", scratch / "save.db-wal");

    sqlite3* db = nullptr;
    if (sqlite3_open_v2((scratch / "save.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        snapshot.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return snapshot;
    }
    auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            snapshot.integrity = std::string("cannot prepare: ") + sqlite3_errmsg(db);
            return;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) onRow(stmt);
        if (rc != SQLITE_DONE) snapshot.integrity = std::string("step: ") + sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* stmt) {
        snapshot.integrity += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    });
    query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
          [&](sqlite3_stmt*) { snapshot.hasTable = true; });
    if (snapshot.hasTable) {
        query("SELECT key, type, value FROM kv", [&](sqlite3_stmt* stmt) {
            Row row;
            row.type = sqlite3_column_int(stmt, 1);
            row.integer = sqlite3_column_int64(stmt, 2);
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            row.text = text ? reinterpret_cast<const char*>(text) : "";
            snapshot.rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = row;
        });
    }
    sqlite3_close(db);
    return snapshot;
}

// The frame the snapshot holds, or a description of how it is not one whole frame.
std::string CheckWholeFrame(const Snapshot& snapshot, int32_t& frame) {
    frame = 0;
    if (snapshot.rows.empty()) return {};
    auto it = snapshot.rows.find("frame");
    if (it == snapshot.rows.end() || it->second.type != 0) return "no frame counter";
    frame = static_cast<int32_t>(it->second.integer);
    size_t expectedRows = 50 + 3 + (frame % 2 != 0 ? 1 : 0);
    if (snapshot.rows.size() != expectedRows) {
        return fmt::format("frame {} has {} keys, expected {}", frame, snapshot.rows.size(),
                           expectedRows);
    }
    for (int i = 0; i < 50; ++i) {
        std::string key = fmt::format("key.{}", i);
        auto row = snapshot.rows.find(key);
        if (row == snapshot.rows.end()) return fmt::format("{} is missing in frame {}", key, frame);
        if (row->second.type != 0 || row->second.integer != frame) {
            return fmt::format("{} = {} in frame {}", key, row->second.integer, frame);
        }
    }
    auto f = snapshot.rows.find("frame.float");
    if (f == snapshot.rows.end() || f->second.type != 1 ||
        f->second.integer != std::bit_cast<uint32_t>(static_cast<float>(frame))) {
        return fmt::format("frame.float does not match frame {}", frame);
    }
    auto t = snapshot.rows.find("frame.text");
    if (t == snapshot.rows.end() || t->second.type != 2 ||
        t->second.text != fmt::format("frame {}", frame)) {
        return fmt::format("frame.text does not match frame {}", frame);
    }
    if (frame % 2 != 0) {
        auto odd = snapshot.rows.find("odd");
        if (odd == snapshot.rows.end() || odd->second.integer != frame) {
            return fmt::format("odd does not match frame {}", frame);
        }
    }
    return {};
}

pid_t StartChild(const fs::path& dir) {
    std::string program = KLONKY_STORE_KILL_CHILD;
    std::string dirArg = dir.string();
    char* argv[] = {program.data(), dirArg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

TEST(StoreKill, AKilledWriterAlwaysLeavesOneWholeCommittedFrame) {
    test::TempDir tmp;
    fs::path dir = tmp / "data";
    fs::path scratch = tmp / "scratch";
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("KLONKY_KILL_SEED")) {
        seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    }
    SCOPED_TRACE(fmt::format("KLONKY_KILL_SEED={}", seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(2, 100);

    constexpr int kIterations = 60;
    int32_t lastFrame = 0;
    int advanced = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        pid_t pid = StartChild(dir);
        ASSERT_GT(pid, 0) << "cannot start " << KLONKY_STORE_KILL_CHILD;
        // Every other run waits until the save exists, so that however slowly the child
        // starts (sanitizers, a loaded machine) most kills land while it writes frames; the
        // rest may also land while it starts or creates the file.
        if (iteration % 2 == 0) {
            for (int wait = 0; wait < 2000 && !fs::exists(dir / "save.db"); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        int delay = delayMs(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with status "
                                         << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        Snapshot snapshot = Inspect(dir, scratch);
        ASSERT_EQ(snapshot.integrity, "ok")
            << "iteration " << iteration << ", killed after " << delay << " ms";
        int32_t frame = 0;
        std::string problem = CheckWholeFrame(snapshot, frame);
        ASSERT_EQ(problem, "") << "iteration " << iteration << ", killed after " << delay << " ms";
        ASSERT_GE(frame, lastFrame) << "the saved frame went backwards at iteration " << iteration;
        if (frame > lastFrame) ++advanced;
        lastFrame = frame;

        // The backend opens the same files without moving them aside and loads that frame.
        LogCapture log;
        auto backend = SqliteBackend::Open(scratch);
        auto values = backend->Load();
        backend.reset();
        for (const LogLine& line : log.Lines()) {
            ASSERT_NE(line.level, LogLevel::Error) << line.text;
        }
        if (frame > 0) {
            ASSERT_TRUE(values.count("frame"));
            EXPECT_EQ(std::get<int32_t>(values["frame"]), frame);
            EXPECT_EQ(std::get<int32_t>(values["key.49"]), frame);
        }
        if (!fs::exists(dir)) continue;  // killed before it made the data directory
        for (const auto& entry : fs::directory_iterator(dir)) {
            ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "the child moved a save aside at iteration " << iteration;
        }
    }
    EXPECT_GT(lastFrame, kIterations) << "the children made progress";
    EXPECT_GT(advanced, kIterations / 4) << "runs committed frames before the kill";
    std::printf("kill test: %d runs, %d advanced the save, last frame %d (seed %u)\n", kIterations,
                advanced, lastFrame, seed);
}

// A frame the child reported as handed over: its counter and its time on the steady clock.
struct ReportedFrame {
    int64_t counter = 0;
    int64_t nanoseconds = 0;
};

// The child at a frame rate, its stdout on a pipe that a thread drains, so it never blocks.
class PacedChild {
  public:
    PacedChild(const fs::path& dir, int framesPerSecond) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string program = KLONKY_STORE_KILL_CHILD;
        std::string dirArg = dir.string();
        std::string rateArg = std::to_string(framesPerSecond);
        char* argv[] = {program.data(), dirArg.data(), rateArg.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        readFd = fds[0];
        reader = std::thread([this] {
            char buffer[4096];
            ssize_t n;
            while ((n = read(readFd, buffer, sizeof buffer)) > 0) {
                std::lock_guard lock(mutex);
                output.append(buffer, static_cast<size_t>(n));
            }
        });
    }
    ~PacedChild() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (reader.joinable()) reader.join();
        if (readFd >= 0) close(readFd);
    }

    pid_t Pid() const { return pid; }
    size_t FramesSoFar() {
        std::lock_guard lock(mutex);
        return static_cast<size_t>(std::count(output.begin(), output.end(), '\n'));
    }
    // Kills the child and returns the time of the kill on the steady clock.
    int64_t Kill() {
        int64_t at = Now();
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        killedBySignal = WIFSIGNALED(status);
        reader.join();  // the pipe ends with the child
        return at;
    }
    bool KilledBySignal() const { return killedBySignal; }
    std::vector<ReportedFrame> Frames() {
        std::lock_guard lock(mutex);
        std::vector<ReportedFrame> frames;
        std::istringstream in(output);
        ReportedFrame frame;
        while (in >> frame.counter >> frame.nanoseconds) frames.push_back(frame);
        return frames;
    }
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

  private:
    pid_t pid = -1;
    int readFd = -1;
    std::thread reader;
    std::mutex mutex;
    std::string output;
    bool killedBySignal = false;
};

TEST(StoreKill, AKillLosesAtMostTheLast20MillisecondsAtAnyFrameRate) {
    // The writer commits each frame as it comes; the slack covers a loaded machine's scheduling
    // (and the sanitizers), not batching: a writer holding frames back for 100 ms fails here.
    constexpr int64_t LOSS_ALLOWED_NS = 20'000'000;
    constexpr int64_t SLACK_NS = 40'000'000;
    constexpr int KILLS_PER_RATE = 6;
    test::TempDir tmp;
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(0, 120);
    for (int framesPerSecond : {30, 240}) {
        int64_t worstLoss = 0;
        for (int run = 0; run < KILLS_PER_RATE; ++run) {
            SCOPED_TRACE(fmt::format("{} frames per second, run {}", framesPerSecond, run));
            fs::path dir = tmp / fmt::format("paced-{}-{}", framesPerSecond, run);
            PacedChild child(dir, framesPerSecond);
            ASSERT_GT(child.Pid(), 0) << "cannot start " << KLONKY_STORE_KILL_CHILD;
            // Kill it while it plays, a few frames in.
            for (int wait = 0; wait < 5000 && child.FramesSoFar() < 5; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_GE(child.FramesSoFar(), 5u) << "the child plays no frames";
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
            int64_t killedAt = child.Kill();
            ASSERT_TRUE(child.KilledBySignal());

            Snapshot snapshot = Inspect(dir, tmp / "paced-scratch");
            ASSERT_EQ(snapshot.integrity, "ok");
            int64_t committed = 0;
            if (auto it = snapshot.rows.find("counter"); it != snapshot.rows.end()) {
                committed = it->second.integer;
            }
            std::vector<ReportedFrame> frames = child.Frames();
            ASSERT_FALSE(frames.empty());
            // The oldest frame the file does not hold was lost: how long before the kill was it?
            int64_t loss = 0;
            for (const ReportedFrame& frame : frames) {
                if (frame.counter == committed) {
                    EXPECT_EQ(snapshot.rows["time"].text, std::to_string(frame.nanoseconds))
                        << "the committed frame holds its own time";
                }
                if (frame.counter > committed) {
                    loss = killedAt - frame.nanoseconds;
                    break;
                }
            }
            EXPECT_LE(loss, LOSS_ALLOWED_NS + SLACK_NS)
                << "frame " << committed + 1 << " was handed over " << loss / 1'000'000
                << " ms before the kill and is not in the file";
            worstLoss = std::max(worstLoss, loss);
        }
        std::printf("kill test at %d fps: the worst kill lost the last %.1f ms of changes\n",
                    framesPerSecond, static_cast<double>(worstLoss) / 1e6);
    }
}

}  // namespace
}  // namespace klonky
