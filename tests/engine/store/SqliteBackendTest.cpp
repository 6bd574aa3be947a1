// The SQLite backend on real files: round trips through a reopen, damaged files, unwritable
// places, a full disk and the writer's checkpoints.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"
#include "tests/engine/store/TempDir.h"

namespace klonky {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// The store owns the backend, so letting the returned pointer go closes the file too; tests use a
// scope for this before they look at the result.
std::unique_ptr<Store> OpenStore(const fs::path& dir, SqliteBackendOptions options = {}) {
    return std::make_unique<Store>(SqliteBackend::Open(dir, std::move(options)));
}

// A value's type and bits, so that floats compare bit for bit (NaN and -0.0 included).
std::string Fingerprint(const StoreValue& value) {
    // The first letter keeps equal-looking values of different types apart: int 5 gives "i5",
    // float 5.0 gives "f1084227584" and text "5" gives "s5".
    if (auto* i = std::get_if<int32_t>(&value)) return fmt::format("i{}", *i);
    if (auto* f = std::get_if<float>(&value)) {
        return fmt::format("f{}", std::bit_cast<uint32_t>(*f));
    }
    return "s" + std::get<std::string>(value);
}

std::map<std::string, std::string> Fingerprints(
    const std::unordered_map<std::string, StoreValue>& values) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : values) out[key] = Fingerprint(value);
    return out;
}

