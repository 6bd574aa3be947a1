#pragma once
// Scenario scripts: one command a line, '#' comments. Every command of a script is checked
// before the first runs, so a typo fails at once (exit 2) instead of half-way. Subsystems add
// their own commands with Register (taps and screens come from the UI, for example).
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace klonky {

class Game;

struct ScenarioLine {
    int number = 0;
    std::string command;
    // Split on spaces; "quoted text" is one argument, without its quotes.
    std::vector<std::string> args;
    std::vector<bool> quoted;      // whether each argument was written in quotes
    std::vector<size_t> argStart;  // where each argument starts in `rest`
    std::string rest;              // everything after the command, as written

    // Free text from argument `index` on: that argument alone when it is the last (so a
    // quoted text loses its quotes), else the rest of the line as written.
    std::string TextFrom(size_t index) const;
};

// What a command says: nothing on success, else what was expected and what was found.
struct ScenarioOutcome {
    bool ok = true;
    std::string message;
    static ScenarioOutcome Pass() { return {}; }
    static ScenarioOutcome Fail(std::string why) { return {false, std::move(why)}; }
};

class ScenarioDriver {
  public:
    using Handler = std::function<ScenarioOutcome(const ScenarioLine&)>;
    // stepFrame advances the whole front-end by one frame (input, game, drawing). A fixed
    // deltaTime makes waits a known count of frames; without one (a window in real time) a
    // wait runs frames until that much game time has passed.
    ScenarioDriver(Game& game, std::optional<float> deltaTime, std::function<void()> stepFrame);

    // minArgs..maxArgs arguments; maxArgs < 0 means any number.
    void Register(const std::string& name, int minArgs, int maxArgs, Handler handler,
                  std::string usage = {});

    // Exit codes: 0 all passed, 1 an expectation failed, 2 the script is malformed.
    int RunFile(const std::filesystem::path& file);
    int RunText(const std::string& text, const std::string& sourceName = "script");

    void StepFrames(long count);
    Game& GetGame() { return game; }
    const LogCapture& Log() const { return log; }

  private:
    struct Command {
        int minArgs;
        int maxArgs;
        Handler handler;
        std::string usage;
    };
    void RegisterBuiltins();
    static bool Parse(const std::string& text, std::vector<ScenarioLine>& lines,
                      std::string& error);

    Game& game;
    std::optional<float> deltaTime;
    std::function<void()> stepFrame;
    std::map<std::string, Command> commands;
    LogCapture log;
};

}  // namespace klonky
