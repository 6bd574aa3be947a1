// The main thread's cost of a frame while the house adverts download: a game frame with the
// manager idle against one with a picture download running and a feed download queued behind
// it, both held open by a loopback server that answers only once the benchmark is over.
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
#include "game/services/houseads/KrHouseAdManager.h"
#include "tests/engine/net/LoopbackServer.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Answers the feed at once; holds every picture until released.
struct HoldingServer {
    HoldingServer() {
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
    // The feed taken in, its picture download started and a second feed download queued.
    void StartDownloads() {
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
        if (!manager->IsDownloadingImage() || !manager->IsDownloadingFeed())
            throw std::runtime_error("the downloads did not start");
    }

    fs::path dataDir;
    HoldingServer holding;
    Game game;
    KrHouseAdManager* manager = nullptr;
};

void BM_FrameManagerIdle(benchmark::State& state) {
    ManagerRun run;
    for (auto _ : state) run.game.Step(1.0f / 60);
}
BENCHMARK(BM_FrameManagerIdle);

void BM_FrameWithFeedAndPictureInFlight(benchmark::State& state) {
    ManagerRun run;
    run.StartDownloads();
    for (auto _ : state) run.game.Step(1.0f / 60);
    if (!run.manager->IsDownloadingImage() || !run.manager->IsDownloadingFeed())
        state.SkipWithError("a download ended during the measurement");
}
BENCHMARK(BM_FrameWithFeedAndPictureInFlight);

}  // namespace
}  // namespace klonky

BENCHMARK_MAIN();
