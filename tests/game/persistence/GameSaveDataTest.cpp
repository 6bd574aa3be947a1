/*
 * Checks the binary form of the cloud save and the list of named entries behind it. A blob is a
 * little-endian 32-bit count followed by the entries, each made of a name, a type name and a
 * value, with texts carrying their byte length in front. Tests build such bytes by hand with Cat
 * and Text, pass them through DeserializeData or compare them with SerializeData, and look at the
 * entries, the local store and two static flags. Those flags and the preference lists belong to
 * the class and not to the object, so tests compare them with values noted beforehand or allow for
 * extra members.
 */
#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/LocalPrefsString.h"
#include "tests/game/persistence/PersistenceFixture.h"

namespace klonky {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Joins the parts in order, so a blob can be written down field by field.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Writes a text as the blob holds it: length, then bytes. The length counts bytes, not characters,
// and a single length byte is right only up to 127, since from 128 on the format needs a second
// one.
Bytes Text(std::string_view s) {
    Bytes out;
    out.push_back(static_cast<uint8_t>(s.size()));  // short texts only
    for (char c : s) out.push_back(static_cast<uint8_t>(c));
    return out;
}

// The smallest complete example: count 1, the name with length 5, the type name with length 3,
// then 100 as 0x64 with its low byte first.
const Bytes MONEY_100 = {0x01, 0x00, 0x00, 0x00, 0x05, 'M',  'o',  'n',  'e',
                         'y',  0x03, 'I',  'N',  'T',  0x64, 0x00, 0x00, 0x00};

class GameSaveDataTest : public PersistenceTest {
  protected:
    // The scene's own object, found the way game code finds it.
    static GameSaveData& InScene(Scene& scene) {
        // The component has to exist in the scene before Instance is asked for it.
        scene.CreateObject("GameSaveData").AddComponent<GameSaveData>();
        return Singleton<GameSaveData>::Instance();
    }

    // Initialised from the base class's scene, which is ready by then because bases are built
    // before members. The scene owns the object; this is just a reference to it.
    GameSaveData& data = InScene(scene());