// Reads through a new backend that is closed again before the caller goes on. Callers first let
// the store that wrote the values go out of scope, so the result comes from the file and not from
// that store's memory.
std::map<std::string, std::string> LoadFresh(const fs::path& dir) {
    return Fingerprints(SqliteBackend::Open(dir)->Load());
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // This also matches the -wal and -shm files moved along with a save, so the result can
        // hold more than one path per damaged save.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            out.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorted, a moved save comes right before its own "-shm" and
    // "-wal" files, as the shorter name is a prefix of theirs.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The size is taken up front and file_size throws when the file is missing, so a lost file
    // ends the test with an error instead of reading as empty.
    std::string bytes(static_cast<size_t>(fs::file_size(file)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads the table with a connection of its own, as another process would.
std::map<std::string, std::string> ReadRaw(const fs::path& file) {
    sqlite3* db = nullptr;
    std::map<std::string, std::string> out;
    // No SQLITE_OPEN_CREATE, so a missing save is an error and is not quietly created. The checks
    // are EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr),
              SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Each row becomes "type:value" with the stored type number, so an int 12 reads "0:12" and
        // the text abc reads "2:abc".
        out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            fmt::format("{}:{}", sqlite3_column_int(stmt, 1),
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

float FloatFromBits(uint32_t bits) {
    return std::bit_cast<float>(bits);
}

TEST(SqliteBackend, CreatesTheDirectoryAndTheFile) {
    TempDir tmp;
    // Neither a nor b exists yet, so Open has to create both levels.
    fs::path dir = tmp / "a" / "b";
    auto backend = SqliteBackend::Open(dir);
    EXPECT_EQ(backend->File(), dir / "save.db");
    EXPECT_TRUE(fs::exists(dir / "save.db"));
    EXPECT_TRUE(backend->Load().empty());
}

TEST(SqliteBackend, EveryTypeRoundTripsExactlyThroughAReopen) {
    TempDir dir;
    // The explicit length keeps the NUL and the b behind it; built from the literal alone, the
    // string would end after "a".
    std::string withNul("a\0b", 3);
    std::string longText(100000, 'q');
    for (size_t i = 0; i < longText.size(); i += 7) longText[i] = static_cast<char>('a' + i % 26);
    const std::vector<std::pair<std::string, StoreValue>> values = {
        {"int.zero", int32_t{0}},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.neg", int32_t{-12345}},
        {"float.zero", 0.0f},
        {"float.negzero", -0.0f},
        {"float.third", 1.0f / 3.0f},
        {"float.min", FLT_MIN},
        {"float.denormal", FloatFromBits(0x00000001u)},
        {"float.max", FLT_MAX},
        {"float.lowest", -FLT_MAX},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.neginf", -std::numeric_limits<float>::infinity()},
        {"float.nan", FloatFromBits(0x7fc12345u)},
        {"float.negnan", FloatFromBits(0xffc00001u)},
        {"float.whole", 3.0f},
        {"text.empty", std::string()},
        {"text.plain", std::string("hello")},
        {"text.utf8", std::string("\xc3\xbcn\xc3\xaf\x63\xc3\xb8\x64\xc3\xa9 \xf0\x9f\x8e\xae")},
        {"text.nul", withNul},
        {"text.long", longText},
        {"text.number", std::string("42")},
        {"", std::string("the empty key")},
        {"key with spaces and \xc3\xa9", int32_t{7}},
    };
    std::map<std::string, std::string> expected;
    {
        // The scope closes this store before LoadFresh opens the same file.
        auto store = OpenStore(dir.Path());
        for (const auto& [key, value] : values) {
            // A value holds exactly one of the three types, so one setter runs per entry.
            if (auto* i = std::get_if<int32_t>(&value)) store->SetInt(key, *i);
            if (auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            if (auto* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
            expected[key] = Fingerprint(value);
        }
        store->Save();
    }
    // Comparing whole maps also catches keys that should not be there.
    EXPECT_EQ(LoadFresh(dir.Path()), expected);

    auto store = OpenStore(dir.Path());
    EXPECT_EQ(store->GetInt("int.min"), std::numeric_limits<int32_t>::min());
    // -0.0f == 0.0f is true, so the sign can be seen in the bits alone: 0x80000000 is the sign bit
    // with all else zero. The default of 1.0f would show if the key were missing.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("float.negzero", 1.0f)), 0x80000000u);
    // A NaN is unequal even to itself, so it too is compared by bits, which also covers its
    // payload.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("float.nan")), 0x7fc12345u);
    EXPECT_EQ(store->GetString("text.nul"), withNul);
    EXPECT_EQ(store->GetString("text.long"), longText);
    // The type is kept apart: "text.number" is not an int, "float.whole" is not an int.
    EXPECT_EQ(store->GetInt("text.number", -1), -1);
    EXPECT_EQ(store->GetInt("float.whole", -1), -1);
    EXPECT_EQ(store->GetFloat("int.max", 0.5f), 0.5f);
}

TEST(SqliteBackend, AKeyThatChangesTypeKeepsItsLastType) {
    TempDir dir;
    {
        auto store = OpenStore(dir.Path());
        // "k" changes type across three frames, each of which hands over its own batch, while "j"
        // below changes type within one frame. Both ways have to replace the stored type along
        // with the value.
        store->SetInt("k", 5);
        store->EndFrame();
        store->SetString("k", "five");
        store->EndFrame();
        store->SetFloat("k", 5.5f);
        store->EndFrame();
        store->SetInt("j", 1);
        store->SetString("j", "one");
        store->Save();
    }
    auto store = OpenStore(dir.Path());
    EXPECT_EQ(store->GetFloat("k"), 5.5f);
    // The int from the first frame must not linger beside the float, so the getter falls back to
    // -1.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("j"), "one");
}

TEST(SqliteBackend, DeletesAndDeleteAllKeepTheirOrderThroughAReopen) {
    TempDir dir;
    {
        auto store = OpenStore(dir.Path());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        store->EndFrame();
        store->DeleteKey("a");
        store->SetInt("d", 4);
        store->EndFrame();
        store->Save();
    }
    EXPECT_EQ(LoadFresh(dir.Path()),
              (std::map<std::string, std::string>{{"b", "i2"}, {"c", "i3"}, {"d", "i4"}}));
    {
        auto store = OpenStore(dir.Path());
        // Traced from {b, c, d}: this frame sets b, clears everything and sets e, leaving {e}. The
        // next adds f and deletes e, leaving {f}. The third clears that, and the last sets g, so
        // {g} remains. Clearing at the wrong point would bring back an old key or lose g.
        store->SetInt("b", 20);
        store->DeleteAll();
        store->SetInt("e", 5);
        store->EndFrame();
        store->SetInt("f", 6);
        store->DeleteKey("e");
        store->EndFrame();
        store->DeleteAll();
        store->EndFrame();
        store->SetInt("g", 7);
        store->EndFrame();
        // No Save: closing the store saves.
    }
    EXPECT_EQ(LoadFresh(dir.Path()), (std::map<std::string, std::string>{{"g", "i7"}}));
}

TEST(SqliteBackend, ManyQueuedBatchesCommitInOrderAndMayShareATransaction) {
    TempDir dir;
    std::mt19937 rng(99);
    // Built alongside the batches with the same operations in the same order, so it holds what the
    // file must contain in the end.
    std::map<std::string, std::string> expected;
    constexpr int kBatches = 500;
    {
        auto backend = SqliteBackend::Open(dir.Path());
        for (int b = 0; b < kBatches; ++b) {
            StoreBatch batch;
            batch.deleteAllFirst = rng() % 50 == 0;
            if (batch.deleteAllFirst) expected.clear();
            // With 20 changes over 64 keys a key often appears twice in one batch, and the later
            // change has to win.
            for (int c = 0; c < 20; ++c) {
                std::string key = fmt::format("k{}", rng() % 64);
                if (rng() % 5 == 0) {
                    batch.changes.push_back({key, std::nullopt});
                    expected.erase(key);
                } else {
                    int32_t value = static_cast<int32_t>(rng());
                    batch.changes.push_back({key, value});
                    expected[key] = Fingerprint(value);
                }
            }
            backend->Submit(std::move(batch));
        }
        // The statistics below are read after this, when the queue has been written out.
        backend->Flush();
        SqliteBackend::Stats stats = backend->GetStats();
        // Batches are counted one by one even when they share a transaction. How many share one
        // depends on timing, so the transaction count is just bounded: at least 1, at most 500.
        EXPECT_EQ(stats.batchesCommitted, static_cast<uint64_t>(kBatches));
        EXPECT_GE(stats.transactions, 1u);
        EXPECT_LE(stats.transactions, static_cast<uint64_t>(kBatches));
        EXPECT_EQ(stats.failedCommits, 0u);
    }
    EXPECT_EQ(LoadFresh(dir.Path()), expected);
}

TEST(SqliteBackend, FlushMeansAnotherConnectionSeesTheValues) {
    TempDir dir;
    auto store = OpenStore(dir.Path());
    store->SetInt("seen", 12);
    store->SetString("text", "abc");
    store->Save();
    // The store is still open here, so the values must come from a finished commit and not from
    // the save done on closing.
    auto raw = ReadRaw(dir / "save.db");
    EXPECT_EQ(raw["seen"], "0:12");
    EXPECT_EQ(raw["text"], "2:abc");
}

TEST(SqliteBackend, ClosingCommitsWhatWasSubmittedWithoutFlush) {
    TempDir dir;
    {
        auto backend = SqliteBackend::Open(dir.Path());
        StoreBatch batch;
        batch.changes.push_back({"late", int32_t{3}});
        // No Flush follows: the end of the scope destroys the backend, which has to write out its
        // queue first.
        backend->Submit(std::move(batch));
    }
    EXPECT_EQ(LoadFresh(dir.Path()), (std::map<std::string, std::string>{{"late", "i3"}}));
    // Either outcome is fine: the log file is gone, or it is there with no bytes in it.
    EXPECT_FALSE(fs::exists(dir / "save.db-wal") && fs::file_size(dir / "save.db-wal") > 0)
        << "a clean close leaves an empty log";
}

TEST(SqliteBackend, TheWriterCheckpointsAndKeepsTheLogSmall) {
    TempDir dir;
    SqliteBackendOptions options;
    // A low threshold, so that checkpoints come up many times within the 400 frames.
    options.checkpointPages = 20;
    auto backendOwned = SqliteBackend::Open(dir.Path(), options);
    // Store takes over the unique_ptr, so the plain pointer is kept for GetStats; it is valid as
    // long as the store lives.
    SqliteBackend* backend = backendOwned.get();
    Store store(std::move(backendOwned));
    std::string filler(100, 'x');
    uintmax_t largestLog = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (int k = 0; k < 100; ++k) {
            // Each frame rewrites 100 values of over 100 bytes, at least 10 kB. Over 400 frames
            // that is more than 4 MB, so if most frames commit separately, a log that was never
            // checkpointed would pass the 1 MiB bound below.
            store.SetString(fmt::format("key{}", k), fmt::format("{}{}", filler, frame));
        }
        store.EndFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // let most frames commit
        if (frame % 20 == 0) {
            std::error_code ec;
            largestLog = std::max(largestLog, fs::file_size(dir / "save.db-wal", ec));
        }
    }
    store.Save();
    SqliteBackend::Stats stats = backend->GetStats();
    EXPECT_GT(stats.checkpoints, 1u);
    EXPECT_LT(largestLog, 1u << 20) << "the log is checkpointed before it grows large";
    // Frames count from 0, so the last value written ends in 399.
    EXPECT_EQ(store.GetString("key7"), fmt::format("{}399", filler));
}

// --- A damaged file is moved aside, never deleted. ---

void ExpectMovedAsideAndFresh(const fs::path& dir, const LogCapture& log,
                              const std::string& originalBytes) {
    // The damaged save may have moved together with its log and shared-memory file; the loop picks
    // the one path with neither suffix. A failing ASSERT in here leaves this helper and not the
    // test that called it.
    std::vector<fs::path> moved = MovedAside(dir);
    ASSERT_FALSE(moved.empty());
    fs::path aside;
    for (const fs::path& path : moved) {
        std::string name = path.filename().string();
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) {
            aside = path;
        }
    }
    ASSERT_FALSE(aside.empty());
    // EXPECT_TRUE on the comparison, unlike EXPECT_EQ, does not print both files' raw bytes when
    // it fails.
    EXPECT_TRUE(ReadFile(aside) == originalBytes) << "the damaged file is kept as it was";
    EXPECT_TRUE(aside.filename().string().starts_with("save.db.corrupt-"));
    bool named = false;
    // One error line has to hold both paths, so the capture must have been created before the
    // store was opened.
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error &&
            line.text.find((dir / "save.db").string()) != std::string::npos &&
            line.text.find(aside.string()) != std::string::npos) {
            named = true;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line: " << line.text;
        }
    }
    EXPECT_TRUE(named) << "an error names the save file and where it went";
}

TEST(SqliteBackend, AFileOfGarbageIsMovedAsideAndAFreshSaveStarts) {
    TempDir dir;
    std::string garbage;
    // A fixed seed, so the 8192 bytes are the same on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>(rng()));
    WriteFile(dir / "save.db", garbage);
    LogCapture log;
    {
        auto store = OpenStore(dir.Path());
        EXPECT_EQ(store->Size(), 0u);
        store->SetInt("fresh", 1);
        store->Save();
    }
    ExpectMovedAsideAndFresh(dir.Path(), log, garbage);
    EXPECT_EQ(LoadFresh(dir.Path()), (std::map<std::string, std::string>{{"fresh", "i1"}}));
    // LoadFresh has just opened the new save again; a second moved file here would mean the fresh
    // save was itself taken for damaged.
    EXPECT_EQ(MovedAside(dir.Path()).size(), 1u) << "the fresh save opens without complaint";
}

TEST(SqliteBackend, AShortTextFileIsMovedAside) {
    TempDir dir;
    WriteFile(dir / "save.db", "this is not a database\n");
    LogCapture log;
    auto store = OpenStore(dir.Path());
    EXPECT_EQ(store->Size(), 0u);
    // Checked with the new store still open: the move is done, and logged, by the time Open
    // returns.
    ExpectMovedAsideAndFresh(dir.Path(), log, "this is not a database\n");
}

TEST(SqliteBackend, ATruncatedDatabaseIsMovedAside) {
    TempDir dir;
    {
        auto store = OpenStore(dir.Path());
        // 3000 values of 100 bytes make at least 300,000 bytes, well above the size asserted
        // below, so the cut removes many pages.
        for (int i = 0; i < 3000; ++i) {
            store->SetString(fmt::format("key{}", i), std::string(100, 'a' + i % 26));
        }
        store->Save();
    }
    // Pages still in the log could stand in for those cut from the file, so the log must be empty
    // before the file is damaged.
    ASSERT_FALSE(fs::exists(dir / "save.db-wal") && fs::file_size(dir / "save.db-wal") > 0);
    uintmax_t size = fs::file_size(dir / "save.db");
    ASSERT_GT(size, 100000u);
    // Half the size, rounded down to a multiple of 4096. A file of 99 pages has 405,504 bytes;
    // half is 202,752, which rounds down to 200,704, or 49 pages. The cut file thus ends on a page
    // boundary, and what gives it away is that pages are missing.
    fs::resize_file(dir / "save.db", (size / 2) & ~uintmax_t{4095});
    // Read after the cut, since the file moved aside must equal the damaged one and not the good
    // one before it.
    std::string truncated = ReadFile(dir / "save.db");
    LogCapture log;
    auto store = OpenStore(dir.Path());
    EXPECT_EQ(store->Size(), 0u);
    ExpectMovedAsideAndFresh(dir.Path(), log, truncated);
}

TEST(SqliteBackend, AGarbageLogIsMovedAsideWithItsFile) {
    TempDir dir;
    WriteFile(dir / "save.db", std::string(4096, '\x5a'));
    WriteFile(dir / "save.db-wal", std::string(4096, '\x33'));
    LogCapture log;
    auto store = OpenStore(dir.Path());
    // The save and its log are filled with different bytes, so a mix-up of the two would show.
    ExpectMovedAsideAndFresh(dir.Path(), log, std::string(4096, '\x5a'));
    bool walKept = false;
    for (const fs::path& path : MovedAside(dir.Path())) {
        // Finding a moved log is not enough: it must still hold its original bytes, not an emptied
        // or rewritten log.
        if (path.string().ends_with("-wal")) walKept = ReadFile(path) == std::string(4096, '\x33');
    }
    EXPECT_TRUE(walKept);
}

TEST(SqliteBackend, ASqliteFileOfAnotherProgramIsMovedAside) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &db), SQLITE_OK);
    // A sound SQLite file with a table of the expected name but other columns, so neither opening
    // it nor looking for the table's name is enough to tell it from a save.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Read once the connection is closed, so that everything it wrote is in the file.
    std::string original = ReadFile(dir / "save.db");
    LogCapture log;
    auto store = OpenStore(dir.Path());
    EXPECT_EQ(store->Size(), 0u);
    ExpectMovedAsideAndFresh(dir.Path(), log, original);
}

