#pragma once
// The store's durable backend: one SQLite file (WAL) in the data directory. The frame hands its
// batch over and goes on; a writer thread commits the batches, several at once when it falls
// behind, each time in one transaction, and runs the WAL checkpoints itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/store/PendingChanges.h"
#include "engine/store/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace klonky {

// The save cannot be opened for writing: the data directory or the file cannot be created, is
// read-only, its path is too long, or the save was written by a newer game. Moving the file
// aside would not help (or would lose a newer game's data). what() is one message for the
// player naming the path and the reason.
class StoreOpenError : public std::runtime_error {
  public:
    StoreOpenError(std::filesystem::path path, std::string reason);
    const std::filesystem::path& Path() const { return path; }
    const std::string& Reason() const { return reason; }

  private:
    std::filesystem::path path;
    std::string reason;
};

struct SqliteBackendOptions {
    std::string fileName = "save.db";
    // The writer checkpoints once the WAL holds this many pages (4 KiB each).
    int checkpointPages = 1000;
    // After a failed commit the writer waits this long before trying again on its own (doubling
    // up to the maximum); Flush tries at once.
    std::chrono::milliseconds firstRetryDelay{100};
    std::chrono::milliseconds maxRetryDelay{5000};
};

class SqliteBackend final : public StoreBackend {
  public:
    // Opens (creating) <dataDir>/<fileName>. A damaged, foreign or unusable file (bad header,
    // a table not of our making) is moved aside with its log and a fresh save begins; an
    // unwritable directory or file, a path too long or a newer save throws StoreOpenError.
    static std::unique_ptr<SqliteBackend> Open(const std::filesystem::path& dataDir,
                                               SqliteBackendOptions options = {});
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    std::unordered_map<std::string, StoreValue> Load() override;
    void Submit(StoreBatch batch) override;
    void Flush() override;

    const std::filesystem::path& File() const { return file; }

    struct Stats {
        uint64_t batchesCommitted = 0;
        uint64_t transactions = 0;   // successful commits
        uint64_t failedCommits = 0;  // attempts rolled back
        uint64_t checkpoints = 0;
    };
    Stats GetStats() const;
    // True while the last commit attempt failed (changes wait in memory for a retry).
    bool Failing() const override { return failing.load(); }
    SaveState State() const override;

    // Tests: caps the database at this many pages (SQLite's max_page_count), so a commit that
    // needs more fails with a real SQLITE_FULL. Takes effect before the writer's next attempt.
    void SetPageLimitForTesting(int64_t pages);

  private:
    struct Statements;
    SqliteBackend(std::filesystem::path file, SqliteBackendOptions options);
    void OpenDatabase();
    // Opens and checks the file; returns why it is damaged, or nothing when it is fine.
    std::optional<std::string> TryOpenDatabase();
    // Reads the table into `loaded`; returns why the file is damaged, if it is.
    std::optional<std::string> ReadValues();
    // Prepares the writer's statements; returns why the table cannot take them, if it cannot.
    std::optional<std::string> PrepareStatements();
    void MoveAside(const std::string& why);
    void WriterLoop();
    bool Commit(const PendingChanges& changes, std::string& error);
    void Checkpoint(bool truncate);
    void CloseDatabase();

    std::filesystem::path file;
    SqliteBackendOptions options;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    std::unordered_map<std::string, StoreValue> loaded;

    // Shared between the frame and the writer, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;       // the writer waits on it
    std::condition_variable attempted;  // Flush waits on it
    std::deque<StoreBatch> queue;
    uint64_t submitted = 0;      // batches handed over so far
    uint64_t resolved = 0;       // of those, committed or failed in an attempt
    uint64_t flushRequests = 0;  // Flush calls so far
    uint64_t flushesServed = 0;  // Flush calls the writer has answered with an attempt
    std::optional<int64_t> pageLimitRequest;
    bool stopping = false;
    bool writerDone = false;
    size_t unsaved = 0;       // changes of the last failed attempt
    std::string lastProblem;  // why it failed

    // The writer's own.
    PendingChanges failed;  // what failed to commit, waiting for the retry
    int walPages = 0;       // WAL size after the last commit, from the wal hook
    bool uncheckpointed = false;
    bool checkpointFailing = false;

    std::atomic<bool> failing{false};
    std::atomic<uint64_t> batchesCommitted{0}, transactions{0}, failedCommits{0}, checkpoints{0};
    std::thread writer;

    static int OnWalCommit(void* self, sqlite3*, const char*, int pages);
};

}  // namespace klonky
