// The main thread's cost of a frame while the platform services download: a game frame with
// the house-advert manager idle against one with a picture download running, a feed download
// queued behind it and the consent's location request waiting, all held open by a loopback
// server that answers only once the benchmark is over.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/services/KrConsentForm.h"
#include "game/services/PluginInterface.h"
#include "game/services/houseads/KrHouseAdManager.h"
#include "tests/engine/net/LoopbackServer.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Under the 30 s of game time after which the consent asks again: one location request in
// flight, as a player with a slow network has.
constexpr int FRAMES = 1700;

// Answers the feed at once; holds every picture and location request until released.
struct HoldingServer {
    HoldingServer() {
        server.server.Get("/where", [this](const httplib::Request&, httplib::Response& res) {
            ++locationRequests;
            std::unique_lock lock(mutex);
            release.wait(lock, [this] { return released; });
            res.status = 503;
        });
        server.server.Get("/feed/true", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<feed><ad slotid=\"menu\" updatetime=\"1\" x=\"0\" y=\"0\" active=\"1\" "
                "imgurl=\"" +
                    server.Url("/pic.png") + "\"/></feed>",
                "text/xml");
        });
        server.server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            release.wait(lock, [this] { return released; });
            res.status = 404;
        });
    }
    ~HoldingServer() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        server.Stop();
    }
    LoopbackServer server;
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::atomic<int> locationRequests{0};
};

struct ManagerRun {
    ManagerRun() : dataDir(fs::temp_directory_path() / "klonky_houseads_bench") {
        Log::SetConsoleLevel(LogLevel::Error);
        fs::remove_all(dataDir);
        manager =
            &game.GetScene().CreateObject("KrHouseAdManager").AddComponent<KrHouseAdManager>();
        manager->settings.dataDirectory = dataDir;
        manager->settings.link = holding.server.Url("/feed");
        manager->settings.downloadWaitSeconds = 0;
        manager->settings.http.totalTimeoutMs = 600000;
    }
    ~ManagerRun() { fs::remove_all(dataDir); }
    // The feed taken in, its picture download started and a second feed download queued; the
    // consent's location request on its way.
    void StartDownloads() {
        PluginInterface::UseKeys(
            {{"Consent", {{"LocationEndpoint", holding.server.Url("/where")}}}});
        consent = &game.GetScene().CreateObject("KrConsentForm").AddComponent<KrConsentForm>();
        bool fetched = false;
        manager->OnAdsFetched = [&] { fetched = true; };
        manager->GetXMLFromServer(true);
        for (auto until = std::chrono::steady_clock::now() + 10s;
             !(fetched && manager->IsDownloadingImage()) &&
             std::chrono::steady_clock::now() < until;)
            game.Step(1.0f / 60);
        manager->OnAdsFetched = nullptr;
        manager->GetXMLFromServer(true);
        game.Step(1.0f / 60);
        for (auto until = std::chrono::steady_clock::now() + 10s;
             holding.locationRequests == 0 && std::chrono::steady_clock::now() < until;)
            game.Step(1.0f / 60);
        if (!manager->IsDownloadingImage() || !manager->IsDownloadingFeed() ||
            holding.locationRequests == 0)
            throw std::runtime_error("the downloads did not start");
    }

    fs::path dataDir;
    HoldingServer holding;
    Game game;
    KrHouseAdManager* manager = nullptr;
    KrConsentForm* consent = nullptr;
};

void BM_FrameManagerIdle(benchmark::State& state) {
    ManagerRun run;
    for (auto _ : state) run.game.Step(1.0f / 60);
}
BENCHMARK(BM_FrameManagerIdle)->Iterations(FRAMES);

void BM_FrameWithFeedPictureAndLocationInFlight(benchmark::State& state) {
    ManagerRun run;
    run.StartDownloads();
    for (auto _ : state) run.game.Step(1.0f / 60);
    if (!run.manager->IsDownloadingImage() || !run.manager->IsDownloadingFeed() ||
        run.consent->DownloadedEEALocation())
        state.SkipWithError("a download ended during the measurement");
}
BENCHMARK(BM_FrameWithFeedPictureAndLocationInFlight)->Iterations(FRAMES);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
