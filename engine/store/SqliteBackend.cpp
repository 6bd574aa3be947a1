#include "engine/store/SqliteBackend.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace klonky {
namespace {

// Marks the file as ours ("KLNK"); a SQLite file of something else is treated like a damaged one.
constexpr int kApplicationId = 0x4B4C4E4B;
constexpr int kSchemaVersion = 1;

// Type column values; floats are kept as their 32 bits in an INTEGER, so every float (negative
// zero, NaN payloads, denormals) comes back bit for bit: SQLite would turn NaN into NULL and may
// store an integral REAL as an integer, which loses -0.0.
enum ValueType : int { kInt = 0, kFloat = 1, kText = 2 };

// While the save is opened and checked, a failure is the file's fault (a damaged header, a
// table not of our making, ...) unless it is one of the place's: moving the file aside cannot
// cure a full disk, a missing permission or a lock held by another process.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return rc != SQLITE_OK;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty() || text == "not an error") text = sqlite3_errstr(rc);
    int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys != 0) text += fmt::format(" ({})", std::strerror(sys));
    return text;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

StoreOpenError::StoreOpenError(std::filesystem::path pathIn, std::string reasonIn)
    : std::runtime_error(fmt::format("Cannot open the save at {}: {}", pathIn.string(), reasonIn)),
      path(std::move(pathIn)),
      reason(std::move(reasonIn)) {}

// Prepared once, used by the writer for every commit.
struct SqliteBackend::Statements {
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        for (sqlite3_stmt* s : {begin, commit, rollback, upsert, remove, removeAll}) {
            sqlite3_finalize(s);
        }
    }
};

namespace {

// Runs a statement to the end; on failure fills `error` with SQLite's message.
int Step(sqlite3* db, sqlite3_stmt* stmt, std::string& error) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) error = Describe(db, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs `sql` and collects the first column of every row.
int Query(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        error = Describe(db, rc);
        return rc;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) error = Describe(db, rc);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        error = message ? message : sqlite3_errstr(rc);
        int sys = sqlite3_system_errno(db);
        if (sys != 0) error += fmt::format(" ({})", std::strerror(sys));
    }
    sqlite3_free(message);
    return rc;
}

}  // namespace

SqliteBackend::SqliteBackend(std::filesystem::path fileIn, SqliteBackendOptions optionsIn)
    : file(std::move(fileIn)), options(std::move(optionsIn)) {}

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const std::filesystem::path& dataDir,
                                                   SqliteBackendOptions options) {
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
        throw StoreOpenError(dataDir, "the data directory is not a directory");
    }
    std::filesystem::path file = dataDir / options.fileName;
    // SQLite turns the path into an absolute one and refuses it past its limit with a bare
    // "unable to open database file".
    std::string absolute = std::filesystem::absolute(file, ec).string();
    if (sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs && static_cast<int>(absolute.size()) >= vfs->mxPathname) {
        throw StoreOpenError(file, fmt::format("the path is too long ({} characters; SQLite takes "
                                               "at most {})",
                                               absolute.size(), vfs->mxPathname - 1));
    }
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw StoreOpenError(dataDir, "cannot create the data directory: " + ec.message());
    }
    if (std::filesystem::is_directory(file, ec)) {
        throw StoreOpenError(file, "the save file is a directory");
    }
    // SQLite needs to create its log and shared-memory files beside the save.
    if (access(dataDir.c_str(), W_OK) != 0) {
        throw StoreOpenError(
            dataDir, fmt::format("the data directory is not writable: {}", std::strerror(errno)));
    }
    if (std::filesystem::exists(file, ec) && access(file.c_str(), W_OK) != 0) {
        throw StoreOpenError(
            file, fmt::format("the save file is not writable: {}", std::strerror(errno)));
    }
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(file, std::move(options)));
    backend->OpenDatabase();
    backend->writer = std::thread([raw = backend.get()] { raw->WriterLoop(); });
    return backend;
}

void SqliteBackend::OpenDatabase() {
    std::optional<std::string> damage = TryOpenDatabase();
    if (!damage) return;
    CloseDatabase();
    MoveAside(*damage);
    damage = TryOpenDatabase();
    if (damage) {
        CloseDatabase();
        throw StoreOpenError(file, "a fresh save file is damaged right after creation: " + *damage);
    }
}

