// The house-advert manager on a real data directory against a real HTTP server on loopback:
// the feed and its pictures served well, refused, failing, slow, too big, cut off and garbled;
// what was cached stays in use through all of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/services/houseads/HouseAdFiles.h"
#include "game/services/houseads/KrHouseAdManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/services/houseads/PngBytes.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How a request goes. The failures strike at different depths: no connection, a bad status, a time
// limit, a size limit, and two bodies that arrive whole over HTTP but cannot be read as what they
// claim to be.
enum class Serve { Good, Refused, Error500, Slow, Oversized, Truncated, Garbage };

// The feed at /feed/true, pictures at /img/NAME; what each answers is set per case.
struct AdServer {
    // The handlers run on the server's threads while the test sets modes and reads counts on its
    // own, hence the atomics and the lock around the feed text.
    AdServer() {
        // The manager is given the link "/feed" and asks for "/feed/true". Unforced fetches are
        // counted by this same handler, so the last part does not follow the argument of
        // GetXMLFromServer.
        server.server.Get("/feed/true", [this](const httplib::Request&, httplib::Response& res) {
            ++feedRequests;
            Answer(feedMode, Feed(), "text/xml", res);
        });
        server.server.Get(
            R"(/img/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
                ++pictureRequests;
                // Any name under /img/ gets a picture of 32 x 32, except "tiny", which gets one of
                // 20 x 20. The whole body is made first and Answer then decides what becomes of
                // it.
                Answer(pictureMode, PngBytes(req.matches[1] == "tiny" ? 20 : 32, 0x3366ccffu),
                       "image/png", res);
            });
    }
    void Answer(Serve mode, const std::string& body, const char* type, httplib::Response& res) {
        switch (mode) {
            case Serve::Good:
                res.set_content(body, type);
                break;
            case Serve::Refused:
                break;  // never asked: the link points elsewhere
            // The body is sent complete and correct with the error status, so only a client that
            // looks at the status will refuse it.
            case Serve::Error500:
                res.status = 500;
                res.set_content(body, type);
                break;
            case Serve::Slow:
                // Longer than the 300 ms that GameRun allows for a whole request. The handler
                // still finishes after the client has given up.
                std::this_thread::sleep_for(700ms);
                res.set_content(body, type);
                break;
            case Serve::Oversized:
                // 204800 bytes against the 65536 that GameRun accepts.
                res.set_content(std::string(200 * 1024, '<'), type);
                break;
            case Serve::Truncated:
                // The length sent is that of the half body, so the transfer itself succeeds and
                // the damage shows only when the XML or the PNG is read.
                res.set_content(body.substr(0, body.size() / 2), type);
                break;
            case Serve::Garbage:
                res.set_content("\x89garbage\x01\x02 <<>>", type);
                break;
        }
    }
    void SetFeed(std::string text) {
        std::lock_guard lock(mutex);
        feed = std::move(text);
    }
    // Returns a copy made under the lock, so a handler can go on using its text while the test
    // sets the next one.
    std::string Feed() {
        std::lock_guard lock(mutex);
        return feed;
    }
    std::string Link() const { return server.Url("/feed"); }
    std::string Picture(const std::string& name) const { return server.Url("/img/" + name); }

    std::mutex mutex;
    std::string feed;  // a slow answer of one case may still read it while the next sets it
    std::atomic<Serve> feedMode = Serve::Good, pictureMode = Serve::Good;
    std::atomic<int> feedRequests = 0, pictureRequests = 0;
    // Last: stopped, its handlers done, before what they read goes.
    LoopbackServer server;
};

// A port that was free a moment ago and has nothing listening now.
std::string RefusingLink() {
    // The address is taken while the server lives; the server is gone when this returns, which is
    // what makes connections to the address fail.
    LoopbackServer gone;
    return gone.Url("");
}

// The update time matters to the pictures: slot "menu" with time 12 is stored as menu12.png, so a
// new number means a new file.
std::string FeedAd(const std::string& slot, int updateTime, const std::string& picture,
                   const std::string& adUrl = "com.example.other") {
    return "<ad slotid=\"" + slot + "\" updatetime=\"" + std::to_string(updateTime) +
           "\" x=\"0\" y=\"0\" active=\"1\" adurl=\"" + adUrl + "\" imgurl=\"" + picture + "\"/>";
}

