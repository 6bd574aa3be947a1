/*
 * Registers the script commands that show adverts, check them and feed the house adverts. The
 * commands hold the game and look up the scene's objects each time they run, so they work on
 * whatever the scene has at that moment. A script that needs pictures runs use-house-ad-feed
 * first, which only starts the download, and then wait-house-ad-pictures, which steps the game
 * until enough have arrived. Failures come back as outcomes with a message for the script.
 */
#include "game/services/adverts/AdvertScenarioCommands.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/game/Game.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/services/PluginInterface.h"
#include "game/services/adverts/Adverts.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/services/houseads/KrHouseAdManager.h"

namespace klonky {
namespace {

// Null both when the scene has no Adverts and when its provider is of another kind; the pointer
// form of dynamic_cast gives null instead of throwing.
HouseAdvertProvider* HouseAdverts(Game& game) {
    Adverts* adverts = game.GetScene().FindObjectOfType<Adverts>(true);
    return adverts ? dynamic_cast<HouseAdvertProvider*>(&adverts->Provider()) : nullptr;
}

// The banner is looked up apart from the full-screen adverts, so it can count as shown along with
// one of them. Any other word is taken as "slide", so the caller has to check the kind first.
bool Shows(const HouseAdvertProvider& provider, const std::string& kind) {
    if (kind == "banner") return provider.Banner() != nullptr;
    if (kind == "interstitial")
        return provider.Showing() == HouseAdvertProvider::Shown::Interstitial;
    return provider.Showing() == HouseAdvertProvider::Shown::Slide;
}

// Counts the adverts whose picture is there; those listed without one yet do not count.
int PicturesIn(const KrHouseAdManager& manager) {
    int count = 0;
    for (const auto& advert : manager.AdvertList()) count += advert->Picture ? 1 : 0;
    return count;
}

// How long a script waits at most for the house adverts' downloads, in frames.
constexpr long MAX_WAIT_FRAMES = 60 * 60;

}  // namespace

// The handlers keep plain pointers to the game and, for the wait, to the driver, so both must
// outlive the registered commands.
void RegisterAdvertCommands(ScenarioDriver& driver) {
    Game* game = &driver.GetGame();
    driver.Register(
        "expect-advert", 2, 2,
        [game](const ScenarioLine& line) {
            const std::string& kind = line.args[0];
            const std::string& state = line.args[1];
            if (kind != "banner" && kind != "interstitial" && kind != "slide")
                return ScenarioOutcome::Fail("expected banner, interstitial or slide, found \"" +
                                             kind + "\"");
            if (state != "shown" && state != "hidden")
                return ScenarioOutcome::Fail("expected shown or hidden, found \"" + state + "\"");
            HouseAdvertProvider* provider = HouseAdverts(*game);
            if (!provider) return ScenarioOutcome::Fail("the scene has no house adverts");
            // Compares two booleans, so "hidden" passes when the advert is not up (false ==
            // false). Past this line the real state is the opposite of the expected one, which is
            // how the message below can name it.
            if (Shows(*provider, kind) == (state == "shown")) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected the " + kind + " advert " + state +
                                         ", but it is " + (state == "shown" ? "hidden" : "shown"));
        },
        "banner|interstitial|slide shown|hidden");

    driver.Register(
        "show-advert", 1, 1,
        [game](const ScenarioLine& line) {
            const std::string& kind = line.args[0];
            Adverts* adverts = game->GetScene().FindObjectOfType<Adverts>(true);
            if (!adverts) return ScenarioOutcome::Fail("the scene has no adverts");
            // As the screens ask: a missing advert says so the game's own way.
            if (kind == "interstitial")
                adverts->Interstitial().ShowIntersitial();
            else if (kind == "slide")
                adverts->Video().ShowVideo();
            else
                return ScenarioOutcome::Fail("expected interstitial or slide, found \"" + kind +
                                             "\"");
            // A pass means only that the advert was asked for, not that one appeared;
            // expect-advert checks that.
            return ScenarioOutcome::Pass();
        },
        "interstitial|slide");

    driver.Register(
        "use-house-ad-feed", 1, 1,
        [game](const ScenarioLine& line) {
            Scene& scene = game->GetScene();
            // Makes a manager when the scene has none, so that the later wait finds one. The link
            // has to be set before the fetch is started.
            KrHouseAdManager* manager = scene.FindObjectOfType<KrHouseAdManager>(true);
            if (!manager)
                manager = &scene.CreateObject("KrHouseAdManager").AddComponent<KrHouseAdManager>();
            manager->settings.link = line.args[0];
            manager->GetXMLFromServer(true);
            return ScenarioOutcome::Pass();
        },
        "LINK");

    // Downloads run in real time: the script waits for them by frames, with a bound.
    ScenarioDriver* d = &driver;
    driver.Register(
        "wait-house-ad-pictures", 1, 1,
        [game, d](const ScenarioLine& line) {
            const int wanted = std::stoi(line.args[0]);
            // Asks for the manager again at each check, as it may not exist yet. The feed must be
            // finished too, so even a wait for 0 pictures lasts until then.
            auto ready = [game, wanted] {
                KrHouseAdManager* manager =
                    game->GetScene().FindObjectOfType<KrHouseAdManager>(true);
                return manager && !manager->IsDownloadingFeed() && PicturesIn(*manager) >= wanted;
            };
            // Stepping frames lets the game go on while the sleep gives the downloads real time.
            // The bound is 3600 frames, so a wait that fails takes at least 3.6 s.
            for (long frame = 0; frame < MAX_WAIT_FRAMES && !ready(); ++frame) {
                d->StepFrames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Checked once more because the last frame stepped may have brought the final picture
            // just as the bound ended the loop.
            if (ready()) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected " + line.args[0] +
                                         " house-advert pictures, but they did not arrive");
        },
        "N");
}

}  // namespace klonky
