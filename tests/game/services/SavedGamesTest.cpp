// Saved games on the desktop: the save folder (whole files, names kept inside it, versions of
// one save resolved by play time), the whole store through the blob and back, and the local
// games service's save, load, delete and check.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <numeric>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveBlob.h"
#include "game/persistence/SaveData.h"
#include "game/services/games/AtomicFile.h"
#include "game/services/games/LocalGameServices.h"
#include "game/services/games/SaveFolder.h"
#include "game/services/games/SaveTransfer.h"
#include "game/services/games/SavedGamesScreen.h"
#include "game/services/games/StoreSnapshot.h"

namespace fs = std::filesystem;

namespace klonky {
namespace {

// A fresh directory per test, removed after it.
class TempDir {
  public:
    TempDir() {
        std::string name = "klonky-saves-XXXXXX";
        fs::path pattern = fs::temp_directory_path() / name;
        std::string text = pattern.string();
        // mkdtemp writes the unique name over the six X characters in the buffer it is given, so
        // it needs the writable copy in text rather than the path itself.
        path = mkdtemp(text.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Directory iteration has no defined order, so the names are sorted to make them comparable with a
// fixed list. Subdirectories are listed by name but not entered.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The play time also sets the seconds of the write time: 3725 % 60 = 5 gives 10:00:05. Saves with
// different play times therefore usually differ in their time stamp as well.
SavedGame MakeSave(std::string name, int64_t playTime, std::vector<uint8_t> blob = {1, 2, 3}) {
    SavedGame save;
    save.Metadata = {std::move(name), "Saved game at Monday, May 5, 2025", playTime,
                     DateTime::FromCivil(2025, 5, 5, 10, 0, playTime % 60)};
    save.Blob = std::move(blob);
    return save;
}

// Writes the bytes directly, without SaveFolder, so that tests can plant files the way another
// program would leave them. The file is closed when the statement ends.
void Put(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Every kind of value the store holds, with the awkward ones: the extremes, a float that has
// no short decimal, an empty text, UTF-8 and a line break.
void FillStore(Store& store) {
    store.SetInt("Money", 12345);
    store.SetInt("Lowest", INT32_MIN);
    store.SetInt("Highest", INT32_MAX);
    store.SetFloat("Volume", 0.1f);
    // Below the smallest normal float, about 1.18e-38, so it survives only if subnormal values are
    // kept and not flushed to zero.
    store.SetFloat("Tiny", 1e-40f);
    store.SetString("Empty", "");
    store.SetString("Name", "Kl\xC3\xB6nky\nzwei");
    store.SetString("LastPlayed", "12/24/2026 09:30:00");
}

TEST(SaveFolderTest, ASaveReadsBackByteForByte) {
    TempDir dir;
    // The "cloud" directory doesn't exist yet, so the first write has to create it.
    SaveFolder folder(dir.path / "cloud");
    std::vector<uint8_t> blob(300);
    // The counter wraps after 255, so 300 bytes hold each byte value at least once, zero included,
    // and then 0 to 43 again.
    std::iota(blob.begin(), blob.end(), uint8_t{0});
    SavedGame save = MakeSave("Sv\xC3\xA9 one", 3725, blob);
    ASSERT_EQ(folder.Write(save), "");

    std::string error;
    std::optional<SavedGame> back = folder.Open(save.Metadata.Name, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, save);
    // Reads the file itself, to pin down that it is named after the save plus the extension and
    // holds exactly the encoded bytes.
    std::optional<std::vector<uint8_t>> file = AtomicFile::Read(
        dir.path / "cloud" / ("Sv\xC3\xA9 one" + std::string(SaveFolder::EXTENSION)), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, SavedGameFile::Encode(save));
}

TEST(SaveFolderTest, AFileCutShortOrWithMoreAfterItIsNotASave) {
    std::vector<uint8_t> whole = SavedGameFile::Encode(MakeSave("Main", 10));
    std::string error;
    // The untouched bytes must decode first, otherwise the rejections below would prove nothing.
    ASSERT_TRUE(SavedGameFile::Decode(whole, error));
    // Tries every cut from no bytes at all up to one byte short, so no field boundary can pass for
    // the end of a save.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(SavedGameFile::Decode(std::span(whole).first(length), error)) << length;
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    EXPECT_FALSE(SavedGameFile::Decode(longer, error));
    std::vector<uint8_t> foreign = whole;
    foreign[0] = 'X';
    EXPECT_FALSE(SavedGameFile::Decode(foreign, error));
}

TEST(SaveFolderTest, NamesThatWouldLeaveTheFolderOrHideAreRefused) {
    TempDir dir;
    // The folder sits two levels down on purpose: "../../x" would resolve to a file directly in
    // dir.path, where the later look at that directory would find it.
    SaveFolder folder(dir.path / "cloud" / "inner");
    // The name with a zero byte is built with an explicit length, because the text would otherwise
    // end at the zero. The name of 101 letters is there for its length alone.
    for (const std::string& name : std::vector<std::string>{
             "../../x", "a/b", "", ".", "..", "...", "a\\b", "line\nbreak",
             std::string("nul\0x", 5), "del\x7F", std::string(101, 'n'), "/abs"}) {
        // The check, the write, the open and the delete must all refuse the same names, so that no
        // entry point is more lenient than the others.
        EXPECT_NE(SaveFolder::CheckName(name), "") << name;
        EXPECT_NE(folder.Write(MakeSave(name, 1)), "") << name;
        std::string error;
        EXPECT_FALSE(folder.Open(name, error)) << name;
        EXPECT_NE(error, "") << name;
        EXPECT_NE(folder.Delete(name), "") << name;
    }
    // Nothing was written anywhere, not even the folder.
    EXPECT_TRUE(FilesIn(dir.path).empty());
    // Dots are refused only when the name consists of nothing else: ".", ".." and "..." fail
    // above, while a leading or doubled dot with other characters passes.
    for (const std::string& name :
         std::vector<std::string>{"Save638712345678901234", "My save", ".hidden", "..a", "a..b"}) {
        EXPECT_EQ(folder.Write(MakeSave(name, 1)), "") << name;
    }
    EXPECT_EQ(FilesIn(dir.path / "cloud" / "inner").size(), 5u);
}

TEST(SaveFolderTest, AFileThatNamesAnUnusableSaveOrIsTooLargeIsPassedOver) {
    TempDir dir;
    LogCapture log;
    SaveFolder folder(dir.path);
    // The file name is harmless here and the bad name is inside the metadata, so checking names
    // only on writing would not be enough.
    Put(dir.path / "planted.klsave", SavedGameFile::Encode(MakeSave("../../x", 999)));
    Put(dir.path / "junk.klsave", {1, 2, 3});
    // Sparse: it takes no room on the disk, and must not be read into memory either.
    Put(dir.path / "huge.klsave", SavedGameFile::Encode(MakeSave("Huge", 1)));
    // Growing a valid save to one byte over the limit leaves its start readable, so it is the size
    // that rules it out and not a broken header.
    fs::resize_file(dir.path / "huge.klsave", AtomicFile::MAX_READ_BYTES + 1);
    ASSERT_EQ(folder.Write(MakeSave("Main", 5)), "");
    std::string error;
    std::vector<SavedGameMetadata> saves = folder.List(error);
    // Files that can't be used are skipped without failing the listing, so one bad file doesn't
    // hide the good saves.
    EXPECT_EQ(error, "");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Name, "Main");
    EXPECT_TRUE(log.Contains("too large for a save"));
}

// A sync tool's conflicted copy sits beside ours under a name of its own making.
TEST(SaveFolderTest, OfTwoVersionsOfASaveTheLongestPlayedIsKept) {
    struct Case {
        int64_t ours, theirs;
    };
    // Both orders are tried, so a rule such as "our own file wins" or "the copy wins" would fail
    // one of them. The blobs {1} and {2} show whose data was kept.
    for (Case c : {Case{100, 500}, Case{500, 100}}) {
        TempDir dir;
        SaveFolder folder(dir.path);
        ASSERT_EQ(folder.Write(MakeSave("Main", c.ours, {1})), "");
        // The file name differs but the metadata inside says "Main", and that is what makes it a
        // version of the same save.
        Put(dir.path / "Main (conflicted copy 2025-05-05).klsave",
            SavedGameFile::Encode(MakeSave("Main", c.theirs, {2})));
        // Played longer than both versions of Main. If versions were compared across names, this
        // save would win and Main would be lost.
        ASSERT_EQ(folder.Write(MakeSave("Other", 1000, {3})), "");

        std::string error;
        std::vector<SavedGameMetadata> listed = folder.List(error);
        // Three files, but two saves: the versions of Main are listed as one entry.
        ASSERT_EQ(listed.size(), 2u);
        auto main = std::find_if(listed.begin(), listed.end(),
                                 [](const auto& m) { return m.Name == "Main"; });
        ASSERT_NE(main, listed.end());
        EXPECT_EQ(main->PlayTimeSeconds, std::max(c.ours, c.theirs));

        std::optional<SavedGame> kept = folder.Open("Main", error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(kept->Metadata.PlayTimeSeconds, std::max(c.ours, c.theirs));
        EXPECT_EQ(kept->Blob,
                  std::vector<uint8_t>{static_cast<uint8_t>(c.ours > c.theirs ? 1 : 2)});
        // Resolved: one file for the save, holding the kept version.
        EXPECT_EQ(FilesIn(dir.path), (std::vector<std::string>{"Main.klsave", "Other.klsave"}));
        // A second open finds just the one file left by the first and must give the same save, so
        // resolving is stable.
        std::optional<SavedGame> again = folder.Open("Main", error);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *kept);
    }
}

TEST(SaveFolderTest, DeleteRemovesEveryVersionOfOneSave) {
    TempDir dir;
    SaveFolder folder(dir.path);
    ASSERT_EQ(folder.Write(MakeSave("Main", 1)), "");
    // Deleting just the file named after the save would leave this copy, and the save would be
    // back at the next listing.
    Put(dir.path / "Main.sync-conflict-1.klsave", SavedGameFile::Encode(MakeSave("Main", 2)));
    ASSERT_EQ(folder.Write(MakeSave("Other", 1)), "");
    EXPECT_EQ(folder.Delete("Main"), "");
    EXPECT_EQ(FilesIn(dir.path), std::vector<std::string>{"Other.klsave"});
    // With every version gone there is nothing left to delete, and that is reported as an error.
    EXPECT_NE(folder.Delete("Main"), "");
}

TEST(SaveFolderTest, AWriteKilledBeforeItsRenameLeavesThePreviousSaveWhole) {
    TempDir dir;
    SaveFolder folder(dir.path);
    SavedGame previous = MakeSave("Main", 10, std::vector<uint8_t>(1000, 7));
    ASSERT_EQ(folder.Write(previous), "");
    // What a kill between the write and the rename leaves: a temporary file beside the save.
    fs::path leftover = dir.path / ("Main.klsave" + std::string(AtomicFile::TEMPORARY_SUFFIX));
    // These bytes are no valid save, so reading them in place of Main.klsave would show up at
    // once.
    Put(leftover, std::vector<uint8_t>(500, 9));
    std::string error;
    std::optional<SavedGame> read = folder.Open("Main", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, previous);
    EXPECT_EQ(folder.List(error).size(), 1u);

    // A real child killed while it writes a large save, again and again: whenever it dies,
    // the save is the previous one or the new one, whole.
    SavedGame next = MakeSave("Main", 20, std::vector<uint8_t>(8 << 20, 3));
    // The temporary file must be gone before the fork, because its return is how the parent knows
    // that the child has begun to write.
    fs::remove(leftover);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child loops until it is killed, so it never returns into the test framework and
        // never runs the TempDir destructor on the directory the parent is still using.
        for (;;) SaveFolder(dir.path).Write(next);
    }
    // Until the child is writing: its temporary file is there, or (were it to write in place)
    // the save has changed.
    const uintmax_t previousSize = fs::file_size(dir.path / "Main.klsave");
    std::error_code ec;
    // The child may rename files between the two checks, so both use the error_code overloads and
    // can't throw. A failed file_size returns the largest uintmax_t, which differs from the old
    // size and ends the wait.
    while (!fs::exists(leftover, ec) && fs::file_size(dir.path / "Main.klsave", ec) == previousSize)
        usleep(100);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing is still writing when the save is read
    // below.
    waitpid(child, &status, 0);
    // Confirms that the child died from the signal while looping and had not ended by itself
    // earlier.
    EXPECT_TRUE(WIFSIGNALED(status));
    read = folder.Open("Main", error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(*read == previous || *read == next) << read->Metadata.PlayTimeSeconds;
    // The next write replaces whatever temporary file was left.
    ASSERT_EQ(folder.Write(previous), "");
    EXPECT_EQ(FilesIn(dir.path), std::vector<std::string>{"Main.klsave"});
}

TEST(StoreSnapshotTest, TheWholeStoreTravelsThroughTheBlobAndComesBackTheSame) {
    Game from;
    FillStore(from.GetStore());
    from.GetStore().SetString(StoreSnapshot::SAVE_FOLDER_KEY, "/here");
    std::vector<uint8_t> blob = SaveBlob::Write(StoreSnapshot::Entries(from.GetStore()));
    BlobRead read = SaveBlob::Read(blob);
    ASSERT_TRUE(read.Ok()) << read.error;

    Game to;
    // A key the blob doesn't contain. It has to disappear, which shows that Apply replaces the
    // store's contents and doesn't merge into them.
    to.GetStore().SetInt("Stale", 1);
    to.GetStore().SetString(StoreSnapshot::SAVE_FOLDER_KEY, "/there");
    StoreSnapshot::Apply(read.entries, to.GetStore());
    // The machine's own save folder stays; everything else is the other store's.
    EXPECT_EQ(to.GetStore().GetString(StoreSnapshot::SAVE_FOLDER_KEY), "/there");
    // Evens out the one key that is meant to differ, so that the two stores can be compared whole.
    to.GetStore().SetString(StoreSnapshot::SAVE_FOLDER_KEY, "/here");
    EXPECT_EQ(to.GetStore().Snapshot(), from.GetStore().Snapshot());
}

TEST(SaveTransferTest, AnExportImportedIntoAFreshStoreRestoresEveryKey) {
    TempDir dir;
    Game from;
    FillStore(from.GetStore());
    ASSERT_EQ(SaveTransfer::Export(from.GetStore(), dir.path / "save.blob"), "");
    Game to;
    ASSERT_EQ(SaveTransfer::Import(dir.path / "save.blob", to.GetStore()), "");
    EXPECT_EQ(to.GetStore().Snapshot(), from.GetStore().Snapshot());
    ASSERT_EQ(SaveTransfer::Export(to.GetStore(), dir.path / "again.blob"), "");
    std::string error;
    // Exporting the imported store gives the same bytes again, so the file depends on the contents
    // of the store and not on how they got there.
    EXPECT_EQ(AtomicFile::Read(dir.path / "again.blob", error),
              AtomicFile::Read(dir.path / "save.blob", error));
}

TEST(SaveTransferTest, ABrokenFileImportsNothing) {
    TempDir dir;
    Game from;
    FillStore(from.GetStore());
    std::vector<uint8_t> good = SaveBlob::Write(StoreSnapshot::Entries(from.GetStore()));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> bytes;  // none: no file at all
    };
    // Covers failures at different depths: no file, no bytes, a cut inside the entry count, a cut
    // near the end, one byte too many, and data of another format. The cut near the end matters
    // most, since many entries can be read before the error shows.
    for (const Case& c :
         {Case{"missing", std::nullopt}, Case{"empty", std::vector<uint8_t>{}},
          Case{"cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
          Case{"cut in the count", std::vector<uint8_t>(good.begin(), good.begin() + 2)},
          Case{"bytes after the blob", longer},
          Case{"foreign", std::vector<uint8_t>{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0}}}) {
        fs::path file = dir.path / "in.blob";
        // Clears the previous case's file, so the case without bytes really finds none.
        fs::remove(file);
        if (c.bytes) Put(file, *c.bytes);
        Game to;
        // The good blob holds 12345 for this key, so an import that applied some entries before
        // failing would change the 7.
        to.GetStore().SetInt("Money", 7);
        auto before = to.GetStore().Snapshot();
        EXPECT_NE(SaveTransfer::Import(file, to.GetStore()), "") << c.what;
        EXPECT_EQ(to.GetStore().Snapshot(), before) << c.what;
    }
}

// The local games service over a data directory of its own, on a fake clock.
class LocalSavedGamesTest : public ::testing::Test {
  protected:
    // The clock and the data directory are set before the components are added, so nothing they do
    // on creation can touch the real time or the real save location.
    LocalSavedGamesTest() {
        Clock::UseFakeTime(DateTime::FromCivil(2026, 12, 24, 9, 30, 0));
        LocalGameServices::UseDataDirectory(dir.path);
        game.GetScene().CreateObject("GameSaveData").AddComponent<GameSaveData>();
        services = &game.GetScene().CreateObject("games").AddComponent<LocalGameServices>();
    }
    ~LocalSavedGamesTest() override {
        // The directory setting is static and would otherwise go on pointing at a folder that is
        // removed with this fixture.
        LocalGameServices::UseDataDirectory({});
        Clock::UseSystemTime();
    }
    Store& store() { return game.GetStore(); }
    // Reads the disk through an instance of its own, so the tests check what the service really
    // wrote and not what it remembers.
    SaveFolder Folder() { return SaveFolder(dir.path / "cloud"); }

    // Declared first and therefore destroyed last, so the directory still exists while the game
    // shuts down.
    TempDir dir;
    Game game;
    LocalGameServices* services = nullptr;
    LogCapture log;
};

TEST_F(LocalSavedGamesTest, ASavedGameLoadsBackIntoTheStore) {
    FillStore(store());
    // Set before the snapshot is taken, since the play time is both part of the store and the
    // number expected in the save's metadata.
    SaveData::totalPlayTime->SetValue(4000);
    auto saved = store().Snapshot();
    services->ShowGameSaveUI("Slot");
    EXPECT_TRUE(log.Contains("CLOUD SAVES: Saving data"));
    EXPECT_TRUE(log.Contains("Data saved successfully (I hope)"));
    std::string error;
    std::optional<SavedGame> file = Folder().Open("Slot", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Metadata.Description, "Saved game at Thursday, December 24, 2026");
    EXPECT_EQ(file->Metadata.PlayTimeSeconds, 4000);
    EXPECT_EQ(file->Metadata.WrittenAt, Clock::Now());

    // One value changed, one key removed and one added: the load has to undo all three for the
    // snapshots to match.
    store().SetInt("Money", 1);
    store().DeleteKey("Name");
    store().SetInt("Later", 3);
    int loaded = 0;
    Subscription s = services->SaveLoaded.Subscribe([&] { ++loaded; });
    services->ShowGameLoadUI("Slot");
    EXPECT_EQ(store().Snapshot(), saved);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("Data successfully loaded (I hope)"));
    EXPECT_TRUE(GameSaveData::CloudSavesLoaded());
}

TEST_F(LocalSavedGamesTest, WithNoNameThePickerIsAskedForAndANewSaveIsNamedByItsTicks) {
    std::vector<LocalGameServices::SaveMode> asked;
    // The handler reads the mode during the callback, so the service has to set it before it
    // raises the event. Setting it afterwards would record the previous mode.
    Subscription s = services->SavePickerRequested.Subscribe(
        [&] { asked.push_back(services->CurrentSaveMode()); });
    services->ShowGameLoadUI("");
    services->ShowGameSaveUI("");
    EXPECT_EQ(asked, (std::vector{LocalGameServices::SaveMode::LOADING,
                                  LocalGameServices::SaveMode::SAVING}));
    // Asking for the picker writes nothing, not even the save folder.
    EXPECT_TRUE(FilesIn(dir.path).empty());
    // The last request was for saving, so an empty choice means a new save. The fake clock stands
    // still, which lets the test work out the same tick count for the name.
    services->SavePicked("");
    std::string error;
    std::vector<SavedGameMetadata> saves = Folder().List(error);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Name, "Save" + std::to_string(Clock::Now().Ticks()));
    services->PickerClosed();
    EXPECT_TRUE(log.Contains("User closed popup - all is good"));
}

TEST_F(LocalSavedGamesTest, DeletingASaveKeepsTheProgressOnThisMachine) {
    FillStore(store());
    services->ShowGameSaveUI("Slot");
    // Taken after the save, so the comparison covers the effect of the deletion alone.
    auto before = store().Snapshot();
    services->DeleteSaveData("Slot");
    EXPECT_TRUE(log.Contains("Game data deleted: "));
    EXPECT_EQ(store().Snapshot(), before);
    std::string error;
    EXPECT_TRUE(Folder().List(error).empty());
    services->DeleteSaveData("Slot");
    EXPECT_TRUE(log.Contains("Error deleting game save: "));
}

TEST_F(LocalSavedGamesTest, ASaveWhoseBlobIsBrokenOrEmptyLoadsNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> blob;
        const char* logged;
    };
    FillStore(store());
    std::vector<uint8_t> whole = SaveBlob::Write(StoreSnapshot::Entries(store()));
    // A blob one byte short is an error, while a whole blob with no entries counts as a successful
    // load. The store stays as it was in both cases, so an empty save doesn't wipe the progress on
    // this machine.
    for (const Case& c :
         {Case{"cut short", {whole.begin(), whole.end() - 1}, "Error reading from game save: "},
          Case{"empty", SaveBlob::Write({}), "Data successfully loaded (I hope)"}}) {
        ASSERT_EQ(Folder().Write(MakeSave("Slot", 1, c.blob)), "");
        // Differs from the 12345 in the shortened blob, so entries applied before the error would
        // be noticed.
        store().SetInt("Money", 42);
        auto before = store().Snapshot();
        // Without this, a line logged in an earlier case could satisfy the check below.
        log.Clear();
        services->ShowGameLoadUI("Slot");
        EXPECT_EQ(store().Snapshot(), before) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    log.Clear();
    services->ShowGameLoadUI("Nothing");
    EXPECT_TRUE(log.Contains("Error reading from game save: there is no saved game named Nothing"));
}

TEST_F(LocalSavedGamesTest, CheckingForCloudDataReadsOnlyTheCount) {
    FillStore(store());
    services->ShowGameSaveUI("Slot");
    auto before = store().Snapshot();
    services->CheckForCloudData("Slot");
    EXPECT_TRUE(log.Contains("CLOUD SAVES: numberOfEntries: " +
                             std::to_string(StoreSnapshot::Entries(store()).size())));
    EXPECT_TRUE(GameSaveData::HasCloudData());
    // The check reports the number of entries and sets its flag without applying any of them to
    // the store.
    EXPECT_EQ(store().Snapshot(), before);
}

TEST_F(LocalSavedGamesTest, TheFolderSettingIsADirectoryOnlyRelativeToTheDataDirectory) {
    EXPECT_EQ(LocalGameServices::SaveFolderPath(), dir.path / "cloud");
    // An absolute path is used as it stands, while the plain name "shared" further down is placed
    // inside the data directory.
    store().SetString(StoreSnapshot::SAVE_FOLDER_KEY, (dir.path / "synced").string());
    EXPECT_EQ(LocalGameServices::SaveFolderPath(), dir.path / "synced");
    store().SetString(StoreSnapshot::SAVE_FOLDER_KEY, "shared");
    EXPECT_EQ(LocalGameServices::SaveFolderPath(), dir.path / "shared");
    services->ShowGameSaveUI("Slot");
    EXPECT_TRUE(fs::exists(dir.path / "shared" / "Slot.klsave"));
    // A file where the folder should be: the save fails and says so.
    Put(dir.path / "blocked", {1});
    // The setting now names an existing file, so no directory can be made there.
    store().SetString(StoreSnapshot::SAVE_FOLDER_KEY, "blocked");
    services->ShowGameSaveUI("Slot");
    EXPECT_TRUE(log.Contains("Error opening saved game: "));
    // With no data directory and no setting there is nothing to build a path from, and the answer
    // is no folder at all.
    LocalGameServices::UseDataDirectory({});
    store().DeleteKey(StoreSnapshot::SAVE_FOLDER_KEY);
    EXPECT_EQ(LocalGameServices::SaveFolderPath(), std::nullopt);
}

TEST(SavedGamesScreenTest, ThePickerListsThreeSavesAndOffersEditingOnlyWhenSaving) {
    Game game;
    SavedGamesScreen& screen =
        game.GetScene().CreateObject("SavedGamesScreen").AddComponent<SavedGamesScreen>();
    std::vector<std::string> picked, deleted;
    screen.Picked = [&](const std::string& name) { picked.push_back(name); };
    screen.DeleteRequested = [&](const std::string& name) { deleted.push_back(name); };
    // One save more than the picker shows, to see where the list is cut.
    std::vector<SavedGameMetadata> four;
    for (int i = 0; i < 4; ++i)
        four.push_back(MakeSave("S" + std::to_string(i), 3725 + i).Metadata);

    screen.Prepare(true, four, "/saves");
    ASSERT_EQ(screen.Rows().size(), 3u);
    EXPECT_EQ(screen.Rows()[2].Name, "S2");
    // 3725 seconds are 3600 + 120 + 5, so one hour, two minutes and five seconds.
    EXPECT_EQ(screen.Rows()[0].PlayTime, "Played 1:02:05");
    screen.PickSave(1);
    screen.PickSave(3);  // not listed
    // A new save is reported through Picked with an empty name, the same value that makes
    // SavePicked in the games service create one.
    screen.CreateSave();
    screen.DeleteSave(2);
    // S3 was among the saves passed in, but row 3 isn't shown, so picking it calls nothing.
    EXPECT_EQ(picked, (std::vector<std::string>{"S1", ""}));
    EXPECT_EQ(deleted, std::vector<std::string>{"S2"});

    std::vector<std::string_view> titles;
    std::vector<bool> editing;
    Subscription t = screen.TitleShown.Subscribe([&](std::string_view s) { titles.push_back(s); });
    Subscription e = screen.EditingShown.Subscribe([&](bool b) { editing.push_back(b); });
    // Prepared for loading this time, which turns creating and deleting into calls without effect:
    // the counts stay at the two picks and one deletion from before.
    screen.Prepare(false, four, "/saves");
    screen.MyEnable();
    screen.CreateSave();
    screen.DeleteSave(0);
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_EQ(deleted.size(), 1u);
    // Only the last event counts here, so it doesn't matter how often the title was announced on
    // the way.
    EXPECT_EQ(titles.back(), SavedGamesScreen::LOAD_TITLE);
    EXPECT_EQ(editing.back(), false);
}

}  // namespace
}  // namespace klonky