// One run of the game with its house-advert manager, on the data directory given.
struct GameRun {
    // Only sets the manager up. The test calls GetXMLFromServer itself, after adding its
    // subscriptions or stored values.
    GameRun(const fs::path& dataDir, const std::string& link) {
        GameObject& object = game.GetScene().CreateObject("KrHouseAdManager");
        manager = &object.AddComponent<KrHouseAdManager>();
        manager->settings.dataDirectory = dataDir;
        manager->settings.link = link;
        manager->settings.downloadWaitSeconds = 0.1;
        manager->settings.http.connectTimeoutMs = 1000;
        // These limits are tied to AdServer: 300 ms must stay below its slow answer of 700 ms, and
        // 64 KiB below its oversized body of 200 KiB while still above a good feed or picture.
        manager->settings.http.totalTimeoutMs = 300;
        manager->settings.http.maxBodyBytes = 64 * 1024;
        // A count and not a flag, so that Settle can also wait for the second fetch of one run.
        manager->OnAdsFetched = [this] { ++fetched; };
    }
    // Steps frames until `done` holds; the bound only keeps a fault from hanging the run.
    bool FramesUntil(const std::function<bool()>& done) {
        for (auto until = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(1ms)) {
            game.Step(1.0f / 60);
            if (done()) return true;
        }
        return false;
    }
    // The feed fetched and every picture that can come, come.
    bool Settle() {
        // Call Settle straight after GetXMLFromServer, with no frames between. An attempt that had
        // already ended would be in this count, and the wait would run to its limit and fail.
        const int before = fetched;
        return FramesUntil([&] { return fetched > before; }) && Idle();
    }
    // A few more frames give each waiting picture its try.
    bool Idle() {
        // Each round waits until no picture is loading and then steps once more so that a waiting
        // one can start. FramesUntil steps at least once too, so this is 400 frames or more, over
        // 6 seconds of game time. The retry pause has to outlast that, or a failed picture would
        // be asked for again in here.
        for (int i = 0; i < 200; ++i) {
            if (!FramesUntil([&] { return !manager->IsDownloadingImage(); })) return false;
            game.Step(1.0f / 60);
        }
        return true;
    }

    Game game;
    KrHouseAdManager* manager = nullptr;
    int fetched = 0;
};

class KrHouseAdManagerTest : public ::testing::Test {
  protected:
    KrHouseAdManagerTest()
        : dataDir(fs::temp_directory_path() / ("klonky_houseads_" + std::to_string(::getpid()))) {
        Log::SetConsoleLevel(LogLevel::Error);
        // Clears what a run that was cut short may have left under the same process id.
        fs::remove_all(dataDir);
        // The hour test reckons from this time: a last update at 09:00:00 is 3600 seconds old, one
        // at 09:00:01 is 3599.
        Clock::UseFakeTime(DateTime::FromCivil(2026, 12, 24, 10, 0, 0));
        // The server is a member and already running here, so its address can go into the feed.
        ads.SetFeed("<feed>" + FeedAd("menu", 12, ads.Picture("menu")) + "</feed>");
    }
    ~KrHouseAdManagerTest() override {
        fs::remove_all(dataDir);
        // The clock is shared by the whole process; left faked, it would carry over into later
        // tests.
        Clock::UseSystemTime();
    }

    fs::path Cache(const std::string& file = "advertCache.xml") const {
        return dataDir / "HouseAds" / file;
    }
    // A first run against the good server, leaving the feed and its picture cached.
    void CacheOnce() {
        GameRun first(dataDir, ads.Link());
        first.manager->GetXMLFromServer(true);
        ASSERT_TRUE(first.Settle());
        ASSERT_TRUE(fs::exists(Cache("menu12.png")));
    }

    fs::path dataDir;
    AdServer ads;
    LogCapture log;
};

