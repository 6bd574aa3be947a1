// The stored consent answer: any integer above 0 reads as true, an answer writes both keys.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/services/KrConsentForm.h"
#include "game/services/PluginInterface.h"
#include "tests/engine/net/LoopbackServer.h"

namespace klonky {
namespace {

TEST(KrConsentFormTest, StoredIntegersAboveZeroReadAsTrue) {
    struct Case {
        std::optional<int> stored;
        bool expected;
    };
    for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, true},
                   Case{-1, false}}) {
        // Each case gets its own Game so that no value stored by another is seen; the first one
        // depends on both keys being absent.
        Game game;
        if (c.stored) {
            game.GetStore().SetInt(KrConsentForm::HAS_PICKED_CONSENT_KEY, *c.stored);
            game.GetStore().SetInt(KrConsentForm::PERSONALISED_ADS_KEY, *c.stored);
        }
        // The -99 only labels the case with nothing stored in a failure message, apart from the
        // real -1 case.
        EXPECT_EQ(KrConsentForm::HasPickedConsent(), c.expected) << c.stored.value_or(-99);
        EXPECT_EQ(KrConsentForm::PersonalisedAdsAllowed(), c.expected) << c.stored.value_or(-99);
    }
}

TEST(KrConsentFormTest, AnAnswerMarksTheQuestionAnsweredAndStoresItAsOneOrZero) {
    Game game;
    Store& store = game.GetStore();
    KrConsentForm::SetPersonalisedAdsStatus(false);
    // The default of -1 tells a key that was never written from one holding 0, which matters for
    // the refusal on the next line.
    EXPECT_EQ(store.GetInt(KrConsentForm::HAS_PICKED_CONSENT_KEY, -1), 1);
    EXPECT_EQ(store.GetInt(KrConsentForm::PERSONALISED_ADS_KEY, -1), 0);
    EXPECT_TRUE(KrConsentForm::HasPickedConsent());
    EXPECT_FALSE(KrConsentForm::PersonalisedAdsAllowed());

    KrConsentForm::SetPersonalisedAdsStatus(true);
    EXPECT_EQ(store.GetInt(KrConsentForm::PERSONALISED_ADS_KEY, -1), 1);
    EXPECT_TRUE(KrConsentForm::HasPickedConsent());
}

}  // namespace
}  // namespace klonky

// ---- the location check, against a real server on loopback ----
namespace klonky {
namespace {

struct LocationRun {
    explicit LocationRun(const std::string& endpoint) {
        PluginInterface::UseKeys({{"Consent", {{"LocationEndpoint", endpoint}}}});
    }
    // The keys are shared by the process, so they are emptied here to keep this run's endpoint
    // from reaching the next test.
    ~LocationRun() { PluginInterface::UseKeys(nlohmann::json::object()); }