std::optional<std::string> SqliteBackend::TryOpenDatabase() {
    loaded.clear();
    std::string error;
    // Unwritable places and other open failures throw; damage is returned for MoveAside.
    auto check = [&](int rc, const char* what) -> std::optional<std::string> {
        if (rc == SQLITE_OK) return std::nullopt;
        std::string text = fmt::format("{}: {}", what, error.empty() ? Describe(db, rc) : error);
        if (IsDamage(rc)) return text;
        CloseDatabase();
        throw StoreOpenError(file, text);
    };

    int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = Describe(db, rc);
        CloseDatabase();
        if (IsDamage(rc)) return text;
        throw StoreOpenError(file, text);
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed the checks, closing must not checkpoint and delete its log:
    // a damaged save is moved aside with its log as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        CloseDatabase();
        throw StoreOpenError(file, "the save file is read-only");
    }
    sqlite3_busy_timeout(db, 2000);

    // Everything is read before anything is written, so a damaged or foreign file is moved
    // aside exactly as it was found.
    std::vector<std::string> rows;
    if (auto bad = check(Query(db, "PRAGMA quick_check", rows, error), "quick check")) return bad;
    if (rows.size() != 1 || rows[0] != "ok") {
        return "quick check: " + (rows.empty() ? std::string("no answer") : rows[0]);
    }
    rows.clear();
    if (auto bad = check(Query(db, "PRAGMA application_id", rows, error), "application id")) {
        return bad;
    }
    int appId = rows.empty() ? 0 : std::atoi(rows[0].c_str());
    if (appId != 0 && appId != kApplicationId) {
        return fmt::format("it is a SQLite file of another program (application id {})", appId);
    }

    // A view named kv counts as the table here, so that it fails the checks below as damage.
    rows.clear();
    if (auto bad = check(Query(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')",
                               rows, error),
                         "reading the schema")) {
        return bad;
    }
    bool hasTable = std::find(rows.begin(), rows.end(), "kv") != rows.end();
    if (appId == 0 && rows.size() > (hasTable ? 1u : 0u)) {
        return "it is a SQLite file of another program (unknown tables)";
    }

    // A newer game's save stays exactly where it is: that game can still read it.
    rows.clear();
    if (auto bad = check(Query(db, "PRAGMA user_version", rows, error), "schema version")) {
        return bad;
    }
    int version = rows.empty() ? 0 : std::atoi(rows[0].c_str());
    if (version > kSchemaVersion) {
        CloseDatabase();
        throw StoreOpenError(file, fmt::format("the save is of version {}, newer than this game "
                                               "understands (version {}); it was left untouched",
                                               version, kSchemaVersion));
    }

    // The statements are tried before anything is written, so a table they cannot work on is
    // moved aside as it was found.
    if (hasTable) {
        if (auto bad = ReadValues()) return bad;
        if (auto bad = PrepareStatements()) return bad;
    }

    // WAL: a commit appends to the log and becomes visible atomically through the log's
    // checksummed commit frame; a process killed mid-commit leaves an incomplete tail that the
    // next open ignores, so the file always holds the state after some whole committed frame.
    rows.clear();
    if (auto bad = check(Query(db, "PRAGMA journal_mode=WAL", rows, error), "journal mode")) {
        return bad;
    }
    if (rows.empty() || rows[0] != "wal") {
        CloseDatabase();
        throw StoreOpenError(file, "cannot switch the save file to WAL mode (got '" +
                                       (rows.empty() ? std::string() : rows[0]) + "')");
    }
    // synchronous=NORMAL: in WAL mode this syncs the log before each checkpoint and the database
    // after it, but not at every commit. Commits stay atomic and the file consistent whatever
    // happens (a killed process loses nothing that was committed, since the OS has the pages);
    // only a power cut can lose the last commits since the previous sync, which is acceptable
    // for "a crash loses at most the last few frames". FULL would put an fsync into every
    // frame's commit for no gain in consistency. Flush (Save, pause, quit) checkpoints, which
    // syncs, so what was saved explicitly survives a power cut as well.
    if (auto bad =
            check(Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=4194304;", error),
                  "settings")) {
        return bad;
    }
    // The writer checkpoints on its own schedule; our hook replaces the automatic one.
    sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_wal_hook(db, &SqliteBackend::OnWalCommit, this);

    std::string create = fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value) WITHOUT ROWID;"
        "PRAGMA application_id={};"
        "PRAGMA user_version={};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    rc = Exec(db, hasTable ? "BEGIN IMMEDIATE; COMMIT;" : create.c_str(), error);
    if (rc != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (auto bad = check(rc, "creating the table")) return bad;
    }

    if (!hasTable) {
        if (auto bad = PrepareStatements()) return bad;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

std::optional<std::string> SqliteBackend::PrepareStatements() {
    statements = std::make_unique<Statements>();
    std::optional<std::string> damage;
    auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
        if (damage) return;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc == SQLITE_OK) return;
        std::string text = "cannot prepare the save statements: " + Describe(db, rc);
        if (IsDamage(rc)) {
            damage = text;
            return;
        }
        CloseDatabase();
        throw StoreOpenError(file, text);
    };
    prepare("BEGIN IMMEDIATE", &statements->begin);
    prepare("COMMIT", &statements->commit);
    prepare("ROLLBACK", &statements->rollback);
    // ON CONFLICT(key) needs key to be the primary key: a table without one fails here.
    prepare(
        "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET "
        "type = excluded.type, value = excluded.value",
        &statements->upsert);
    prepare("DELETE FROM kv WHERE key = ?1", &statements->remove);
    prepare("DELETE FROM kv", &statements->removeAll);
    return damage;
}