TEST(SqliteBackend, ASecondDamageTheSameSecondGetsItsOwnName) {
    TempDir dir;
    WriteFile(dir / "save.db", "garbage one, long enough to be more than a header..........");
    { auto backend = SqliteBackend::Open(dir.Path()); }
    // Overwrites the fresh save the first open left behind; that backend is closed by now, so
    // nothing else holds the file.
    WriteFile(dir / "save.db", "garbage two, long enough to be more than a header..........");
    { auto backend = SqliteBackend::Open(dir.Path()); }
    std::vector<fs::path> moved = MovedAside(dir.Path());
    // Counts different contents, not names: had the second move replaced the first, one text would
    // be left and the size would be 1.
    std::set<std::string> contents;
    for (const fs::path& path : moved) {
        if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm")) {
            contents.insert(ReadFile(path));
        }
    }
    EXPECT_EQ(contents.size(), 2u) << "neither damaged file was overwritten";
}

// --- An unwritable place stops the game with one clear message. ---

void ExpectOpenError(const fs::path& dir, const std::string& pathInMessage) {
    // Passes when Open throws StoreOpenError with a one-line message naming the given path and a
    // reason that is not empty. If Open returns, ADD_FAILURE records that; another exception type
    // is not caught here and fails the test by itself.
    try {
        auto backend = SqliteBackend::Open(dir);
        ADD_FAILURE() << "opening " << dir << " should fail";
    } catch (const StoreOpenError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(pathInMessage), std::string::npos) << what;
        EXPECT_FALSE(e.Reason().empty());
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
}

