#pragma once
// The command line: a contract that tests, tools and benchmarks rely on.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace klonky {

struct LaunchOptions {
    std::filesystem::path dataDir;  // empty: the default ($XDG_DATA_HOME/klonkybattles)
    std::filesystem::path contentDir;
    std::filesystem::path scriptFile;
    std::filesystem::path logFile;
    std::filesystem::path screenshotFile;  // after the run, the last frame as PNG
    std::filesystem::path recordFile;      // the session is written there as it is played
    std::filesystem::path replayFile;      // a recorded session played again, headless
    std::optional<uint64_t> seed;
    std::optional<std::string> clockStart;  // "MM/dd/yyyy HH:mm:ss": a fake clock from there
    bool headless = false;
    bool validateContent = false;
    bool gallery = false;  // the UI and drawing gallery instead of the game
    bool help = false;
    float deltaTime = 1.0f / 60.0f;
    bool deltaTimeGiven = false;
    long frames = -1;           // -1: until the game quits (or the script ends)
    std::string battle;         // "A:LEVEL,B:LEVEL": one battle on screen
    std::string contactSheet;   // a kind of contact sheet to write to screenshotFile
    int simulateBattles = -1;   // -1: play; else this many bot battles in a store of their own
    int simulateCampaign = -1;  // -1: play; else each campaign round this many times
    int simulateGauntlet = -1;  // -1: play; else this many gauntlet runs
    int botBattles = -1;        // -1: play; else this many battles tapped through the screen
    int autoplayDays = -1;      // -1: play; else a player plays this many days, headless
    std::filesystem::path exportSave;  // write the save's blob there and exit
    std::filesystem::path importSave;  // replace the save with that blob and exit
    // The saved-games folder to keep as the setting; empty: back to cloud/ in the data directory.
    std::optional<std::string> saveFolder;
    // The stage battles are fought on; none: one picked by the seed.
    std::optional<std::string> stage;
};

// The frame steps --dt accepts, in seconds.
inline constexpr double MIN_DELTA_TIME = 0.0001;
inline constexpr double MAX_DELTA_TIME = 1.0;

struct ParseResult {
    LaunchOptions options;
    std::string error;  // non-empty: print it and exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// $XDG_DATA_HOME/klonkybattles, else ~/.local/share/klonkybattles.
std::filesystem::path DefaultDataDir();

}  // namespace klonky
