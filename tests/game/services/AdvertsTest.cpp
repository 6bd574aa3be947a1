// The adverts hub over the desktop's house-advert provider, with a real message box: the
// rewarded video's reward rules, the interstitial's reloads, the banner's retry, and the
// sponsor slide's countdown on the game clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/services/adverts/Adverts.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"

namespace klonky {
namespace {

constexpr float FRAME = 1.0f / 60;

// House adverts on demand: every slot serves one advert with a picture while `serving`.
struct Shelf {
    bool serving = true;
    std::vector<std::string> asked;
    int pressed = 0;
    std::shared_ptr<HouseAdPicture> picture =
        std::make_shared<HouseAdPicture>(HouseAdPicture{64, 32, std::vector<uint32_t>(64 * 32)});

    SponsorPicker Picker() {
        return [this](const std::string& slot) -> std::optional<SponsorAdvert> {
            asked.push_back(slot);
            if (!serving) return std::nullopt;
            return SponsorAdvert{slot + "1", picture, [this] { ++pressed; }};
        };
    }
    int Asked(const std::string& slot) const {
        return int(std::count(asked.begin(), asked.end(), slot));
    }
};

class AdvertsTest : public ::testing::Test {
  protected:
    AdvertsTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        KrMsgBoxPanel::Build(game.GetScene());
        auto owned = std::make_unique<HouseAdvertProvider>(shelf.Picker());
        provider = owned.get();
        adverts = &game.GetScene().CreateObject("Adverts").AddComponent<Adverts>(std::move(owned));
        Frame();
    }
    void Frame(float dt = FRAME) { game.Step(dt); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void CreateAll() {
        adverts->Banner().Create("banner");
        adverts->Interstitial().Create("interstitial");
        adverts->Video().Create("slide");
    }
    bool DialogShows(const std::string& title, const std::string& text) {
        Frame();
        KrMsgBox* box = KrMsgBox::Instance();
        return box && box->CurrentMessage() && box->CurrentMessage()->Title == title &&
               box->CurrentMessage()->Message == text;
    }

    Shelf shelf;
    Game game;
    HouseAdvertProvider* provider = nullptr;
    Adverts* adverts = nullptr;
};

TEST_F(AdvertsTest, WithNothingToServeTheVideoIsUnavailableAndNeverPays) {
    shelf.serving = false;
    LogCapture log;
    CreateAll();
    EXPECT_TRUE(log.Contains("Google ads: Ad failed to load - error: "));
    int paid = 0;
    EXPECT_FALSE(adverts->Video().IsReady());
    adverts->Video().ShowVideo([&paid] { ++paid; });
    EXPECT_TRUE(DialogShows("VIDEO UNAVAILABLE", "Try again later"));
    EXPECT_EQ(provider->Showing(), HouseAdvertProvider::Shown::None);
    Frames(int(HouseAdvertProvider::SLIDE_SECONDS * 60) + 60);
    EXPECT_EQ(paid, 0);
    // Each ask tried a new load: one at creation, one per readiness check.
    EXPECT_EQ(shelf.Asked("slide"), 3);
}

TEST_F(AdvertsTest, TheSlidePaysOnlyOnceItsFifteenSecondsHaveRun) {
    CreateAll();
    struct Case {
        float watched;  // seconds of game time before the player leaves (or none left)
        bool paid;
    };
    for (Case c : {Case{14.9f, false}, Case{0.0f, false}, Case{15.0f, true}}) {
        SCOPED_TRACE(c.watched);
        int paid = 0;
        ASSERT_TRUE(adverts->Video().IsReady());
        adverts->Video().ShowVideo([&paid] { ++paid; });
        ASSERT_EQ(provider->Showing(), HouseAdvertProvider::Shown::Slide);
        EXPECT_EQ(provider->SecondsLeft(), 15);
        // Frames of 1/60 s, as the game runs, add up to the time watched.
        Frames(int(std::lround(c.watched * 60)));
        if (provider->Showing() == HouseAdvertProvider::Shown::Slide) provider->Close();
        EXPECT_EQ(paid, c.paid ? 1 : 0);
        EXPECT_EQ(provider->Showing(), HouseAdvertProvider::Shown::None);
        Frames(120);
        EXPECT_EQ(paid, c.paid ? 1 : 0) << "paid once, and never after leaving";
    }
}

// The revive panel stops its countdown only when told a video is ready: one that could be
// loaded at the ask must say so then, not only when it is shown a moment later.
TEST_F(AdvertsTest, AVideoThatArrivesAfterAFailedLoadIsReadyAtTheFirstAsk) {
    shelf.serving = false;
    CreateAll();
    shelf.serving = true;
    EXPECT_TRUE(adverts->Video().IsReady());
}

TEST_F(AdvertsTest, TheSecondOfferReplacesTheFirstsReward) {
    CreateAll();
    int first = 0, second = 0;
    // The first screen's slide is left early; the second's is watched.
    adverts->Video().ShowVideo([&first] { ++first; });
    Frames(60);
    provider->Close();
    ASSERT_TRUE(adverts->Video().IsReady()) << "a closed slide starts the next load";
    adverts->Video().ShowVideo([&second] { ++second; });
    Frames(15 * 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdvertsTest, ThePausedGameHoldsTheSlidesCountdown) {
    CreateAll();
    int paid = 0;
    adverts->Video().ShowVideo([&paid] { ++paid; });
    Frames(5 * 60);
    game.SetPaused(true);
    Frames(30 * 60);
    EXPECT_EQ(provider->SecondsLeft(), 10);
    EXPECT_EQ(paid, 0);
    game.SetPaused(false);
    Frames(10 * 60 - 1);
    EXPECT_EQ(paid, 0);
    Frame();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdvertsTest, APressOpensTheAdvertOnShowAndCloseTakesItDown) {
    CreateAll();
    int opened = 0;
    adverts->Interstitial().OnIniterstitialOpened = [&opened] { ++opened; };
    ASSERT_TRUE(adverts->Interstitial().IsInterstitialReady());
    adverts->Interstitial().ShowIntersitial();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(provider->Showing(), HouseAdvertProvider::Shown::Interstitial);
    provider->Press();
    EXPECT_EQ(shelf.pressed, 1);
    provider->Close();
    EXPECT_EQ(provider->Showing(), HouseAdvertProvider::Shown::None);
    // With nothing full-screen on show, a press goes to the banner.
    adverts->Banner().ShowBanner();
    provider->Press();
    EXPECT_EQ(shelf.pressed, 2);
}

TEST_F(AdvertsTest, AClosedInterstitialWaitsForTheNextReadinessCheckToReload) {
    CreateAll();
    ASSERT_EQ(shelf.Asked("interstitial"), 1);
    adverts->Interstitial().ShowIntersitial();
    provider->Close();
    Frames(10 * 60);
    EXPECT_EQ(shelf.Asked("interstitial"), 1) << "no close callback: nothing reloads";
    EXPECT_FALSE(adverts->Interstitial().IsInterstitialReady());
    Frames(int(InterstitialAdvert::LOAD_DELAY * 60) - 2);
    EXPECT_EQ(shelf.Asked("interstitial"), 1) << "the load waits half a second";
    Frames(3);
    EXPECT_EQ(shelf.Asked("interstitial"), 2);
    EXPECT_TRUE(adverts->Interstitial().IsInterstitialReady());

    // With a close callback the next one loads as this one closes.
    int closed = 0;
    adverts->Interstitial().OnIniterstitialClosed = [&closed] { ++closed; };
    adverts->Interstitial().ShowIntersitial();
    provider->Close();
    EXPECT_EQ(closed, 1);
    Frames(60);
    EXPECT_EQ(shelf.Asked("interstitial"), 3);
}

TEST_F(AdvertsTest, ABannerThatFailedToLoadShowsOnceAnAdvertArrives) {
    shelf.serving = false;
    CreateAll();
    adverts->Banner().ShowBanner();
    EXPECT_FALSE(adverts->Banner().isShowing());
    EXPECT_EQ(provider->Banner(), nullptr);
    shelf.serving = true;
    // The next screen that wants it tries again.
    adverts->Banner().ShowBanner();
    EXPECT_TRUE(adverts->Banner().isShowing());
    ASSERT_NE(provider->Banner(), nullptr);
    adverts->Banner().HideBanner();
    EXPECT_EQ(provider->Banner(), nullptr);
}

}  // namespace
}  // namespace klonky
