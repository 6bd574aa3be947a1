/*
 * Checks campaign loading from both ends: the shipped directory must load and appear in the
 * validation report, while a temporary copy of it takes a small campaign that must either load or
 * be refused. Tests on the copy start from Small, alter a few JSON fields, Write the result over
 * the copied campaign file and then call LoadGameContent on the directory. Small has to be valid
 * by itself, or a broken case could be refused for something other than its own change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/Content.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One change to a valid campaign and the ContentError it must cause. The entry and problem texts
// are matched as substrings, the field name in full.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> change;
    std::string entry;  // a part of the entry text
    std::string field;
    std::string problem;  // a part of the problem text
};

// The shipped content, with the campaign file swapped for a small one each case breaks.
class CampaignContentTest : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side in separate directories. Removing
    // the directory first matters because fs::copy, without an overwrite option, reports an error
    // for files that already exist.
    CampaignContentTest()
        : dir(fs::temp_directory_path() / ("klonky_campaign_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::copy(Content::DefaultDirectory(), dir, fs::copy_options::recursive);
    }
    ~CampaignContentTest() override { fs::remove_all(dir); }

    static json Round(const char* enemy, int level) {
        return {{"Enemy", enemy}, {"EnemyLevel", level}, {"CashReward", 10}};
    }
    // The braces around Round make an array of one round. The json library reads a brace list as
    // an object only when every element is a pair that starts with a string.
    static json Cup(const std::string& name) {
        return {{"Name", name}, {"Stage", "Downtown"}, {"Rounds", {Round("Barney", 1)}}};
    }
    // Four starters and a ladder of two, each with one round, give the "6 tournaments, 6 rounds"
    // expected below. All six names differ because a repeated name is refused.
    static json Small() {
        json starters;
        for (const char* type : {"RED", "BLUE", "GREEN", "YELLOW"})
            starters[type] = Cup(std::string(type) + " start");
        return {{"Starters", starters}, {"Tournaments", {Cup("Street Cup"), Cup("Harbour Cup")}}};
    }
    void Write(const json& campaign) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader reads the file.
        std::ofstream(dir / "campaign" / "tournaments.json") << campaign.dump(1);
    }

    fs::path dir;
};

TEST_F(CampaignContentTest, TheShippedCampaignLoadsAndIsReported) {
    GameContent content = LoadGameContent(Content::DefaultDirectory());
    const CampaignContent& campaign = content.campaign;
    // The count takes in the four starter tournaments as well as the ladder.
    EXPECT_EQ(campaign.TournamentCount(), 4 + campaign.Ladder.size());
    EXPECT_GE(campaign.Ladder.size(), 8u);
    // Both start values lie outside the expected levels, so a ladder without rounds fails the two
    // checks after the loop.
    int lowest = 1000, highest = 0;
    for (const TournamentRecord& t : campaign.Ladder) {
        EXPECT_GE(t.Record.Rounds.size(), 3u) << t.Record.Name;
        EXPECT_LE(t.Record.Rounds.size(), 6u) << t.Record.Name;
        for (const Tournament::Round& r : t.Record.Rounds) {
            lowest = std::min(lowest, r.EnemyLevel);
            highest = std::max(highest, r.EnemyLevel);
        }
    }
    EXPECT_LE(lowest, 5);
    EXPECT_GE(highest, 35);
    EXPECT_THAT(ValidateGameContent(Content::DefaultDirectory()),
                ::testing::HasSubstr(DescribeCampaignContent(campaign) + ", "));
    EXPECT_THAT(DescribeCampaignContent(campaign),
                ::testing::MatchesRegex("[0-9]+ tournaments, [0-9]+ rounds"));
}

TEST_F(CampaignContentTest, ASmallCampaignIsReadWithItsReferencesResolved) {
    json campaign = Small();
    campaign["Tournaments"][1]["Rounds"][0]["EnemyController"] = "Bruiser";
    campaign["Tournaments"][1]["Achievement"] = "CompleteTournament2";
    campaign["Tournaments"][1]["BattlePosition"] = 2;
    Write(campaign);
    GameContent content = LoadGameContent(dir);
    ASSERT_EQ(content.campaign.Ladder.size(), 2u);
    const TournamentRecord& harbour = content.campaign.Ladder[1];
    EXPECT_EQ(harbour.Stage, content.stages.Find("Downtown"));
    EXPECT_EQ(harbour.Enemies, std::vector<CharacterId>{CharacterId::Barney});
    EXPECT_EQ(harbour.Record.Rounds[0].EnemyController, content.enemyControllers.Find("Bruiser"));
    // Round writes no EnergyCost, so the 5 comes from the loader's default.
    EXPECT_EQ(harbour.Record.Rounds[0].EnergyCost, 5);
    EXPECT_EQ(harbour.Record.achievementOnComplete, AchievementType::CompleteTournament2);
    // Position 2 is accepted and 3 is refused below for a stage with 3 positions, so positions
    // count from 0.
    EXPECT_EQ(harbour.Record.battlePosition, 2);
    EXPECT_EQ(DescribeCampaignContent(content.campaign), "6 tournaments, 6 rounds");
}

TEST_F(CampaignContentTest, ABrokenRecordIsRefusedNamingFileEntryAndField) {
    // For a repeated name the later entry is blamed. Starters count as earlier than the ladder, so
    // "BLUE start" used on the ladder is reported at Tournaments[1].
    const std::vector<BrokenCase> cases = {
        {"unknown species", [](json& c) { c["Tournaments"][1]["Rounds"][0]["Enemy"] = "Fluffy"; },
         "(Harbour Cup).Rounds[0]", "Enemy", "\"Fluffy\" is not a species"},
        {"unknown stage", [](json& c) { c["Starters"]["GREEN"]["Stage"] = "Atlantis"; },
         "GREEN start", "Stage", "\"Atlantis\" is not a stage"},
        {"unknown controller",
         [](json& c) { c["Tournaments"][0]["Rounds"][0]["EnemyController"] = "Genius"; },
         "(Street Cup).Rounds[0]", "EnemyController", "\"Genius\" is not an enemy controller"},
        {"a ladder name used by a starter",
         [](json& c) { c["Tournaments"][1]["Name"] = "BLUE start"; }, "Tournaments[1]", "Name",
         "is used by an earlier tournament"},
        {"two ladder tournaments alike",
         [](json& c) { c["Tournaments"][1]["Name"] = "Street Cup"; }, "Tournaments[1]", "Name",
         "is used by an earlier tournament"},
        {"negative round reward",
         [](json& c) { c["Tournaments"][0]["Rounds"][0]["CashReward"] = -10; },
         "(Street Cup).Rounds[0]", "CashReward", "must be 0 or more"},
        {"negative prize", [](json& c) { c["Tournaments"][1]["GemReward"] = -1; }, "(Harbour Cup)",
         "GemReward", "must be 0 or more"},
        {"empty ladder", [](json& c) { c["Tournaments"] = json::array(); }, "", "Tournaments",
         "must list at least one tournament"},
        {"missing starter", [](json& c) { c["Starters"].erase("YELLOW"); }, "Starters", "YELLOW",
         ""},
        {"energy beyond a full bar",
         [](json& c) { c["Tournaments"][0]["Rounds"][0]["EnergyCost"] = 21; },
         "(Street Cup).Rounds[0]", "EnergyCost", "at most 20"},
        {"enemy level 0", [](json& c) { c["Tournaments"][0]["Rounds"][0]["EnemyLevel"] = 0; },
         "(Street Cup).Rounds[0]", "EnemyLevel", "from 1"},
        {"battle position the stage lacks",
         [](json& c) { c["Tournaments"][0]["BattlePosition"] = 3; }, "(Street Cup)",
         "BattlePosition", "the stage has 3 battle positions"},
        {"misspelt field", [](json& c) { c["Tournaments"][0]["Rounds"][0]["XpReward"] = 5; },
         "(Street Cup).Rounds[0]", "XpReward", ""},
    };
    // Each case starts from a fresh Small, so changes never add up.
    for (const BrokenCase& c : cases) {
        json campaign = Small();
        c.change(campaign);
        Write(campaign);
        try {
            // Only a ContentError is caught. An exception of another type leaves the loop and
            // fails the test with the later cases not run.
            LoadGameContent(dir);
            ADD_FAILURE() << c.what << ": the broken content was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, CampaignContent::FILE) << c.what;
            EXPECT_THAT(e.entry, ::testing::HasSubstr(c.entry)) << c.what;
            EXPECT_EQ(e.field, c.field) << c.what << ": " << e.what();
            EXPECT_THAT(e.problem, ::testing::HasSubstr(c.problem)) << c.what;
        }
    }
}

}  // namespace
}  // namespace klonky
