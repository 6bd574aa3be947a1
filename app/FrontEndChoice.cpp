#include "app/FrontEndChoice.h"

#include <fstream>
#include <sstream>

#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/platform/Replay.h"
#include "engine/platform/SdlWindowFrontEnd.h"
#include "engine/scenario/ScenarioDriver.h"

namespace klonky {
namespace {

// Drawing real pixels costs a few milliseconds a frame, so a headless run draws them only
// when something will look at them.
bool ScriptTakesScreenshots(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        if (words >> command && command == "screenshot") return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<FrontEnd> ChooseFrontEnd(Game& game, const LaunchOptions& options,
                                         ReplayPlayer* replay) {
    // A script runs in a window too, in real time, unless --headless: that is how a test
    // plays the game as a player meets it (real clock, real sound device).
    if (options.headless) {
        HeadlessFrontEnd::Settings settings;
        settings.deltaTime = options.deltaTime;
        settings.replay = replay;
        if (replay) settings.size = replay->Played().size;
        settings.software =
            !options.screenshotFile.empty() ||
            (!options.scriptFile.empty() && ScriptTakesScreenshots(options.scriptFile));
        return std::make_unique<HeadlessFrontEnd>(game, settings);
    }
    SdlWindowFrontEnd::Settings settings;
    if (options.deltaTimeGiven) settings.fixedDeltaTime = options.deltaTime;
    return std::make_unique<SdlWindowFrontEnd>(game, settings);
}

void RegisterFrontEndCommands(ScenarioDriver& driver, FrontEnd& frontEnd) {
    driver.Register(
        "screenshot", 1, 1,
        [&frontEnd](const ScenarioLine& line) {
            const std::string& file = line.args[0];
            if (frontEnd.SaveScreenshot(file)) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected a screenshot in " + file +
                                         ", but it could not be written");
        },
        "screenshot FILE");
}

}  // namespace klonky
