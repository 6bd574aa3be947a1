#pragma once
// Scenario scripts: one command a line, '#' comments. Every command of a script is checked
// before the first runs, so a typo fails at once (exit 2) instead of half-way. Subsystems add
// their own commands with Register (taps and screens come from the UI, for example).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace klonky {

class Game;

struct ScenarioLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // split on spaces; "quoted text" is one argument
    std::string rest;               // everything after the command, as written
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
    // stepFrame advances the whole front-end by one frame (input, game, drawing).
    ScenarioDriver(Game& game, float deltaTime, std::function<void()> stepFrame);

    // minArgs..maxArgs arguments; maxArgs < 0 means any number.
    void Register(const std::string& name, int minArgs, int maxArgs, Handler handler,
                  std::string usage = {});

    // Exit codes: 0 all passed, 1 an expectation failed, 2 the script is malformed.
    int RunFile(const std::filesystem::path& file);
    int RunText(const std::string& text, const std::string& sourceName = "script");

    void StepFrames(long count);
    Game& GetGame() { return game; }
    float DeltaTime() const { return deltaTime; }
    const LogCapture& Log() const { return log; }

    // "text" -> text; other arguments unchanged.
    static std::string Unquote(const std::string& arg);

private:
    struct Command {
        int minArgs;
        int maxArgs;
        Handler handler;
        std::string usage;
    };
    void RegisterBuiltins();
    static bool Parse(const std::string& text, std::vector<ScenarioLine>& lines, std::string& error);

    Game& game;
    float deltaTime;
    std::function<void()> stepFrame;
    std::map<std::string, Command> commands;
    LogCapture log;
};

}  // namespace klonky