std::optional<std::string> SqliteBackend::ReadValues() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = Describe(db, rc);
        // The table is there but not ours (another program's file with a table named kv).
        if (IsDamage(rc)) return "unexpected table layout: " + text;
        CloseDatabase();
        throw StoreOpenError(file, "reading the values: " + text);
    }
    size_t skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select, 0);
        std::string key = keyText
                              ? std::string(reinterpret_cast<const char*>(keyText),
                                            static_cast<size_t>(sqlite3_column_bytes(select, 0)))
                              : std::string();
        int type = sqlite3_column_int(select, 1);
        int storage = sqlite3_column_type(select, 2);
        if (type == kInt && storage == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(select, 2);
            if (v >= INT32_MIN && v <= INT32_MAX) {
                loaded.emplace(std::move(key), static_cast<int32_t>(v));
                continue;
            }
        } else if (type == kFloat && storage == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(select, 2);
            if (v >= 0 && v <= UINT32_MAX) {
                loaded.emplace(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(v)));
                continue;
            }
        } else if (type == kText && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            const void* data = storage == SQLITE_TEXT
                                   ? static_cast<const void*>(sqlite3_column_text(select, 2))
                                   : sqlite3_column_blob(select, 2);
            size_t size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            loaded.emplace(std::move(key),
                           std::string(data ? static_cast<const char*>(data) : "", size));
            continue;
        }
        ++skipped;
    }
    std::string readError = rc == SQLITE_DONE ? std::string() : Describe(db, rc);
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        if (IsDamage(rc)) return "reading the values: " + readError;
        CloseDatabase();
        throw StoreOpenError(file, "reading the values: " + readError);
    }
    if (skipped > 0) {
        Log::Warning(
            fmt::format("The save file {} held {} value(s) of an unknown form; they were "
                        "ignored.",
                        file.string(), skipped));
    }
    return std::nullopt;
}

void SqliteBackend::MoveAside(const std::string& whyIn) {
    // SQLite's check reports come over several lines; the player gets one.
    std::string why = whyIn;
    std::replace(why.begin(), why.end(), '\n', ' ');
    std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
        target = fmt::format("{}-{}", base, n);
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        throw StoreOpenError(file, fmt::format("the save file is damaged ({}) and cannot be moved "
                                               "aside to {}: {}",
                                               why, target, ec.message()));
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, target + suffix, ec);
        if (ec) {
            throw StoreOpenError(side, fmt::format("cannot move it aside to {}{}: {}", target,
                                                   suffix, ec.message()));
        }
    }
    Log::Error(
        fmt::format("The save file {} is damaged ({}); it was moved to {} and a fresh save "
                    "was started.",
                    file.string(), why, target));
}

void SqliteBackend::CloseDatabase() {
    statements.reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

int SqliteBackend::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteBackend*>(self)->walPages = pages;
    return SQLITE_OK;
}

SqliteBackend::~SqliteBackend() {
    if (writer.joinable()) {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        writer.join();
    } else {
        CloseDatabase();
    }
}

std::unordered_map<std::string, StoreValue> SqliteBackend::Load() {
    return std::move(loaded);
}

void SqliteBackend::Submit(StoreBatch batch) {
    if (batch.Empty()) return;
    {
        std::lock_guard lock(mutex);
        if (writerDone) return;  // the writer stopped on an error it has logged
        queue.push_back(std::move(batch));
        ++submitted;
    }
    wake.notify_one();
}

void SqliteBackend::Flush() {
    std::unique_lock lock(mutex);
    if (writerDone) return;
    uint64_t ticket = ++flushRequests;
    uint64_t target = submitted;
    wake.notify_one();
    attempted.wait(lock,
                   [&] { return writerDone || (resolved >= target && flushesServed >= ticket); });
}

void SqliteBackend::SetPageLimitForTesting(int64_t pages) {
    {
        std::lock_guard lock(mutex);
        pageLimitRequest = pages;
    }
    wake.notify_one();
}

SaveState SqliteBackend::State() const {
    std::lock_guard lock(mutex);
    return {failing.load(), unsaved, lastProblem};
}

SqliteBackend::Stats SqliteBackend::GetStats() const {
    return {batchesCommitted.load(), transactions.load(), failedCommits.load(), checkpoints.load()};
}

