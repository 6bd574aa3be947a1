// The house-advert panel over a manager fed from a loopback server: which advert it shows
// (its slot, else the slot's fallback, never this game itself), the picture arriving after it
// opened, and where a press leads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/game/Game.h"
#include "engine/ui/Label.h"
#include "game/services/PluginInterface.h"
#include "game/services/analytics/Analytics.h"
#include "game/services/houseads/HouseAdView.h"
#include "game/services/houseads/KrAdRenderer.h"
#include "game/services/houseads/KrHouseAdManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/platform/RecordingOpener.h"
#include "tests/game/services/houseads/PngBytes.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* OWN = "com.klonkybattles.game";  // the shipped store identifier
// The package name follows this prefix, percent-encoded.
constexpr const char* PAGE = "https://klonkybattles.example/apps?package=";

// The values go in exactly as given, with no escaping, so a test decides every byte that lands in
// the attribute.
std::string FeedAd(const std::string& slot, const std::string& adUrl, const std::string& img) {
    return "<ad slotid=\"" + slot + "\" updatetime=\"1\" x=\"0\" y=\"0\" active=\"1\" adurl=\"" +
           adUrl + "\" imgurl=\"" + img + "\"/>";
}

// One game with its panel and a server of its own. Members are destroyed from the last up: the
// game goes before the server, and the server before the text its handler reads.
struct PanelRun {
    explicit PanelRun(const std::string& feed) : feedText(feed) {
        Log::SetConsoleLevel(LogLevel::Error);
        server.server.Get("/feed/true", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(feedText, "text/xml");
        });
        // The press in a later test is looked up through Singleton<Analytics>, so the component
        // has to be in the scene before anything is clicked.
        game.GetScene().CreateObject("Analytics").AddComponent<Analytics>();
        manager = &PluginInterface::Service<KrHouseAdManager>("KrHouseAdManager");
        // The settings and the callback come before GetXMLFromServer below, so the one fetch of
        // the run uses them. The process id keeps test processes running side by side out of each
        // other's folder.
        manager->settings.dataDirectory =
            fs::temp_directory_path() / ("klonky_adrenderer_" + std::to_string(::getpid()));
        manager->settings.link = server.Url("/feed");
        manager->settings.downloadWaitSeconds = 0;
        manager->OnAdsFetched = [this] { fetched = true; };
        advert = &HouseAdView::Build(game.GetScene());
        manager->GetXMLFromServer(true);
    }
    // This body runs before any member is destroyed, so the manager, which belongs to the game,
    // can still be read.
    ~PanelRun() { fs::remove_all(manager->settings.dataDirectory); }
    // Each pass is one frame of 1/60 s of game time and about a millisecond of real time, which
    // lets the server's threads answer. The condition is looked at after a step, and 20 real
    // seconds without it give false.
    bool FramesUntil(const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(1ms)) {
            game.Step(1.0f / 60);
            if (done()) return true;
        }
        return false;
    }
    // Opens the panel as the screen manager does, once the feed attempt has ended.
    void Open() {
        // A failed ASSERT leaves only Open, with the panel still closed; the calling test goes on.
        ASSERT_TRUE(FramesUntil([&] { return fetched; }));
        advert->gameObject().SetActive(true);
    }
    // An object that is found must carry a Label. A path that leads nowhere gives a text that no
    // expected heading equals.
    std::string Text(const std::string& path) {
        GameObject* object = advert->gameObject().Find(path);
        return object ? object->GetComponent<Label>()->PlainText() : "(missing)";
    }

    std::string feedText;
    LoopbackServer server;
    RecordingOpener opener;
    Game game;
    KrHouseAdManager* manager = nullptr;
    KrAdRenderer* advert = nullptr;
    // Set at the end of the first attempt and not cleared again, so it can mark one fetch per run.
    bool fetched = false;
};

