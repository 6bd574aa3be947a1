#include "app/App.h"

#include <iostream>

#include "app/LaunchOptions.h"
#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Game.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/store/SqliteBackend.h"

namespace klonky {
namespace {

int RunHeadless(Game& game, const LaunchOptions& options) {
    const float dt = options.deltaTime;
    auto step = [&] { game.Step(dt); };
    int exitCode = 0;
    if (!options.scriptFile.empty()) {
        ScenarioDriver driver(game, dt, step);
        exitCode = driver.RunFile(options.scriptFile);
    }
    if (exitCode == 0 && options.frames >= 0) {
        for (long i = 0; i < options.frames && !game.QuitRequested(); ++i) step();
    } else if (exitCode == 0 && options.scriptFile.empty()) {
        while (!game.QuitRequested()) step();
    }
    game.Quit();
    return exitCode;
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "klonky: " << parsed.error << "\n";
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options.logFile.empty() && !Log::AlsoWriteTo(options.logFile)) {
        std::cerr << "klonky: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDirectory() : options.contentDir;
    if (options.validateContent) {
        std::cout << "content in " << contentDir.string() << " is valid\n";
        return 0;
    }
    if (options.seed) Random::SeedAll(*options.seed);
    if (options.clockStart) Clock::UseFakeTime(*DateTime::Parse(*options.clockStart));

    if (!options.headless && options.scriptFile.empty()) {
        std::cerr << "klonky: this build has no window front-end yet; run with --headless\n";
        return 2;
    }
    std::unique_ptr<StoreBackend> save;
    try {
        save = SqliteBackend::Open(options.dataDir.empty() ? DefaultDataDir() : options.dataDir);
    } catch (const StoreOpenError& e) {
        std::cerr << "klonky: " << e.what() << "\n";
        return 1;
    }
    Game game(std::move(save));
    return RunHeadless(game, options);
}

}  // namespace klonky
