/*
 * Loads the shipped keys document, then damaged and loosely spelt copies of it, to pin down what
 * the loader accepts and how it refuses. Each changed copy starts from the shipped JSON, is
 * altered in memory, written to a temporary content directory and loaded from there. A refusal
 * must arrive as a ContentError that points at the altered place. The damaged cases rely on the
 * shipped document loading cleanly, which the first test checks, since otherwise an unrelated
 * error could be reported instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/Content.h"
#include "game/services/KeysDocument.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// A content directory holding only a copy of the shipped document, changed by each case.
class KeysDocumentTest : public ::testing::Test {
  protected:
    KeysDocumentTest()
        : dir(fs::temp_directory_path() / ("klonky_keys_" + std::to_string(::getpid()))) {
        // An output stream creates a file but not its folders, so this must exist before Write is
        // called.
        fs::create_directories(dir / "config");
    }
    ~KeysDocumentTest() override { fs::remove_all(dir); }

    // Parsed anew on each call, so one case's change cannot carry over into the next.
    static json Shipped() {
        return json::parse(std::ifstream(Content::DefaultDirectory() / KeysDocument::FILE));
    }
    void Write(const json& document) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the loader opens it.
        std::ofstream(dir / KeysDocument::FILE) << document.dump(1);
    }

    fs::path dir;
};

TEST_F(KeysDocumentTest, TheShippedDocumentHasEveryListTheGameReads) {
    KeysDocument keys = LoadKeysDocument(Content::DefaultDirectory());
    // One achievement per entry of the games-service registration.
    EXPECT_EQ(keys.Achievements, 20u);
    EXPECT_GE(keys.Leaderboards, 1u);
    EXPECT_EQ(DescribeKeysDocument(keys),
              "20 achievements, " + std::to_string(keys.Leaderboards) + " leaderboards");
}

TEST_F(KeysDocumentTest, ABrokenDocumentIsRefusedNamingEntryFieldAndProblem) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // The field must match exactly, while entry and problem need only be contained in the
        // error: "Achievements[0]" also matches an entry that goes on to give the achievement's
        // name.
        std::string entry, field, problem;
    };
    // The misspelt section is added beside the correct one, so the complaint is about an unknown
    // field and not a missing one. The two bad goals differ in kind: "ten" is a text but no
    // number, and 5 is a number but not a text. The changes index achievements up to 3, so the
    // shipped list needs at least four.
    const std::vector<Case> cases = {
        {"a missing advert key", [](json& d) { d["GoogleAds"].erase("AndroidBannerKey"); },
         "GoogleAds", "AndroidBannerKey", "is missing"},
        {"an advert key that is a number", [](json& d) { d["GoogleAds"]["IOSBannerKey"] = 7; },
         "GoogleAds", "IOSBannerKey", "must be a text"},
        {"a misspelt section", [](json& d) { d["HouseAd"] = d["HouseAds"]; }, "", "HouseAd",
         "is not a known field"},
        {"a feed that is no web address",
         [](json& d) { d["HouseAds"]["AndroidLink"] = "file:///etc/passwd"; }, "HouseAds",
         "AndroidLink", "http:// or https://"},
        {"a collector that is no web address",
         [](json& d) { d["Analytics"]["CollectorAddress"] = "ftp://collector"; }, "Analytics",
         "CollectorAddress", "http:// or https://"},
        {"no analytics section", [](json& d) { d.erase("Analytics"); }, "", "Analytics",
         "is missing"},
        {"the store identifier missing", [](json& d) { d.erase("BaseLibrary"); }, "", "BaseLibrary",
         "is missing"},
        {"achievements that are not a list",
         [](json& d) { d["GameServices"]["Achievements"] = json::object(); }, "GameServices",
         "Achievements", "must be a list"},
        {"an achievement without its other-platform id",
         [](json& d) { d["GameServices"]["Achievements"][3].erase("iOSID"); }, "Achievements[3]",
         "iOSID", "is missing"},
        {"a goal that is no number",
         [](json& d) { d["GameServices"]["Achievements"][0]["Goal"] = "ten"; },
         "Achievements[0] (Learned the Ropes)", "Goal", "whole number"},
        {"an achievement type the game does not raise",
         [](json& d) { d["GameServices"]["Achievements"][2]["Type"] = "WinEverything"; },
         "Achievements[2]", "Type", "achievement type"},
        {"a goal written as a number, not a text",
         [](json& d) { d["GameServices"]["Achievements"][0]["Goal"] = 5; }, "Achievements[0]",
         "Goal", "must be a text"},
        {"a one-run flag that is no boolean word",
         [](json& d) { d["GameServices"]["Achievements"][1]["OneRun"] = "yes"; }, "Achievements[1]",
         "OneRun", "True or False"},
        {"a leaderboard without a name",
         [](json& d) { d["GameServices"]["Leaderboards"][0].erase("Name"); }, "Leaderboards[0]",
         "Name", "is missing"},
        {"a privacy page that is no web address",
         [](json& d) { d["Settings"]["PrivacyPolicyURL"] = "javascript:alert(1)"; }, "Settings",
         "PrivacyPolicyURL", "http:// or https://"},
        {"a rating page that is no web address",
         [](json& d) { d["NativeBridge"]["RatePageTemplate"] = "market://{package}"; },
         "NativeBridge", "RatePageTemplate", "http:// or https://"},
        {"a support address with a query of its own",
         [](json& d) { d["Settings"]["SupportEmail"] = "help@klonky.example?cc=x@y.example"; },
         "Settings", "SupportEmail", "one plain e-mail address"},
        {"a support address with two recipients",
         [](json& d) { d["Settings"]["SupportEmail"] = "a@klonky.example,b@klonky.example"; },
         "Settings", "SupportEmail", "one plain e-mail address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json document = Shipped();
        c.change(document);
        Write(document);
        // Only a ContentError counts as a refusal; any other exception escapes and fails the test.
        // An accepted document is recorded without stopping, so the remaining cases still run, and
        // the trace says which one it was.
        try {
            LoadKeysDocument(dir);
            ADD_FAILURE() << "the broken document was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, KeysDocument::FILE);
            EXPECT_THAT(e.entry, HasSubstr(c.entry));
            EXPECT_EQ(e.field, c.field);
            EXPECT_THAT(e.problem, HasSubstr(c.problem));
        }
    }
}

// The achievement list reads goals and flags loosely; the check must not be stricter.
TEST_F(KeysDocumentTest, GoalsFlagsAndTypesInEveryAcceptedSpellingLoad) {
    json document = Shipped();
    // A reference into `document`, so the edits below are part of what is written and list.size()
    // is the count that the loader must return.
    json& list = document["GameServices"]["Achievements"];
    // Spaces around the number and a leading plus are allowed, as are a negative goal and either
    // flag word in any of these letter cases. If one were refused, the load would throw and fail
    // the test.
    list[0]["Goal"] = " +12 ";
    list[1]["Goal"] = "-3";
    list[0]["OneRun"] = "TRUE";
    list[1]["OneRun"] = "false";
    list[2]["Type"] = "11";  // a type by its value
    Write(document);
    EXPECT_EQ(LoadKeysDocument(dir).Achievements, list.size());
}

}  // namespace
}  // namespace klonky