bool SqliteBackend::Commit(const PendingChanges& changes, std::string& error) {
    auto fail = [&](int rc) {
        if (error.empty()) error = Describe(db, rc);
        if (!sqlite3_get_autocommit(db)) {
            std::string ignored;
            Step(db, statements->rollback, ignored);
        }
        return false;
    };
    int rc = Step(db, statements->begin, error);
    if (rc != SQLITE_OK) return fail(rc);
    if (changes.DeleteAll()) {
        rc = Step(db, statements->removeAll, error);
        if (rc != SQLITE_OK) return fail(rc);
    }
    for (const auto& [key, value] : changes.Changes()) {
        sqlite3_stmt* stmt = value ? statements->upsert : statements->remove;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int32_t* i = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, kText);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = Step(db, stmt, error);
        if (rc != SQLITE_OK) return fail(rc);
    }
    rc = Step(db, statements->commit, error);
    if (rc != SQLITE_OK) return fail(rc);
    return true;
}

void SqliteBackend::Checkpoint(bool truncate) {
    int logPages = 0;
    int copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(
        db, "main", truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE, &logPages,
        &copied);
    if (rc == SQLITE_OK) {
        ++checkpoints;
        checkpointFailing = false;
        uncheckpointed = copied < logPages;
        if (!uncheckpointed) walPages = 0;
        return;
    }
    // A reader holding the log (SQLITE_BUSY) is not a problem: the next checkpoint catches up.
    if ((rc & 0xff) != SQLITE_BUSY && !checkpointFailing) {
        checkpointFailing = true;
        Log::Warning(fmt::format("Checkpointing the save file {} failed: {}", file.string(),
                                 Describe(db, rc)));
    }
}

void SqliteBackend::WriterLoop() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextRetry{};
    std::chrono::milliseconds retryDelay = options.firstRetryDelay;
    std::unique_lock lock(mutex);
    try {
        for (;;) {
            auto ready = [&] {
                if (stopping || flushRequests > flushesServed || pageLimitRequest) return true;
                if (!failing.load()) return !queue.empty();
                return Clock::now() >= nextRetry;
            };
            if (failing.load()) {
                wake.wait_until(lock, nextRetry, ready);
            } else {
                wake.wait(lock, ready);
            }
            bool stop = stopping;
            bool flushAsked = flushRequests > flushesServed;
            uint64_t flushTicket = flushRequests;
            uint64_t taken = submitted;
            std::deque<StoreBatch> batches;
            batches.swap(queue);
            std::optional<int64_t> pageLimit = std::exchange(pageLimitRequest, std::nullopt);
            lock.unlock();

            if (pageLimit) {
                std::string ignored;
                Exec(db, fmt::format("PRAGMA max_page_count={}", *pageLimit).c_str(), ignored);
            }
            PendingChanges work = std::move(failed);
            failed.Clear();
            for (StoreBatch& batch : batches) work.Add(std::move(batch));
            batches.clear();

            bool ok = true;
            std::string error;
            if (!work.Empty()) {
                ok = Commit(work, error);
                if (ok) {
                    ++transactions;
                    batchesCommitted += work.Batches();
                    uncheckpointed = true;
                    retryDelay = options.firstRetryDelay;
                    if (failing.exchange(false)) {
                        Log::Info(fmt::format("Saving works again ({}).", file.string()));
                    }
                } else {
                    ++failedCommits;
                    if (!failing.exchange(true)) {
                        Log::Error(fmt::format(
                            "Saving to {} failed: {}. The game keeps running on its memory copy "
                            "and tries again.",
                            file.string(), error));
                    }
                    failed = std::move(work);
                    nextRetry = Clock::now() + retryDelay;
                    retryDelay = std::min(retryDelay * 2, options.maxRetryDelay);
                }
            }
            if (ok) {
                if (walPages >= options.checkpointPages) {
                    Checkpoint(false);
                } else if (flushAsked && uncheckpointed) {
                    Checkpoint(false);  // syncs the log: a Save survives a power cut too
                }
            }

            lock.lock();
            unsaved = failed.Count();
            if (!ok) lastProblem = fmt::format("saving to {} failed: {}", file.string(), error);
            resolved = taken;
            flushesServed = flushTicket;
            attempted.notify_all();
            if (stop) break;
        }
        lock.unlock();
        if (failing.load()) {
            Log::Error(fmt::format("{} change(s) could not be saved to {} before closing.",
                                   failed.Count(), file.string()));
        } else {
            Checkpoint(true);  // leave a clean file with an empty log
        }
    } catch (const std::exception& e) {
        if (lock.owns_lock()) lock.unlock();
        Log::Error(fmt::format("The save writer for {} stopped: {}", file.string(), e.what()));
    }
    CloseDatabase();
    lock.lock();
    writerDone = true;
    attempted.notify_all();
}

}  // namespace klonky