TEST(KrAdRendererTest, ShowsTheSlotsAdvertOrItsFallbackButNeverThisGame) {
    struct Case {
        std::string feed;
        std::string shownSlot;  // empty: none
    };
    // The second feed offers this game in the slot and another in the fallback, the third has no
    // "interstitial" at all, and the fourth offers this game in both, which leaves nothing to
    // show.
    for (const Case& c : std::vector<Case>{
             {FeedAd("interstitial", "com.example.tanks", ""), "interstitial"},
             {FeedAd("interstitial", OWN, "") + FeedAd("interstitialFallBack", "com.example.b", ""),
              "interstitialFallBack"},
             {FeedAd("interstitialFallBack", "com.example.b", ""), "interstitialFallBack"},
             {FeedAd("interstitial", OWN, "") + FeedAd("interstitialFallBack", OWN, ""), ""},
             {"<feed/>", ""},
         }) {
        SCOPED_TRACE(c.feed);
        PanelRun run("<feed>" + c.feed + "</feed>");
        run.Open();
        const std::shared_ptr<KrHouseAd>& shown = run.advert->Advert();
        EXPECT_EQ(shown ? shown->SlotId : "", c.shownSlot);
        EXPECT_EQ(run.Text("card/heading"),
                  c.shownSlot.empty() ? "VISIT OUR STORE" : "TRY THIS GAME!");
    }
}

TEST(KrAdRendererTest, APressLogsTheClickAndOpensTheAdvertisedAppsStorePage) {
    // The identifier comes from the feed: it reaches the address encoded, not as query syntax.
    PanelRun run("<feed>" + FeedAd("interstitial", "com.example.tanks&x=1", "") + "</feed>");
    run.Open();
    run.advert->Click();
    const auto& events = Singleton<Analytics>::Instance().LoggedEvents();
    // Stops the test here when nothing was logged, as back() on an empty vector is undefined.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.back().name, "houseads");
    EXPECT_EQ(events.back().paramName, "clicked");
    EXPECT_EQ(events.back().paramValue, "interstitial");
    // The whole list is compared, so a second opening would fail as well. In the identifier "&"
    // becomes %26 and "=" becomes %3D.
    EXPECT_EQ(run.opener.Opened(),
              std::vector<std::string>{std::string(PAGE) + "com.example.tanks%26x%3D1"});
    run.advert->Close();
    EXPECT_FALSE(run.advert->gameObject().ActiveSelf());
}

TEST(KrAdRendererTest, WithoutAnAdvertAPressOpensThisGamesOwnPage) {
    // Made before the run, so it is already listening while the run is set up.
    LogCapture log;
    PanelRun run("<feed/>");
    run.Open();
    run.advert->Click();
    EXPECT_TRUE(log.Contains("open default Ad"));
    EXPECT_EQ(run.opener.Opened(), std::vector<std::string>{std::string(PAGE) + OWN});
}

TEST(KrAdRendererTest, APictureThatArrivesWhileOpenReplacesTheDefaultFace) {
    PanelRun run("");
    run.server.server.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
        // A side of 32 is large enough to be accepted as an advert's picture; the manager's own
        // tests show 20 turned down.
        res.set_content(PngBytes(32, 0xff0000ffu), "image/png");
    });
    // The picture's address holds the port of the run's server, so this text can only be put
    // together once the run exists.
    run.feedText = "<feed>" +
                   FeedAd("interstitial", "com.example.tanks", run.server.Url("/pic.png")) +
                   "</feed>";
    run.Open();
    GameObject* face = run.advert->gameObject().Find("card/frame/default");
    ASSERT_NE(face, nullptr);
    // Open returns as soon as the feed attempt has ended, which is what lets the default face be
    // seen before the picture replaces it.
    EXPECT_TRUE(face->ActiveSelf()) << "the picture is fetched after the feed";
    EXPECT_TRUE(run.FramesUntil([&] { return !face->ActiveSelf(); }));
    EXPECT_NE(run.advert->Advert()->Picture, nullptr);
}

}  // namespace
}  // namespace klonky