TEST_F(KrHouseAdManagerTest, AServedFeedIsCachedAndItsAdvertsServedWithTheirPictures) {
    GameRun run(dataDir, ads.Link());
    std::vector<std::string> pictured;
    int updates = 0;
    Subscription a = run.manager->AdvertDataUpdated.Subscribe([&] { ++updates; });
    Subscription b = run.manager->AdvertImageDownloaded.Subscribe(
        [&](const std::string& slot) { pictured.push_back(slot); });
    run.manager->GetXMLFromServer(true);
    // No frame has been stepped yet, so the attempt cannot have been seen to end.
    EXPECT_EQ(run.manager->GetAdFromSlot("menu"), nullptr)
        << "no advert before the first download attempt has ended";
    ASSERT_TRUE(run.Settle());

    EXPECT_EQ(ads.feedRequests, 1);
    // The logged address is the link as set, without the "/true" that the request adds.
    EXPECT_TRUE(log.Contains("HouseAdUrls.GetUrlForCurrentPlatform() = " + ads.Link()));
    EXPECT_EQ(HouseAdFiles::ReadText(Cache()), ads.Feed());
    Store& store = run.game.GetStore();
    // Besides the cache file, a good fetch writes its time and the feed's text to the game's
    // store.
    EXPECT_EQ(store.GetString("TimeOfLastAdvertUpdate"), Clock::Now().ToText());
    EXPECT_EQ(store.GetString("HOUSEADXML"), ads.Feed());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(pictured, std::vector<std::string>{"menu"});
    std::shared_ptr<KrHouseAd> ad = run.manager->GetAdFromSlot("menu");
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->AdURL, "com.example.other");
    ASSERT_NE(ad->Picture, nullptr);
    EXPECT_EQ(ad->Picture->Width, 32);
    EXPECT_EQ(ad->Picture->Pixels.front(), 0x3366ccffu);
    // The stored picture is a PNG of its own that reads back the same.
    auto stored = HouseAdFiles::Decode(HouseAdFiles::ReadText(Cache("menu12.png")).value_or(""));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Pixels, ad->Picture->Pixels);
    // Settle ran hundreds of frames after the picture came, so this also shows that a picture once
    // loaded is not fetched again.
    EXPECT_EQ(ads.pictureRequests, 1);
}

TEST_F(KrHouseAdManagerTest, TheCacheStaysInUseThroughEveryFailureOfTheFeedAndPictures) {
    CacheOnce();
    const std::string cached = HouseAdFiles::ReadText(Cache()).value();
    const std::string lastUpdate = "12/24/2026 10:00:00";
    for (Serve mode : {Serve::Refused, Serve::Error500, Serve::Slow, Serve::Oversized,
                       Serve::Truncated, Serve::Garbage}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ads.feedMode = ads.pictureMode = mode;
        // Differs from the cached feed in two ways, a newer "menu" and an extra slot. If any part
        // of a bad download were taken up, time 13 or the slot "new" would show it.
        ads.SetFeed("<feed>" + FeedAd("menu", 13, ads.Picture("menu")) +
                    FeedAd("new", 1, ads.Picture("new")) + "</feed>");
        log.Clear();
        GameRun run(dataDir, mode == Serve::Refused ? RefusingLink() : ads.Link());
        // Stored by hand, so the check at the end of the loop has a value that the failed attempt
        // must leave as it was.
        run.game.GetStore().SetString("TimeOfLastAdvertUpdate", lastUpdate);
        run.manager->GetXMLFromServer(true);
        ASSERT_TRUE(run.Settle());
        // Either message will do, because the modes fail at different stages of the download.
        EXPECT_TRUE(log.Contains("Xml Download Error(") ||
                    log.Contains("KrHouseAdManager: the downloaded"));
        std::shared_ptr<KrHouseAd> ad = run.manager->GetAdFromSlot("menu");
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->UpdateTime, 12);
        EXPECT_NE(ad->Picture, nullptr) << "the cached picture is used";
        EXPECT_EQ(run.manager->GetAdFromSlot("new"), nullptr);
        EXPECT_EQ(HouseAdFiles::ReadText(Cache()), cached);
        EXPECT_EQ(run.game.GetStore().GetString("TimeOfLastAdvertUpdate"), lastUpdate);
    }
}

TEST_F(KrHouseAdManagerTest, APictureThatFailsLeavesItsAdvertWithoutOneAndNoFile) {
    for (Serve mode : {Serve::Refused, Serve::Error500, Serve::Slow, Serve::Oversized,
                       Serve::Truncated, Serve::Garbage, Serve::Good}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Without this a picture or feed from an earlier mode could be found in the cache.
        fs::remove_all(dataDir);
        log.Clear();
        // Only the pictures fail here; the feed keeps its Good mode and is accepted each time.
        ads.pictureMode = mode;
        // A picture of 20 x 20 is too small to be an advert.
        const std::string picture = mode == Serve::Refused
                                        ? RefusingLink() + "/img/menu"
                                        : ads.Picture(mode == Serve::Good ? "tiny" : "menu");
        ads.SetFeed("<feed>" + FeedAd("menu", 12, picture) + "</feed>");
        GameRun run(dataDir, ads.Link());
        run.manager->GetXMLFromServer(true);
        ASSERT_TRUE(run.Settle());
        std::shared_ptr<KrHouseAd> ad = run.manager->GetAdFromSlot("menu");
        ASSERT_NE(ad, nullptr) << "the advert is there, only without its picture";
        EXPECT_EQ(ad->Picture, nullptr);
        // A file left behind would be taken for the cached picture by the next run, since cached
        // pictures are loaded together with the cached feed.
        EXPECT_FALSE(fs::exists(Cache("menu12.png")));
        EXPECT_TRUE(log.Contains("Image Download error: "));
    }
}