    // One entry of every type, as the blob's own bytes.
    static Bytes AllTypes() {
        // Holds the same four entries, in the same order, as the test that saves every type. The
        // number is -2, in two's complement FE FF FF FF, and the first text has 6 bytes for 5
        // characters because its umlaut takes two.
        return Cat({{0x04, 0, 0, 0},
                    Text("Name"),
                    Text("STRING"),
                    Text("Kl\xC3\xB6nk"),
                    Text("Money"),
                    Text("INT"),
                    {0xFE, 0xFF, 0xFF, 0xFF},
                    Text("Sound"),
                    Text("BOOL"),
                    {0x01},
                    Text("Since"),
                    Text("DATETIME"),
                    Text("12/31/2023 23:05:09")});
    }
};

TEST_F(GameSaveDataTest, WritesTheExampleBlobs) {
    // No entries still gives four bytes, a count of zero, and not an empty blob.
    EXPECT_THAT(data.SerializeData(), ElementsAre(0, 0, 0, 0));
    data.SaveEntry("Money", 100);
    EXPECT_THAT(data.SerializeData(), ElementsAreArray(MONEY_100));
}

TEST_F(GameSaveDataTest, WritesEveryTypeAndReadsItBack) {
    // A literal converts to bool by a built-in conversion, which C++ prefers to building a
    // std::string. Without an overload that takes the literal itself, this call would store a
    // flag.
    data.SaveEntry("Name", "Kl\xC3\xB6nk");
    data.SaveEntry("Money", -2);
    data.SaveEntry("Sound", true);
    data.SaveEntry("Since", DateTime::FromCivil(2023, 12, 31, 23, 5, 9));
    EXPECT_EQ(data.SavedData()[0].Type, EntryType::STRING);  // a literal is a text, not a bool
    Bytes blob = data.SerializeData();
    EXPECT_EQ(blob, AllTypes());

    // A copy, since ClearData empties the list that it is compared with later.
    std::vector<GameSaveEntry> written = data.SavedData();
    data.ClearData();
    ASSERT_TRUE(data.DeserializeData(blob).IsOk());
    EXPECT_EQ(data.SavedData(), written);
}

// Lengths are stored seven bits to a byte, lowest group first, with the top bit set while more
// follow. For 200 that is 72 with the top bit, 0xC8, and then 1, as 72 + 1 * 128 = 200. The cases
// sit on both sides of the step from one byte to two and at the first length that needs three.
TEST_F(GameSaveDataTest, LongTextsGetAMultiByteLength) {
    struct Case {
        size_t length;
        Bytes prefix;
    };
    for (const Case& c : {Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{200, {0xC8, 0x01}},
                          Case{16384, {0x80, 0x80, 0x01}}}) {
        // A separate object for each case, so that every blob holds a single entry.
        GameSaveData fresh;
        fresh.SaveEntry(std::string(c.length, 'n'), 1);
        Bytes blob = fresh.SerializeData();
        // The name's length starts right after the 4 bytes of the count.
        EXPECT_EQ(Bytes(blob.begin() + 4, blob.begin() + 4 + static_cast<long>(c.prefix.size())),
                  c.prefix)
            << c.length;
        // Count, length prefix, name, then 4 bytes for INT with its own length and 4 for the
        // number. A name of 128 gives 4 + 2 + 128 + 4 + 4 = 142.
        EXPECT_EQ(blob.size(), 4 + c.prefix.size() + c.length + 4 + 4);
        ASSERT_TRUE(fresh.DeserializeData(blob).IsOk()) << c.length;
        EXPECT_EQ(fresh.SavedData()[0].Name.size(), c.length);
    }
}

TEST_F(GameSaveDataTest, ReadingLogsEachEntry) {
    LogCapture log;
    ASSERT_TRUE(data.DeserializeData(AllTypes()).IsOk());
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    // The whole log is compared, so an extra line or another order fails. The last line comes from
    // the preference pass that follows a blob with entries.
    EXPECT_THAT(
        lines, ElementsAre(
                   "CLOUD SAVES: Deserilising data", "CLOUD SAVES: numberOfEntries: 4",
                   "SaveData: Name: Name || Type: STRING || String value: Kl\xC3\xB6nk",
                   "SaveData: Name: Money || Type: INT || Int value: -2",
                   "SaveData: Name: Sound || Type: BOOL || Bool value: True",
                   "SaveData: Name: Since || Type: DATETIME || DateTime value: 12/31/2023 23:05:09",
                   "CLOUD SAVES: Loading all prefs"));
}

TEST_F(GameSaveDataTest, ANonEmptyBlobReplacesTheEntriesAndInitialisesEveryPreference) {
    auto pref = LocalPrefsInt::Make("AfterCloudRead", 12);
    data.SaveEntry("Old", 1);
    ASSERT_TRUE(data.DeserializeData(MONEY_100).IsOk());
    ASSERT_EQ(data.SavedData().size(), 1u);
    EXPECT_EQ(data.LoadEntryInt("Money"), 100);
    // The new blob replaces the list instead of merging with it, so the older entry is gone.
    EXPECT_EQ(data.LoadEntryInt("Old"), std::nullopt);
    EXPECT_TRUE(GameSaveData::HasCloudData());
    EXPECT_TRUE(GameSaveData::CloudSavesLoaded());
    // The preference had not been written before; reading the blob put its default into the store.
    EXPECT_EQ(store().GetInt("AfterCloudRead"), 12);
    EXPECT_FALSE(store().HasKey("Money"));  // the entries do not touch local values
}

TEST_F(GameSaveDataTest, AnEmptyBlobEmptiesTheEntriesOnly) {
    // The flag is static and may already be set by an earlier test in the same process, so the
    // check is that it does not change.
    bool hadCloudData = GameSaveData::HasCloudData();
    auto pref = LocalPrefsInt::Make("AfterEmptyRead", 3);
    data.SaveEntry("Old", 1);
    ASSERT_TRUE(data.DeserializeData(Bytes{0, 0, 0, 0}).IsOk());
    EXPECT_TRUE(data.SavedData().empty());
    EXPECT_EQ(GameSaveData::HasCloudData(), hadCloudData);
    EXPECT_TRUE(GameSaveData::CloudSavesLoaded());
    EXPECT_FALSE(store().HasKey("AfterEmptyRead"));  // no preference pass for an empty save
}

TEST_F(GameSaveDataTest, AnyNonZeroBoolByteReadsTrue) {
    Bytes blob = Cat({{1, 0, 0, 0}, Text("Flag"), Text("BOOL"), {0x7F}});
    ASSERT_TRUE(data.DeserializeData(blob).IsOk());
    EXPECT_EQ(data.LoadEntryBool("Flag"), true);
    // What was read as 0x7F is kept as a plain flag and goes out as 1, so such a blob does not
    // come back byte for byte.
    EXPECT_EQ(data.SerializeData().back(), 0x01);
}

TEST_F(GameSaveDataTest, BadUtf8IsReplacedNotKept) {
    // The literals are split because a hex escape swallows every hex digit after it, and b, c and
    // d are hex digits. The bad spots are a byte that cannot occur, a lead byte without its
    // follower, a three-byte sequence cut after two, and an encoded surrogate.
    Bytes blob = Cat({{1, 0, 0, 0},
                      Text("T"),
                      Text("STRING"),
                      Text("a\xFF"
                           "b\xC3"
                           "c\xE2\x82"
                           "d\xED\xA0\x80")});
    ASSERT_TRUE(data.DeserializeData(blob).IsOk());
    // One mark stands for each broken stretch: the cut sequence E2 82 gives one, while ED A0 80
    // gives three, because A0 may not follow ED and each byte is then bad by itself.
    EXPECT_EQ(data.LoadEntryString("T"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\xEF\xBF\xBD"
              "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(GameSaveDataTest, ABadBlobIsTurnedDownWholeAndChangesNothing) {
    // A well-formed entry, so the cases using it fail because of the count alone.
    const Bytes entry = Cat({Text("Money"), Text("INT"), {0x64, 0, 0, 0}});
    struct Case {
        const char* what;
        Bytes blob;
    };
    // The length cases probe the limit of five bytes and 32 bits. In the fifth byte 0x10 stands
    // for bit 32, one too many, while FF FF FF FF 0F fills all 32 bits and reads as -1. The 0x7F
    // case promises 127 bytes where 8 are left.
    const Case cases[] = {
        {"no count", {0x01, 0x00, 0x00}},
        {"count beyond the bytes", Cat({{0xFF, 0xFF, 0xFF, 0x7F}, entry})},
        {"second entry missing", Cat({{0x02, 0, 0, 0}, entry})},
        {"unknown type", Cat({{0x01, 0, 0, 0}, Text("Money"), Text("FLOAT"), {0, 0, 0, 0}})},
        {"type in another case", Cat({{0x01, 0, 0, 0}, Text("Money"), Text("int"), {0, 0, 0, 0}})},
        {"type as a number", Cat({{0x01, 0, 0, 0}, Text("Money"), Text("1"), {0, 0, 0, 0}})},
        {"not a date",
         Cat({{0x01, 0, 0, 0}, Text("When"), Text("DATETIME"), Text("2023-12-31 23:05:09")})},
        {"six-byte length",
         Cat({{0x01, 0, 0, 0}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, Text("INT"), {0, 0, 0, 0}})},
        {"length beyond 32 bits",
         Cat({{0x01, 0, 0, 0}, {0x80, 0x80, 0x80, 0x80, 0x10}, Text("INT"), {0, 0, 0, 0}})},
        {"negative length",
         Cat({{0x01, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, Text("INT"), {0, 0, 0, 0}})},
        {"length beyond the bytes", Cat({{0x01, 0, 0, 0}, {0x7F}, Text("INT"), {0, 0, 0, 0}})},
    };
    // Something to lose: the entry must still be there after each refused blob, which shows that
    // entries are not replaced before the whole blob has been accepted.
    data.SaveEntry("Kept", 5);
    const std::vector<GameSaveEntry> before = data.SavedData();
    const bool hadCloudData = GameSaveData::HasCloudData();
    const bool hadLoaded = GameSaveData::CloudSavesLoaded();
    for (const Case& c : cases) {
        BlobStatus status = data.DeserializeData(c.blob);
        ASSERT_FALSE(status.IsOk()) << c.what;
        EXPECT_FALSE(status.Error().empty()) << c.what;
        EXPECT_EQ(data.SavedData(), before) << c.what;
        EXPECT_EQ(GameSaveData::HasCloudData(), hadCloudData) << c.what;
        EXPECT_EQ(GameSaveData::CloudSavesLoaded(), hadLoaded) << c.what;
    }
}

TEST_F(GameSaveDataTest, ANegativeCountReadsAsNoEntriesAndTrailingBytesAreNotRead) {
    data.SaveEntry("Kept", 5);
    // FF FF FF FF is -1 as a signed count. It passes as an empty save, which still drops the
    // existing entry.
    ASSERT_TRUE(data.DeserializeData(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x05}).IsOk());
    EXPECT_TRUE(data.SavedData().empty());
    EXPECT_TRUE(GameSaveData::CloudSavesLoaded());
    ASSERT_TRUE(data.DeserializeData(Cat({MONEY_100, {0x00, 0x07}})).IsOk());
    EXPECT_EQ(data.LoadEntryInt("Money"), 100);
    // The two extra bytes are not remembered either: writing gives the plain blob again.
    EXPECT_EQ(data.SerializeData(), MONEY_100);
}

TEST_F(GameSaveDataTest, EveryShortenedBlobIsTurnedDown) {
    const Bytes blob = AllTypes();
    data.SaveEntry("Kept", 5);
    // Starts at no bytes at all, which is refused, unlike four zero bytes. The last entry reaches
    // to the end of the blob, so even one byte less cuts into its date.
    for (size_t size = 0; size < blob.size(); ++size) {
        Bytes cut(blob.begin(), blob.begin() + static_cast<long>(size));
        EXPECT_FALSE(data.DeserializeData(cut).IsOk()) << size << " bytes";
    }
    EXPECT_EQ(data.LoadEntryInt("Kept"), 5);
}

TEST_F(GameSaveDataTest, CheckIfHasDataReadsOnlyTheCount) {
    LogCapture log;
    data.SaveEntry("Kept", 5);
    // Two bytes cannot hold the count, so the call fails before it logs a number.
    EXPECT_FALSE(data.CheckIfHasData(Bytes{0x01, 0x00}).IsOk());
    EXPECT_FALSE(log.Contains("numberOfEntries"));

    bool hadCloudData = GameSaveData::HasCloudData();
    ASSERT_TRUE(data.CheckIfHasData(Bytes{0, 0, 0, 0}).IsOk());
    // A count of zero leaves the flag as it was; it does not clear it.
    EXPECT_EQ(GameSaveData::HasCloudData(), hadCloudData);
    // The rest of the blob is not looked at: 3 entries promised, none there.
    ASSERT_TRUE(data.CheckIfHasData(Bytes{0x03, 0, 0, 0}).IsOk());
    EXPECT_TRUE(log.Contains("CLOUD SAVES: numberOfEntries: 3"));
    EXPECT_TRUE(GameSaveData::HasCloudData());
    // The check leaves the entries alone, unlike a full read.
    EXPECT_EQ(data.LoadEntryInt("Kept"), 5);
}

TEST_F(GameSaveDataTest, SavingANameAgainReplacesTheEntryInPlace) {
    data.SaveEntry("Money", 5);
    data.SaveEntry("Gems", 1);
    data.SaveEntry("money", 9);  // names are case-sensitive
    data.SaveEntry("Money", 7);
    ASSERT_EQ(data.SavedData().size(), 3u);
    // The second save of Money kept place 0 and changed the value, so the order in the blob is
    // stable when values change.
    EXPECT_EQ(data.SavedData()[0].Name, "Money");
    EXPECT_EQ(data.SavedData()[0].IntValue, 7);
    EXPECT_EQ(data.LoadEntryInt("money"), 9);

    // Replacing goes by name alone: the entry takes on the new type and still keeps its place.
    data.SaveEntry("Money", "now a text");
    EXPECT_EQ(data.SavedData()[0].Type, EntryType::STRING);
    EXPECT_EQ(data.SavedData().size(), 3u);
}

TEST_F(GameSaveDataTest, LoadingAnEntryDoesNotCheckItsType) {
    data.SaveEntry("Title", "Champion");
    // A text entry has its number, flag and date at their starting values, and these come back as
    // if they had been saved. A caller who gets INT_MIN here cannot tell that the type was wrong;
    // nullopt is for a missing name.
    EXPECT_EQ(data.LoadEntryInt("Title"), INT_MIN);
    EXPECT_EQ(data.LoadEntryBool("Title"), false);
    EXPECT_EQ(data.LoadEntryDateTime("Title"), DateTime::MinValue());
    data.SaveEntry("Count", 3);
    // For texts nullopt has two meanings: no such entry, or an entry whose text was not set.
    EXPECT_EQ(data.LoadEntryString("Count"), std::nullopt);  // never set
    EXPECT_EQ(data.LoadEntryString("Missing"), std::nullopt);
    EXPECT_EQ(data.LoadEntryInt("Missing"), std::nullopt);
    EXPECT_EQ(data.LoadEntryBool("Missing"), std::nullopt);
    EXPECT_EQ(data.LoadEntryDateTime("Missing"), std::nullopt);
}

TEST_F(GameSaveDataTest, AStringEntryWithoutTextIsWrittenAsEmpty) {
    LogCapture log;
    // Type is left alone and is written as STRING below, so that is the default of a new entry.
    GameSaveEntry entry;
    entry.Name = "Blank";
    data.AddOrEditEntry(entry);
    Bytes expected = Cat({{1, 0, 0, 0}, Text("Blank"), Text("STRING"), {0x00}});
    EXPECT_EQ(data.SerializeData(), expected);
    // The gap is logged with the entry's name, and the blob stays readable because a length of
    // zero is written.
    EXPECT_TRUE(log.Contains("Blank"));
}

TEST_F(GameSaveDataTest, ClearDataLeavesOnlyThePreferencesDefaults) {
    auto coins = LocalPrefsInt::Make("ClearCoins", 40);
    auto seen = LocalPrefsBool::Make("ClearSeen", true);
    auto title = LocalPrefsString::Make("ClearTitle", "Rookie");
    auto since = LocalPrefsDateTime::Make("ClearSince", DateTime::FromCivil(2022, 3, 4, 5, 6, 7));
    // These values differ from the defaults, so finding the defaults afterwards proves a reset.
    // The date is not written at all, so its key can only come from ClearData.
    coins->SetValue(99);
    seen->SetValue(false);
    title->SetValue("Champion");
    store().SetInt("NotAPreference", 1);
    data.SaveEntry("Money", 5);

    data.ClearData();
    EXPECT_TRUE(data.SavedData().empty());
    // The store is emptied completely, including keys that belong to no preference, before the
    // defaults are written.
    EXPECT_FALSE(store().HasKey("NotAPreference"));
    EXPECT_EQ(store().GetInt("ClearCoins"), 40);
    // Flags are kept as the integers 1 and 0, dates as text.
    EXPECT_EQ(store().GetInt("ClearSeen"), 1);
    EXPECT_EQ(store().GetString("ClearTitle"), "Rookie");
    EXPECT_EQ(store().GetString("ClearSince"), "03/04/2022 05:06:07");

    // Every key left belongs to some registered preference (this process may hold more).
    size_t prefKeys = 0;
    std::vector<std::string> keys;
    auto present = [&](const auto& list) {
        for (const auto& p : list) {
            EXPECT_TRUE(store().HasKey(p->PrefsKey())) << p->PrefsKey();
            keys.push_back(p->PrefsKey());
        }
    };
    present(GameSaveData::IntPrefList());
    present(GameSaveData::BoolPrefList());
    present(GameSaveData::StringPrefList());
    present(GameSaveData::DatePrefList());
    // Several preferences may share a key, and the store holds it once, so the keys are counted
    // without repeats. std::unique drops neighbours only, hence the sort.
    std::sort(keys.begin(), keys.end());
    prefKeys = static_cast<size_t>(std::unique(keys.begin(), keys.end()) - keys.begin());
    EXPECT_EQ(store().Size(), prefKeys);
}

// The fuzzer's seeds must stay valid blobs, or it starts from nothing useful.
TEST_F(GameSaveDataTest, FuzzSeedsAreBlobsThatReadAndWriteBackUnchanged) {
    size_t seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(KLONKY_FUZZ_CORPUS_DIR)) {
        // Binary mode keeps the bytes as they are on platforms that translate line ends.
        std::ifstream in(file.path(), std::ios::binary);
        Bytes blob{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(data.DeserializeData(blob).IsOk()) << file.path();
        // Stricter than being readable: a seed with a flag byte other than 0 or 1, broken UTF-8 or
        // trailing bytes would read well and still fail here.
        EXPECT_EQ(data.SerializeData(), blob) << file.path();
        ++seeds;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(seeds, 3u);
}

}  // namespace
}  // namespace klonky
