/*
 * Checks that slash-separated paths are looked up in a JSON document of keys, and that a service
 * component is created once under a fixed name. The document is shared static state, so each
 * lookup test installs its own with UseKeys or LoadKeys before it reads. A path that can't be
 * answered gives an empty text or no array, plus an error line that LoggedError searches for in
 * the captured log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/services/KeysDocument.h"
#include "game/services/PluginInterface.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Besides the good values it holds one of each wrong kind: a number, an object and a text where a
// key or an array is asked for.
const json DOCUMENT = json::parse(R"({
    "HouseAds": {"AndroidLink": "https://feed.example/ads"},
    "BaseLibrary": {"AndroidPackage": "com.klonkybattles.game", "Build": 12},
    "GameServices": {"Achievements": [{"Name": "A"}, {"Name": "B"}], "Leaderboards": "none"},
    "Flat": "text"
})");

// Level and text must match in the same line, so an error about something else doesn't count.
bool LoggedError(const LogCapture& log, const std::string& text) {
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(PluginInterfaceTest, PathsWalkTheDocumentMemberByMember) {
    PluginInterface::UseKeys(DOCUMENT);
    LogCapture log;
    EXPECT_EQ(PluginInterface::GetKey("HouseAds/AndroidLink"), "https://feed.example/ads");
    EXPECT_EQ(PluginInterface::GetPackageName(), "com.klonkybattles.game");
    std::optional<json> achievements = PluginInterface::GetArray("GameServices/Achievements");
    ASSERT_TRUE(achievements);
    EXPECT_EQ((*achievements)[1]["Name"], "B");
    // The tree is logged when first read, not on every read.
    EXPECT_EQ(log.Count("Keys = {"), 1u);
    for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(PluginInterfaceTest, AMissingPathOrAValueOfAnotherKindIsAnErrorNamingThePath) {
    PluginInterface::UseKeys(DOCUMENT);
    const std::vector<std::string> keys = {
        "HouseAds/IOSLink",       // a missing last member
        "Adverts/BannerKey",      // a missing first member
        "Flat/Inner",             // walking through a text
        "BaseLibrary/Build",      // a number
        "GameServices",           // an object
        "HouseAds//AndroidLink",  // an empty member name
    };
    for (const std::string& path : keys) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(PluginInterface::GetKey(path), "");
        // The quotes are part of the search, so the error has to name the full path and not just
        // the member that failed.
        EXPECT_TRUE(LoggedError(log, "\"" + path + "\""));
    }
    const std::vector<std::string> arrays = {"GameServices/Missing", "Nothing/Achievements",
                                             "GameServices/Leaderboards", "Flat"};
    for (const std::string& path : arrays) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(PluginInterface::GetArray(path));
        EXPECT_TRUE(LoggedError(log, "\"" + path + "\""));
    }
}

TEST(PluginInterfaceTest, ABrokenShippedDocumentIsLoggedAndEveryPathAnswersEmpty) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("klonky_plugin_" + std::to_string(::getpid()));
    fs::create_directories(dir / "config");
    // The JSON stops after a colon, so it can't be parsed. The unnamed stream closes at the end of
    // this statement, which puts the text on disk before LoadKeys reads it.
    std::ofstream(dir / KeysDocument::FILE) << R"({"HouseAds": {"AndroidLink": )";
    {
        LogCapture log;
        PluginInterface::LoadKeys(dir);
        EXPECT_TRUE(LoggedError(log, KeysDocument::FILE));
        EXPECT_EQ(PluginInterface::GetKey("HouseAds/AndroidLink"), "");
    }
    // A good load after a failed one brings the answers back, and leaves usable keys for whatever
    // runs next in this process.
    PluginInterface::LoadKeys(Content::DefaultDirectory());
    EXPECT_EQ(PluginInterface::GetKey("BaseLibrary/AndroidPackage"), "com.klonkybattles.game");
    fs::remove_all(dir);
}

struct FeedService : Behaviour<FeedService> {};

TEST(PluginInterfaceTest, AServiceIsMadeOnceAndKeepsItsName) {
    // Service is not told which scene to use, yet its object turns up in this one, so the scene
    // has to exist before the first call.
    Scene scene;
    FeedService& first = PluginInterface::Service<FeedService>("KrHouseAdManager");
    EXPECT_EQ(scene.Find("KrHouseAdManager"), &first.gameObject());
    // After the rename a search by name would miss the object and make a second one. Getting the
    // same component back, with its name restored and a single root in the scene, rules that out.
    first.gameObject().SetName("renamed");
    EXPECT_EQ(&PluginInterface::Service<FeedService>("KrHouseAdManager"), &first);
    EXPECT_EQ(first.gameObject().Name(), "KrHouseAdManager");
    EXPECT_EQ(scene.Roots().size(), 1u);
}

}  // namespace
}  // namespace klonky