TEST_F(KrHouseAdManagerTest, AFailedPictureIsAskedForAgainOnlyAfterAPause) {
    ads.pictureMode = Serve::Error500;
    GameRun run(dataDir, ads.Link());
    run.manager->GetXMLFromServer(true);
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(ads.pictureRequests, 1) << "not once a frame";
    ads.pictureMode = Serve::Good;
    // The pause is measured in frame time, not real time: RETRY_SECONDS * 60 frames of 1/60 s
    // cover it and two more leave room for rounding. These frames do not sleep, so the loop is
    // quick.
    for (int i = 0; i < KrHouseAdManager::RETRY_SECONDS * 60 + 2; ++i) run.game.Step(1.0f / 60);
    // The slot holds a single advert, so asking on every frame keeps returning the same one in
    // spite of the rotation.
    ASSERT_TRUE(
        run.FramesUntil([&] { return run.manager->GetAdFromSlot("menu")->Picture != nullptr; }));
    EXPECT_EQ(ads.pictureRequests, 2);
}

TEST_F(KrHouseAdManagerTest, ACachedFeedServesOnlyOnceADownloadAttemptHasEnded) {
    CacheOnce();
    // With nothing listening at the link, whatever is served can only come from the files of the
    // first run.
    GameRun run(dataDir, RefusingLink());
    run.manager->GetXMLFromServer(true);
    // The cached adverts are already in the list before any frame has run; it is GetAdFromSlot
    // that holds them back until the attempt ends, even when it ends in failure.
    ASSERT_NE(run.manager->AdvertList().size(), 0u);
    EXPECT_NE(run.manager->AdvertList().front()->Picture, nullptr) << "loaded with the cache";
    EXPECT_EQ(run.manager->GetAdFromSlot("menu"), nullptr);
    ASSERT_TRUE(run.Settle());
    EXPECT_NE(run.manager->GetAdFromSlot("menu"), nullptr);
}

TEST_F(KrHouseAdManagerTest, SlotsMatchBySubstringKeepFallbacksApartAndRotateFromTheFeedsEnd) {
    ads.SetFeed("<feed>" + FeedAd("menu1", 1, "") + FeedAd("menu2", 1, "") +
                FeedAd("menuFallBack", 1, "") + FeedAd("shop", 1, "") + "</feed>");
    GameRun run(dataDir, ads.Link());
    run.manager->GetXMLFromServer(true);
    ASSERT_TRUE(run.Settle());
    // Every call moves the slot's rotation on, so the order of the checks below is part of the
    // test.
    const auto next = [&](const std::string& slot) {
        std::shared_ptr<KrHouseAd> ad = run.manager->GetAdFromSlot(slot);
        return ad ? ad->SlotId : "none";
    };
    // "menu" is contained in menu1, menu2 and menuFallBack, but the fallback is left out of the
    // turn: menu2, menu1, then menu2 again.
    EXPECT_EQ(next("menu"), "menu2");
    EXPECT_EQ(next("menu"), "menu1");
    EXPECT_EQ(next("menu"), "menu2");
    EXPECT_EQ(next("menuFallBack"), "menuFallBack");
    EXPECT_EQ(next("menufallback"), "none") << "the substring is case-sensitive";
    EXPECT_EQ(next("shop"), "shop");
    EXPECT_EQ(next("garage"), "none");
    // A new download attempt empties the slots: their rotation starts again.
    run.manager->GetXMLFromServer(true);
    ASSERT_TRUE(run.Settle());
    // The last "menu" given before the new fetch was menu2, so a rotation that went on would give
    // menu1 here.
    EXPECT_EQ(next("menu"), "menu2");
}