TEST(SqliteBackend, ADataDirectoryUnderAFileCannotBeCreated) {
    TempDir tmp;
    // A regular file sits where a parent directory is needed, so creating "data" beneath it has to
    // fail.
    WriteFile(tmp / "file", "x");
    ExpectOpenError(tmp / "file" / "data", (tmp / "file" / "data").string());
}

TEST(SqliteBackend, ADataDirectoryThatIsAFileIsAnError) {
    TempDir tmp;
    WriteFile(tmp / "data", "x");
    ExpectOpenError(tmp / "data", (tmp / "data").string());
}

TEST(SqliteBackend, ASaveFileThatIsADirectoryIsAnError) {
    TempDir tmp;
    // A directory has the save's name. This must be reported as an error, not treated as a damaged
    // save.
    fs::create_directories(tmp / "save.db");
    ExpectOpenError(tmp.Path(), (tmp / "save.db").string());
}

// Mounts a tmpfs (root only; skipped elsewhere) and unmounts it at the end.
class TmpfsMount {
  public:
    TmpfsMount(const fs::path& at, const std::string& options) : path(at) {
        fs::create_directories(at);
        // Without root the mount call is not even tried and mounted stays false, so tests must ask
        // Mounted() before relying on the small or read-only file system.
        mounted = geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TmpfsMount() {
        // MNT_DETACH takes the mount out of the tree even while a file on it is still open. Tests
        // declare the mount after their TempDir, so it is destroyed first and the directory is an
        // ordinary one again when TempDir goes.
        if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted; }
    bool RemountReadOnly(const std::string& options) {
        // Changes the existing mount in place, so files written while it was writable stay there.
        return mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options.c_str()) == 0;
    }

