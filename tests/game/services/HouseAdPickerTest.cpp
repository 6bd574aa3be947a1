// The desktop provider's pick from the real house-advert manager, fed from its cache on disk
// with no link: adverts without a picture and adverts for this game itself are passed over,
// the slot's fallback stands in, and a slot with nothing left gives none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/render/software/PngFile.h"
#include "game/services/PluginInterface.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/services/houseads/KrHouseAdManager.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;

constexpr const char* OWN_PACKAGE = "com.klonkybattles.game";

std::string Ad(const std::string& slot, const std::string& app) {
    return "<ad slotid=\"" + slot + "\" updatetime=\"1\" x=\"0\" y=\"0\" active=\"1\" adurl=\"" +
           app + "\" imgurl=\"\"/>";
}

class HouseAdPickerTest : public ::testing::Test {
  protected:
    HouseAdPickerTest()
        : dataDir(fs::temp_directory_path() / ("klonky_adpicker_" + std::to_string(::getpid()))) {
        Log::SetConsoleLevel(LogLevel::Error);
        PluginInterface::UseKeys({{"BaseLibrary", {{"AndroidPackage", OWN_PACKAGE}}}});
        fs::remove_all(dataDir);
        fs::create_directories(dataDir / "HouseAds");
    }
    ~HouseAdPickerTest() override { fs::remove_all(dataDir); }

    // The feed as the last download left it, with pictures for the slot ids given.
    void Cache(const std::vector<std::string>& ads, const std::vector<std::string>& pictured) {
        std::string feed = "<ads>";
        for (const std::string& ad : ads) feed += ad;
        std::ofstream(dataDir / "HouseAds" / "advertCache.xml") << feed << "</ads>";
        const std::vector<uint32_t> pixels(32 * 32, 0x3366ccffu);
        for (const std::string& slot : pictured)
            ASSERT_TRUE(SavePng(dataDir / "HouseAds" / (slot + "1.png"), pixels.data(), 32, 32));
    }
    // The manager with that cache and no link: its download attempt ends at once.
    SponsorPicker Start() {
        KrHouseAdManager& manager =
            game.GetScene().CreateObject("KrHouseAdManager").AddComponent<KrHouseAdManager>();
        manager.settings.dataDirectory = dataDir;
        manager.settings.link = "";
        manager.settings.downloadWaitSeconds = 0;
        manager.GetXMLFromServer(true);
        for (int i = 0; i < 5; ++i) game.Step(1.0f / 60);
        return HouseAdPicker([&manager] { return &manager; });
    }

    fs::path dataDir;
    Game game;
};

TEST_F(HouseAdPickerTest, PassesOverAdvertsWithoutAPictureOrForThisGame) {
    Cache({Ad("rewardedA", "com.example.one"), Ad("rewardedB", OWN_PACKAGE),
           Ad("rewardedC", "com.example.three")},
          {"rewardedB", "rewardedC"});
    SponsorPicker pick = Start();
    // The slot serves the last of the feed first: C, then B (this game's, passed over), A (no
    // picture, passed over), and round to C again.
    for (int i = 0; i < 3; ++i) {
        std::optional<SponsorAdvert> advert = pick("rewarded");
        ASSERT_TRUE(advert.has_value());
        EXPECT_EQ(advert->pictureKey, "rewardedC1");
        ASSERT_TRUE(advert->picture);
        EXPECT_EQ(advert->picture->Width, 32);
    }
}

TEST_F(HouseAdPickerTest, TheFallbackStandsInAndNothingGivesNone) {
    Cache({Ad("banner", OWN_PACKAGE), Ad("bannerFallBack", "com.example.other"),
           Ad("interstitial", "com.example.none")},
          {"banner", "bannerFallBack"});
    SponsorPicker pick = Start();
    struct Case {
        const char* slot;
        std::optional<std::string> picture;
    };
    for (const Case& c : {Case{"banner", "bannerFallBack1"}, Case{"interstitial", std::nullopt},
                          Case{"rewarded", std::nullopt}}) {
        SCOPED_TRACE(c.slot);
        std::optional<SponsorAdvert> advert = pick(c.slot);
        EXPECT_EQ(advert ? std::optional(advert->pictureKey) : std::nullopt, c.picture);
    }
}

TEST(HouseAdPicker, AnswersNoneWithoutAManager) {
    EXPECT_FALSE(HouseAdPicker([]() -> KrHouseAdManager* { return nullptr; })("banner"));
    EXPECT_FALSE(HouseAdPicker({})("banner"));
}

}  // namespace
}  // namespace klonky