TEST_F(KrHouseAdManagerTest, ANewUpdateTimeFetchesThePictureAgainUnderItsNewName) {
    CacheOnce();
    ads.SetFeed("<feed>" + FeedAd("menu", 13, ads.Picture("menu")) + "</feed>");
    GameRun run(dataDir, ads.Link());
    run.manager->GetXMLFromServer(true);
    ASSERT_TRUE(run.Settle());
    // The server outlives the runs: one request came from CacheOnce and one from this run.
    EXPECT_EQ(ads.pictureRequests, 2);
    EXPECT_TRUE(fs::exists(Cache("menu13.png")));
    EXPECT_TRUE(fs::exists(Cache("menu12.png"))) << "the old file stays";
    EXPECT_EQ(run.manager->GetAdFromSlot("menu")->UpdateTime, 13);
}

TEST_F(KrHouseAdManagerTest, SlotIdsFromTheFeedNeverWriteOutsideHouseAds) {
    // Two ids that climb out or name the parent, one with a subfolder, an empty one, and one of
    // 300 characters, more than the 255 bytes that common Linux file systems allow for a name.
    const std::vector<std::string> slots = {"../../x", "a/b", "..", "", std::string(300, 'L')};
    std::string feed = "<feed>";
    for (size_t i = 0; i < slots.size(); ++i)
        feed += FeedAd(slots[i], 1, ads.Picture("p" + std::to_string(i)));
    ads.SetFeed(feed + "</feed>");
    // With the folder already there, a path that climbs through it can be resolved; through a
    // missing folder such a write would fail by itself and prove nothing.
    fs::create_directories(dataDir / "HouseAds");
    GameRun run(dataDir, ads.Link());
    run.manager->GetXMLFromServer(true);
    ASSERT_TRUE(run.Settle());
    EXPECT_EQ(ads.pictureRequests, static_cast<int>(slots.size()));
    for (const auto& advert : run.manager->AdvertList())
        EXPECT_NE(advert->Picture, nullptr) << "shown, even when it cannot be stored";
    // The only directory allowed below dataDir is HouseAds, and files must lie directly in it. A
    // folder "a" made for "a/b" would fail here.
    for (const auto& entry : fs::recursive_directory_iterator(dataDir))
        EXPECT_EQ(entry.is_directory() ? entry.path() : entry.path().parent_path(),
                  dataDir / "HouseAds")
            << entry.path();
    // Where the first id would land if used as it stands: HouseAds/../../x1.png is x1.png beside
    // dataDir.
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "x1.png"));
    // Three of them have names of their own; the empty and the too-long id keep theirs in memory.
    size_t pictures = 0;
    // The cached feed lies in the same folder; counting by extension leaves it out.
    for (const auto& entry : fs::directory_iterator(dataDir / "HouseAds"))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 3u);
}

TEST_F(KrHouseAdManagerTest, AnUnforcedFetchAsksOnlyWhenAnHourHasPassedAndALinkIsSet) {
    struct Case {
        std::string lastUpdate;
        bool linked;
        int requests;
    };
    // An empty time means none is stored, and that counts as due, as does a text that is not a
    // time. Exactly 60 minutes is enough, one second less is not.
    for (const Case& c : std::vector<Case>{{"", true, 1},
                                           {"12/24/2026 09:00:00", true, 1},  // 60 minutes
                                           {"12/24/2026 09:00:01", true, 0},
                                           {"not a time", true, 1},
                                           {"", false, 0}}) {
        SCOPED_TRACE(c.lastUpdate);
        // The server serves all the cases, so its count starts afresh for each.
        ads.feedRequests = 0;
        GameRun run(dataDir, c.linked ? ads.Link() : "");
        if (!c.lastUpdate.empty())
            run.game.GetStore().SetString("TimeOfLastAdvertUpdate", c.lastUpdate);
        run.manager->GetXMLFromServer(false);
        // Settle needs an attempt that ends. Where none was started it would wait out its 20
        // seconds and fail.
        if (run.manager->IsDownloadingFeed()) {
            ASSERT_TRUE(run.Settle());
        }
        EXPECT_EQ(ads.feedRequests, c.requests);
    }
    // Forced with no link: the attempt ends without a request, and says why.
    GameRun run(dataDir, "");
    run.manager->GetXMLFromServer(true);
    // The attempt still ends in a later frame, so OnAdsFetched is called here as it is after a
    // real download.
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(log.Contains("KrHouseAdManager: Xml download string was empty"));
}

}  // namespace
}  // namespace klonky