    KrConsentForm& Start(bool onStartScreen) {
        // The hooks and the subscription are attached before the first frame is stepped, so
        // nothing that happens in a frame is missed. They capture `this`, so a LocationRun must
        // not be moved or copied.
        form = &game.GetScene().CreateObject("KrConsentForm").AddComponent<KrConsentForm>();
        form->startShowing = [onStartScreen] { return onStartScreen; };
        form->showConsentScreen = [this] { ++consentScreens; };
        forwarded = form->ConsentForwarded.Subscribe([this](const AdvertConsent& c) {
            last = c;
            ++forwards;
        });
        return *form;
    }
    // Frames of `frameSeconds` until `done` or five seconds of wall time.
    template <typename Pred>
    void StepUntil(Pred done, float frameSeconds = 0.02f) {
        // Gives up silently after five seconds, so callers check the condition again afterwards.
        // `done` is asked before the first step, so no frame runs when it already holds.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            game.Step(frameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // `seconds` of game time in one-second frames, letting any request finish in between.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            game.Step(1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Game game;
    KrConsentForm* form = nullptr;
    int consentScreens = 0;
    int forwards = 0;
    AdvertConsent last;
    // Declared last and so destroyed first, ending the subscription while the game holding the
    // form still exists.
    Subscription forwarded;
};

std::atomic<int>& ServeLocation(LoopbackServer& server, std::string body, int status = 200) {
    // One counter serves every call of this function and outlives each server. It starts again at
    // 0 here, so only the latest server's count means anything. It is atomic because the handler
    // raises it on a server thread.
    static std::atomic<int> requests;
    requests = 0;
    // The body is captured by value because the handler runs after this function has returned.
    server.server.Get("/where", [body, status](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = status;
        res.set_content(body, "application/json");
    });
    return requests;
}

TEST(KrConsentFormLocationTest, OutsideTheAreaAFreshInstallConsentsWithoutAQuestion) {
    LoopbackServer server;
    std::atomic<int>& requests =
        ServeLocation(server, R"({"is_request_in_eea_or_unknown": false})");
    LocationRun run(server.Url("/where"));
    KrConsentForm& form = run.Start(true);
    run.StepUntil([&] { return form.DownloadedEEALocation(); });

    ASSERT_TRUE(form.DownloadedEEALocation());
    EXPECT_FALSE(KrConsentForm::IsInEEAOrUnknown());
    EXPECT_EQ(run.game.GetStore().GetInt(KrConsentForm::HAS_PICKED_CONSENT_KEY, -1), 1);
    EXPECT_EQ(run.game.GetStore().GetInt(KrConsentForm::PERSONALISED_ADS_KEY, -1), 1);
    EXPECT_EQ(run.consentScreens, 0);
    // The forwarded answer and the stored one must agree: consent is "1" and the rules do not
    // apply, which the network values give as "0".
    EXPECT_EQ(run.last.consentText, "1");
    EXPECT_EQ(run.last.rulesApply, std::optional<bool>(false));
    EXPECT_EQ(form.NetworkConsent().at("gdpr"), "0");
    EXPECT_EQ(form.NetworkConsent().at("gdpr_consent_available"), "true");

    // Known once: the routine asks no more.
    run.Wait(65);
    // The 65 seconds cover two of the 30-second repeats that follow a failed answer, so a routine
    // that kept asking would show more than one request.
    EXPECT_EQ(requests.load(), 1);
}

TEST(KrConsentFormLocationTest, InsideTheAreaTheQuestionOpensOnlyOverTheStartScreen) {
    for (bool onStart : {true, false}) {
        LoopbackServer server;
        ServeLocation(server, R"({"is_request_in_eea_or_unknown": true})");
        LocationRun run(server.Url("/where"));
        KrConsentForm& form = run.Start(onStart);
        run.StepUntil([&] { return form.DownloadedEEALocation(); });

        ASSERT_TRUE(form.DownloadedEEALocation()) << onStart;
        EXPECT_TRUE(KrConsentForm::IsInEEAOrUnknown());
        // The location is learnt in both rounds; only the question depends on the start screen
        // showing. The "gdpr" value follows the same split and is absent when the question was not
        // opened.
        EXPECT_EQ(run.consentScreens, onStart ? 1 : 0);
        // Not answered: the question comes before the next results instead.
        EXPECT_FALSE(KrConsentForm::HasPickedConsent());
        EXPECT_EQ(form.NetworkConsent().count("gdpr"), onStart ? 1u : 0u);
        // This answer is read through static calls, so it is put back before the next round or
        // test.
        KrConsentForm::SetInEEAOrUnknown(false);
    }
}

TEST(KrConsentFormLocationTest, AnAnswerGivenIsNeverChangedByTheLocation) {
    LoopbackServer server;
    ServeLocation(server, R"({"is_request_in_eea_or_unknown": false})");
    LocationRun run(server.Url("/where"));
    // Stored before the form starts. The same location answer gives a fresh install consent, so
    // the refusal surviving shows that an existing answer wins, and nothing is forwarded either.
    KrConsentForm::SetPersonalisedAdsStatus(false);
    KrConsentForm& form = run.Start(true);
    run.StepUntil([&] { return form.DownloadedEEALocation(); });
    ASSERT_TRUE(form.DownloadedEEALocation());
    EXPECT_FALSE(KrConsentForm::PersonalisedAdsAllowed());
    EXPECT_EQ(run.forwards, 0);
}

TEST(KrConsentFormLocationTest, AFailedOrGarbledAnswerChangesNothingAndIsAskedAgainIn30Seconds) {
    struct Case {
        const char* body;
        int status;
    };
    // Four ways to fail: an error status with a readable body, a body that is not JSON, JSON that
    // is not an object, and the right field holding a text instead of a boolean.
    for (Case c : {Case{"{}", 500}, Case{"not json", 200}, Case{"[true]", 200},
                   Case{R"({"is_request_in_eea_or_unknown": "yes"})", 200}}) {
        LoopbackServer server;
        std::atomic<int>& requests = ServeLocation(server, c.body, c.status);
        LocationRun run(server.Url("/where"));
        KrConsentForm& form = run.Start(true);
        // The handler counts a request before its reply is sent, so the five seconds that follow
        // let the reply arrive and also show that the question is not repeated early.
        run.StepUntil([&] { return requests.load() == 1; });
        run.Wait(5);
        EXPECT_FALSE(form.DownloadedEEALocation()) << c.body;
        EXPECT_FALSE(KrConsentForm::HasPickedConsent()) << c.body;
        EXPECT_EQ(requests.load(), 1) << c.body;
        // Brings the time since the first request to about 35 seconds: past one 30-second wait but
        // short of a second, hence exactly two requests.
        run.Wait(30);
        EXPECT_EQ(requests.load(), 2) << c.body;
        EXPECT_EQ(run.consentScreens, 0) << c.body;
    }
}

TEST(KrConsentFormLocationTest, NoEndpointNoRequestAndARefusedOneIsHarmless) {
    {
        // The braces end this run before the next one sets its endpoint; its destructor empties
        // the shared keys and would otherwise wipe the new address.
        LocationRun run("");
        KrConsentForm& form = run.Start(true);
        run.Wait(40);
        EXPECT_FALSE(form.DownloadedEEALocation());
    }
    LoopbackServer gone;
    // The address is taken while the server is up; after Stop it is well formed but nothing
    // answers there.
    const std::string address = gone.Url("/where");
    gone.Stop();
    LocationRun run(address);
    KrConsentForm& form = run.Start(true);
    // Long enough to go past the 30-second repeat, so more than the first refusal is covered.
    run.Wait(40);
    EXPECT_FALSE(form.DownloadedEEALocation());
    EXPECT_FALSE(KrConsentForm::HasPickedConsent());
}

}  // namespace
}  // namespace klonky