  private:
    fs::path path;
    bool mounted = false;
};

TEST(SqliteBackend, AReadOnlyDataDirectoryIsAnError) {
    TempDir tmp;
    fs::path dir = tmp / "ro";
    if (geteuid() != 0) {
        fs::create_directories(dir);
        // Read and execute let the owner list and enter the directory, but without the write bit
        // no file can be created in it.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        ExpectOpenError(dir, dir.string());
        fs::permissions(dir, fs::perms::owner_all);
        return;
    }
    // Root writes through permission bits: use a read-only file system instead.
    TmpfsMount mount(dir, "size=1m,mode=0755");
    if (!mount.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    ASSERT_TRUE(mount.RemountReadOnly("size=1m"));
    ExpectOpenError(dir, dir.string());
}

TEST(SqliteBackend, AReadOnlySaveFileIsAnError) {
    TempDir tmp;
    fs::path dir = tmp / "ro";
    TmpfsMount mount(dir, "size=1m,mode=0755");
    if (!mount.Mounted()) GTEST_SKIP() << "needs root to mount a read-only tmpfs";
    {
        // The save has to be written and closed before the remount: Linux refuses to make a file
        // system read-only while a file on it is open for writing.
        auto store = OpenStore(dir);
        store->SetInt("a", 1);
    }
    ASSERT_TRUE(mount.RemountReadOnly("size=1m"));
    ExpectOpenError(dir, dir.string());
}

TEST(SqliteBackend, AReadOnlySaveFileInAWritableDirectoryIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    TempDir dir;
    { auto backend = SqliteBackend::Open(dir.Path()); }
    // Replaces all permission bits with owner read. The directory stays writable, so the file
    // could be renamed, but a sound save that cannot be written must be reported and not moved
    // aside.
    fs::permissions(dir / "save.db", fs::perms::owner_read);
    ExpectOpenError(dir.Path(), (dir / "save.db").string());
}

// --- A full disk is reported once; the game goes on in memory and the commit is retried. ---

TEST(SqliteBackend, AFullDatabaseIsReportedOnceAndRecovers) {
    TempDir dir;
    SqliteBackendOptions options;
    // Short delays let the writer's own retries fall within the few dozen milliseconds this test
    // spends in its frame loop.
    options.firstRetryDelay = std::chrono::milliseconds(5);
    options.maxRetryDelay = std::chrono::milliseconds(20);
    // 60,000 bytes need about 15 pages of 4096, far more than free space within the capped file
    // could take.
    std::string big(60000, 'b');
    LogCapture log;
    {
        auto backendOwned = SqliteBackend::Open(dir.Path(), options);
        SqliteBackend* backend = backendOwned.get();
        Store store(std::move(backendOwned));
        store.SetInt("before", 1);
        store.Save();
        // Cap the file at its present size: the next commit that needs a page gets SQLITE_FULL.
        backend->SetPageLimitForTesting(1);
        store.SetString("big", big);
        store.Save();  // returns although the commit failed
        EXPECT_TRUE(backend->Failing());
        // 20 frames of 3 ms last at least 60 ms, several times the longest retry delay, so
        // repeated failures happen while the log is being counted.
        for (int frame = 0; frame < 20; ++frame) {
            store.SetInt("during", frame);
            store.EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        store.Save();
        EXPECT_TRUE(backend->Failing());
        // Two Saves have failed by now, so 2 holds even if the writer made no retry of its own in
        // between.
        EXPECT_GE(backend->GetStats().failedCommits, 2u) << "each Save tries again";
        EXPECT_EQ(log.Count("Saving to"), 1u) << "reported once, not every frame";
        EXPECT_TRUE(log.Contains("full"));
        EXPECT_EQ(store.GetString("big"), big) << "the game runs on its memory copy";
        EXPECT_EQ(store.GetInt("during"), 19);
        // A separate connection confirms that nothing of the failed commit reached the file.
        EXPECT_EQ(ReadRaw(dir / "save.db").count("big"), 0u);

        backend->SetPageLimitForTesting(1 << 30);
        // Nothing is set again: this Save has to write what piled up while commits failed, both
        // "big" and the last "during".
        store.Save();
        EXPECT_FALSE(backend->Failing());
        EXPECT_EQ(log.Count("Saving works again"), 1u);
        // Set after the recovery and never saved explicitly, so closing the store has to write it.
        store.SetInt("after", 3);
    }
    EXPECT_EQ(log.Count("Saving to"), 1u);
    auto loaded = LoadFresh(dir.Path());
    EXPECT_EQ(loaded["before"], "i1");
    EXPECT_EQ(loaded["big"], "s" + big);
    // "during" was overwritten in each of the 20 frames; the value of the last one, 19, is what
    // must arrive.
    EXPECT_EQ(loaded["during"], "i19");
    EXPECT_EQ(loaded["after"], "i3");
}

TEST(SqliteBackend, ARealFullDiskIsReportedOnceAndRecovers) {
    TempDir tmp;
    fs::path dir = tmp / "small";
    TmpfsMount mount(dir, "size=1m,mode=0755");
    if (!mount.Mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    SqliteBackendOptions options;
    options.firstRetryDelay = std::chrono::milliseconds(5);
    options.maxRetryDelay = std::chrono::milliseconds(20);
    // Less than the 1 MiB file system could hold when empty, so this save can succeed once the
    // filler is gone.
    std::string big(200000, 'z');
    LogCapture log;
    {
        auto backendOwned = SqliteBackend::Open(dir, options);
        SqliteBackend* backend = backendOwned.get();
        Store store(std::move(backendOwned));
        store.SetInt("before", 1);
        store.Save();
        // Fill the file system to the last block.
        {
            int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(fd, 0);
            std::string block(4096, 'f');
            // write returns -1 when no block is left, which ends the loop; the body is empty
            // because the call does all the work.
            while (::write(fd, block.data(), block.size()) > 0) {
            }
            // Checked before close, which may change errno.
            ASSERT_EQ(errno, ENOSPC);
            ::close(fd);
        }
        store.SetString("big", big);
        store.Save();
        EXPECT_TRUE(backend->Failing());
        for (int frame = 0; frame < 10; ++frame) {
            store.SetInt("during", frame);
            store.EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        // Another failed attempt on the full disk; the log must still hold a single report after
        // it.
        store.Save();
        EXPECT_EQ(log.Count("Saving to"), 1u);
        EXPECT_TRUE(log.Contains("full"));
        EXPECT_EQ(store.GetString("big"), big);

        // Frees the space while the store is open, so the Save below has to recover without a
        // reopen.
        fs::remove(dir / "filler");
        store.Save();
        EXPECT_FALSE(backend->Failing());
        EXPECT_EQ(log.Count("Saving works again"), 1u);
    }
    auto loaded = LoadFresh(dir);
    EXPECT_EQ(loaded["big"], "s" + big);
    EXPECT_EQ(loaded["during"], "i9");
}

}  // namespace
}  // namespace klonky

namespace klonky {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Changes a save behind the game's back, so the store must be closed first. When the last
// connection to a database with a write-ahead log closes, SQLite copies the log into the main
// file; a ReadFile afterwards therefore sees the change.
void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    // SQLite allocates the message, so SQLite has to free it; on success it is null, and freeing
    // null does nothing.
    sqlite3_free(message);
    sqlite3_close(db);
}

// --- Damage that SQLite opens but this game cannot use is moved aside like any other. ---

struct UnusableSave {
    // Shown by SCOPED_TRACE, so a failure in the shared loop tells which kind of damage it was.
    const char* name;
    // Turns a good save (holding "kept" = 1) into the damaged one.
    void (*damage)(const fs::path& file);
};

const UnusableSave UNUSABLE_SAVES[] = {
    {"a damaged schema-format byte",
     [](const fs::path& file) {
         std::string bytes = ReadFile(file);
         // The number takes the four bytes from offset 44, highest first, so offset 47 is its last
         // byte and the value becomes 9.
         bytes[47] = '\x09';  // the low byte of the schema format number (1 to 4 are valid)
         WriteFile(file, bytes);
     }},
    {"a table page whose fragment count is wrong (SQLite reports it over several lines)",
     [](const fs::path& file) {
         std::string bytes = ReadFile(file);
         // With 4096-byte pages, page 2 starts at offset 4096. Byte 7 of its header counts
         // fragmented free bytes, so offset 4103 now claims 5 of them.
         bytes[4096 + 7] = '\x05';  // page 2 is the table's
         WriteFile(file, bytes);
     }},
    {"a table without its primary key",
     [](const fs::path& file) {
         // The columns and the row are as before; what is gone is the uniqueness of the key,
         // without which the table could hold the same key twice.
         Exec(file,
              "DROP TABLE kv; CREATE TABLE kv(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
              "INSERT INTO kv VALUES('kept', 0, 1);");
     }},
    {"a view in place of the table",
     [](const fs::path& file) {
         // Reading kv would still give kept = 1, so a check that just reads would accept this
         // file, yet SQLite cannot write to a plain view.
         Exec(file,
              "DROP TABLE kv; CREATE VIEW kv AS SELECT 'kept' AS key, 0 AS type, 1 AS value;");
     }},
};

TEST(SqliteBackend, ASaveSqliteOpensButTheGameCannotUseIsMovedAside) {
    for (const UnusableSave& save : UNUSABLE_SAVES) {
        SCOPED_TRACE(save.name);
        // A new directory for each kind of damage, so files moved aside in one round are not
        // counted in the next.
        TempDir dir;
        {
            auto store = OpenStore(dir.Path());
            store->SetInt("kept", 1);
        }
        save.damage(dir / "save.db");
        // SQLite prefers a page in the log to the one in the file, so leftover log content could
        // hide the damage.
        ASSERT_FALSE(fs::exists(dir / "save.db-wal") && fs::file_size(dir / "save.db-wal") > 0);
        std::string damaged = ReadFile(dir / "save.db");
        LogCapture log;
        {
            auto store = OpenStore(dir.Path());
            // Nothing is carried over from the damaged file, not even "kept", which some of these
            // files would still give up to a query.
            EXPECT_EQ(store->Size(), 0u);
            store->SetInt("fresh", 2);
        }
        ExpectMovedAsideAndFresh(dir.Path(), log, damaged);
        EXPECT_EQ(log.Count("moved to"), 1u) << "said once, in one line";
        EXPECT_EQ(LoadFresh(dir.Path()), (std::map<std::string, std::string>{{"fresh", "i2"}}));
        // The file went with its log and shared-memory file; the fresh save opens as it is.
        std::vector<fs::path> moved = MovedAside(dir.Path());
        // Exactly three also shows that the LoadFresh above moved nothing. The list is sorted, so
        // the save comes first, then "-shm", then "-wal".
        ASSERT_EQ(moved.size(), 3u);
        EXPECT_EQ(moved[1], moved[0].string() + "-shm");
        EXPECT_EQ(moved[2], moved[0].string() + "-wal");
    }
}

// --- Faults moving cannot cure say exactly what is wrong. ---

TEST(SqliteBackend, ASavePathPastSqlitesLimitSaysItIsTooLong) {
    TempDir tmp;
    // Each turn adds a slash and 100 letters, so the path ends somewhere from 700 to 800
    // characters. Single names stay below the usual limit of 255, so the directories can be
    // created and it is the length of the whole path that fails.
    fs::path dir = tmp.Path();
    while (dir.string().size() < 700) dir /= std::string(100, 'd');
    try {
        auto backend = SqliteBackend::Open(dir);
        ADD_FAILURE() << "a path of " << dir.string().size() << " characters should fail";
    } catch (const StoreOpenError& e) {
        EXPECT_NE(e.Reason().find("too long"), std::string::npos) << e.what();
    }
}

TEST(SqliteBackend, ASaveOfANewerGameIsRefusedAndLeftUntouched) {
    TempDir dir;
    {
        auto store = OpenStore(dir.Path());
        store->SetInt("kept", 1);
    }
    Exec(dir / "save.db", "PRAGMA user_version = 7;");
    // Taken after Exec has closed its connection, so the new version number is part of the bytes
    // compared later.
    std::string original = ReadFile(dir / "save.db");
    LogCapture log;
    try {
        auto backend = SqliteBackend::Open(dir.Path());
        ADD_FAILURE() << "a save of version 7 should be refused";
    } catch (const StoreOpenError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("version 7"), std::string::npos) << what;
        EXPECT_NE(what.find("newer than this game"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
    }
    // The save is sound, just not for this game. Moving it aside would take the player's progress
    // away from the newer game that can read it.
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    // Compared before ReadRaw opens the file with a read-write connection of its own.
    EXPECT_TRUE(ReadFile(dir / "save.db") == original) << "not a byte changed";
    EXPECT_EQ(ReadRaw(dir / "save.db")["kept"], "0:1");
}

// --- The store tells the game while saving fails, and how much stays unsaved. ---

TEST(SqliteBackend, TheStoreRaisesSavingFailedAndWorkingAgainAndCountsWhatIsUnsaved) {
    TempDir dir;
    SqliteBackendOptions options;
    options.firstRetryDelay = std::chrono::milliseconds(5);
    options.maxRetryDelay = std::chrono::milliseconds(20);
    auto backendOwned = SqliteBackend::Open(dir.Path(), options);
    SqliteBackend* backend = backendOwned.get();
    Store store(std::move(backendOwned));
    std::vector<bool> raised;
    // The callback writes to raised, which is declared earlier and so outlives the subscription;
    // the subscription in turn is released before the store.
    Subscription subscription =
        store.SaveFailingChanged.Subscribe([&](bool f) { raised.push_back(f); });
    store.SetInt("before", 1);
    store.Save();
    // A Save that succeeds from a working state is no change, so nothing is raised.
    EXPECT_TRUE(raised.empty());

    backend->SetPageLimitForTesting(1);
    store.SetString("big", std::string(60000, 'b'));
    store.SetInt("other", 2);
    store.DeleteKey("before");
    // With no time to retry, this makes its attempt, fails on the capped file and returns false.
    EXPECT_FALSE(store.SaveRetrying(std::chrono::milliseconds(0)));
    EXPECT_TRUE(store.SaveFailing());
    EXPECT_EQ(raised, std::vector<bool>{true});
    SaveState state = store.SavingState();
    EXPECT_TRUE(state.failing);
    // The three are "big", "other" and the deletion of "before": a deletion that has not reached
    // the file counts as unsaved too.
    EXPECT_EQ(state.unsaved, 3u);
    EXPECT_NE(state.problem.find((dir / "save.db").string()), std::string::npos) << state.problem;
    EXPECT_NE(state.problem.find("full"), std::string::npos) << state.problem;
    store.EndFrame();
    EXPECT_EQ(raised.size(), 1u) << "raised when it changes, not every frame";

    // Quitting tries again for a moment: a disk that frees up meanwhile saves everything.
    std::thread freeUp([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        backend->SetPageLimitForTesting(1 << 30);
    });
    // The limit is lifted after about 50 ms, so the 10 s are just an upper bound for a slow
    // machine. A failure here must not leave the test early: destroying a thread that was not
    // joined ends the whole program, so this is EXPECT and not ASSERT.
    EXPECT_TRUE(store.SaveRetrying(std::chrono::seconds(10)));
    freeUp.join();
    EXPECT_FALSE(store.SaveFailing());
    // One call for each change, failing and then working again, however many attempts were made in
    // between.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.SavingState().unsaved, 0u);
    // Read while the store is still open, so SaveRetrying itself must have committed the value.
    EXPECT_EQ(ReadRaw(dir / "save.db").count("big"), 1u);
}

}  // namespace
}  // namespace klonky
