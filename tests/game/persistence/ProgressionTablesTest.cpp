/*
 * Loads the shipped progression tables and a series of deliberately broken ones. The first test
 * checks the summary text of the validation and then the growth rules on the loaded numbers. The
 * fixture for bad tables writes JSON into a temporary directory of its own, and its tests pass
 * that directory to the loader or the validator. A refused table must surface as a ContentError
 * whose file, entry and field lead an editor to the mistake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/content/Content.h"
#include "game/persistence/ProgressionTables.h"

namespace klonky {
namespace {

TEST(ProgressionTablesTest, ShippedTablesMeetTheRules) {
    ProgressionTables tables = LoadProgressionTables(Content::DefaultDirectory());
    EXPECT_EQ(ValidateProgressionTables(Content::DefaultDirectory()),
              "100 monster XP levels, player XP curve with " +
                  std::to_string(tables.PlayerLevelXP.Length()) + " keys");
    // An assertion rather than an expectation, so a short table ends the test here. 61 is the
    // smallest accepted count: the cases below refuse 60 entries and the last test accepts 61.
    ASSERT_GE(tables.XPPerLevel.size(), 61u);
    for (size_t i = 1; i < tables.XPPerLevel.size(); ++i)
        EXPECT_GT(tables.XPPerLevel[i], tables.XPPerLevel[i - 1]) << "level " << i;

    // The player's need grows with the level, from about 100 XP at the first level.
    EXPECT_NEAR(tables.PlayerLevelXP.Evaluate(1.0f), 100.0f, 1.0f);
    // Starting from zero also rules out a negative need at level 1. Equal neighbours pass, so the
    // curve may flatten out but must not fall.
    float previous = 0.0f;
    for (int level = 1; level <= 1001; ++level) {
        float need = tables.PlayerLevelXP.Evaluate(static_cast<float>(level));
        EXPECT_GE(need, previous) << "level " << level;
        previous = need;
    }
}

class BadProgressionTablesTest : public ::testing::Test {
  protected:
    BadProgressionTablesTest() {
        dir = std::filesystem::temp_directory_path() /
              ("klonky-progression-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The stream in Write creates a file but no directories, so the subdirectory has to exist
        // before the first Write.
        std::filesystem::create_directories(dir / "tables");
    }
    ~BadProgressionTablesTest() override { std::filesystem::remove_all(dir); }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // loader opens it. Each call truncates the file and replaces the previous case.
    void Write(const std::string& text) { std::ofstream(dir / ProgressionTables::FILE) << text; }

    // 61 good levels with one of them replaced.
    static std::string Levels(size_t count, const std::string& replaced = "", size_t at = 0) {
        // Entry i is 100 + i, which keeps the untouched levels rising. Levels(61, "0", 7) gives
        // 100 to 106, then 0, then 108 to 160. With an empty replacement, the position is ignored.
        std::string out = "[";
        for (size_t i = 0; i < count; ++i) {
            if (i) out += ",";
            out += i == at && !replaced.empty() ? replaced : std::to_string(100 + i);
        }
        return out + "]";
    }
    static std::string Table(const std::string& levels, const std::string& keys) {
        return R"({"XPPerLevel": )" + levels + R"(, "PlayerLevelXP": )" + keys + "}";
    }

    std::filesystem::path dir;
};

TEST_F(BadProgressionTablesTest, EachProblemNamesItsPlace) {
    const std::string goodKeys = R"([{"time": 1, "value": 100}, {"time": 50, "value": 20000}])";
    // A problem with a whole table gives the table's name as both entry and field. A bad level
    // adds its index to the entry, and a bad curve key gives its index there and the key's member
    // as the field. Text that can't be read as the expected object leaves both empty.
    struct Case {
        std::string text;
        std::string entry;
        std::string field;
    };
    const Case cases[] = {
        {"not json", "", ""},
        {"[]", "", ""},
        {Table(Levels(60), goodKeys), "XPPerLevel", "XPPerLevel"},
        {Table(Levels(61, "0", 7), goodKeys), "XPPerLevel[7]", "XPPerLevel"},
        {Table(Levels(61, "-5", 60), goodKeys), "XPPerLevel[60]", "XPPerLevel"},
        {Table(Levels(61, "12.5", 3), goodKeys), "XPPerLevel[3]", "XPPerLevel"},
        {Table(Levels(61), "[]"), "PlayerLevelXP", "PlayerLevelXP"},
        {Table(Levels(61), R"([{"time": 1}])"), "PlayerLevelXP[0]", "value"},
        {Table(Levels(61), R"([{"time": 1, "value": 100}, {"time": 2, "value": 0}])"),
         "PlayerLevelXP[1]", "value"},
        {Table(Levels(61), R"([{"time": 5, "value": 100}, {"time": 5, "value": 200}])"),
         "PlayerLevelXP[1]", "time"},
        {Table(Levels(61), R"([{"time": 1e9, "value": 100}])"), "PlayerLevelXP[0]", "time"},
        {Table(Levels(61), R"([{"time": 1, "value": 100, "outTangent": "steep"}])"),
         "PlayerLevelXP[0]", "outTangent"},
        // Misspelt names would otherwise be skipped without a word.
        {Table(Levels(61), R"([{"time": 1, "value": 100, "outTangnet": 2}])"), "PlayerLevelXP[0]",
         "outTangnet"},
        {R"({"XPPerLevel": )" + Levels(61) + R"(, "PlayerLevelXP": )" + goodKeys +
             R"(, "XPPerLvl": []})",
         "", "XPPerLvl"},
        // Positive keys, but the tangents swing the curve below 1 between them.
        {Table(Levels(61), R"([{"time": 1, "value": 100, "outTangent": -400},
                                {"time": 3, "value": 100, "inTangent": 400}])"),
         "PlayerLevelXP", "PlayerLevelXP"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        try {
            LoadProgressionTables(dir);
            // A non-fatal failure, so the remaining cases still run when one bad table is
            // accepted.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, ProgressionTables::FILE) << c.text;
            EXPECT_EQ(e.entry, c.entry) << c.text;
            EXPECT_EQ(e.field, c.field) << c.text << ": " << e.what();
        }
    }
}

// The first check runs before any Write, while the directory holds no table file.
TEST_F(BadProgressionTablesTest, AMissingFileIsAContentError) {
    EXPECT_THROW(ValidateProgressionTables(dir), ContentError);
    Write(Table(Levels(61), R"([{"time": 1, "value": 0.5, "outTangent": 0}])"));
    EXPECT_THROW(ValidateProgressionTables(dir), ContentError);  // positive, but below 1 XP
    Write(Table(Levels(61), R"([{"time": 1, "value": 100}])"));
    EXPECT_EQ(ValidateProgressionTables(dir), "61 monster XP levels, player XP curve with 1 keys");
}

}  // namespace
}  // namespace klonky
