/*
 * Runs a text script against a game, one command per line, stopping at the first failure. RunFile
 * loads the text and RunText parses it, checking every command's name and argument count before
 * running the first, so a typo near the end cannot leave the game half driven. Handlers sit in a
 * table filled by the constructor and Register, and most act on the game or step its frames. The
 * result is 0 when the script ends or the game quits, 1 when a command fails, and 2 when the
 * script is unreadable or malformed.
 */
#include "engine/scenario/ScenarioDriver.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"

namespace klonky {
namespace {

// The whole text must be the number: "12x" stops early and fails, as do an empty text, a leading
// plus sign and a value too large for long.
bool ParseLong(const std::string& text, long& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& out) {
    // On an empty text strtod stops where it began, which is also the end, so the test below would
    // accept it.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The finite test turns away "inf", "nan" and overflows such as 1e999, which strtod itself
    // accepts.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// How a stored value reads in a script: ints as decimals, floats in their shortest exact
// form, texts as they are.
std::string Describe(const StoreValue* value) {
    // A script can expect this very word to check that a key is not set.
    if (!value) return "(absent)";
    if (auto* i = std::get_if<int32_t>(value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(value)) {
        char buffer[64];
        // A whole float loses its point here: 3.0 reads "3", the same as the integer.
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, ptr);
    }
    return std::get<std::string>(*value);
}

}  // namespace

ScenarioDriver::ScenarioDriver(Game& g, std::optional<float> dt, std::function<void()> step)
    : game(g), deltaTime(dt), stepFrame(std::move(step)) {
    // The handlers registered here capture this, so the driver must stay at its address while they
    // are in use.
    RegisterBuiltins();
}

void ScenarioDriver::Register(const std::string& name, int minArgs, int maxArgs, Handler handler,
                              std::string usage) {
    // A name registered again replaces the earlier command, builtins included. A negative maxArgs
    // means no upper limit. Handlers may index their arguments up to minArgs unchecked, because
    // RunText has counted them.
    commands[name] = Command{minArgs, maxArgs, std::move(handler), std::move(usage)};
}

std::string ScenarioLine::TextFrom(size_t index) const {
    if (index >= args.size()) return {};
    // A last argument comes back without its quotes. Otherwise the raw text is returned, inner
    // spaces and quotes kept: for the rest say "a  b", index 1 gives a  b and index 0 gives the
    // whole of it.
    if (index + 1 == args.size()) return args[index];
    return rest.substr(argStart[index]);
}

void ScenarioDriver::StepFrames(long count) {
    for (long i = 0; i < count && !game.QuitRequested(); ++i) stepFrame();
}

bool ScenarioDriver::Parse(const std::string& text, std::vector<ScenarioLine>& lines,
                           std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so messages name the line an editor shows.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t first = raw.find_first_not_of(" \t");
        // A # starts a comment only as the first visible character; later in a line it belongs to
        // an argument.
        if (first == std::string::npos || raw[first] == '#') continue;
        ScenarioLine line;
        line.number = number;
        size_t i = first;
        while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') ++i;
        line.command = raw.substr(first, i - first);
        size_t restStart = raw.find_first_not_of(" \t", i);
        if (restStart != std::string::npos) {
            line.rest = raw.substr(restStart);
            while (!line.rest.empty() && (line.rest.back() == ' ' || line.rest.back() == '\t'))
                line.rest.pop_back();
        }
        for (size_t j = 0; j < line.rest.size();) {
            if (line.rest[j] == ' ' || line.rest[j] == '\t') {
                ++j;
                continue;
            }
            size_t start = j;
            // Start, text and quoted flag are pushed together, so one index fits all three lists.
            // For a quoted argument the start is the opening quote itself.
            line.argStart.push_back(start);
            if (line.rest[j] == '"') {
                // There are no escapes: the next quote closes the argument, and two in a row give
                // an empty one. A quote in the middle of a bare word is an ordinary character.
                size_t close = line.rest.find('"', j + 1);
                if (close == std::string::npos) {
                    error = "line " + std::to_string(number) + ": a quote is not closed";
                    return false;
                }
                line.args.push_back(line.rest.substr(start + 1, close - start - 1));
                line.quoted.push_back(true);
                j = close + 1;
            } else {
                while (j < line.rest.size() && line.rest[j] != ' ' && line.rest[j] != '\t') ++j;
                line.args.push_back(line.rest.substr(start, j - start));
                line.quoted.push_back(false);
            }
        }
        lines.push_back(std::move(line));
    }
    return true;
}

int ScenarioDriver::RunFile(const std::filesystem::path& file) {
    std::error_code error;
    // Some systems let a directory be opened like a file; it would then read as an empty script
    // and pass. A missing path gives false here and is reported by the open below.
    if (std::filesystem::is_directory(file, error)) {
        std::cerr << "scenario: cannot read " << file.string()
                  << ": it is a directory, not a script\n";
        return 2;
    }
    // Cleared so that an error left by some earlier call is not reported as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "scenario: cannot read " << file.string() << ": "
                  << (errno ? std::strerror(errno) : "it cannot be opened") << "\n";
        return 2;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not a command.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return RunText(text, file.filename().string());
}

int ScenarioDriver::RunText(const std::string& text, const std::string& sourceName) {
    std::vector<ScenarioLine> lines;
    std::string error;
    if (!Parse(text, lines, error)) {
        std::cerr << sourceName << ": " << error << "\n";
        return 2;
    }
    for (const ScenarioLine& line : lines) {
        auto it = commands.find(line.command);
        std::string where = sourceName + ":" + std::to_string(line.number) + ": ";
        if (it == commands.end()) {
            std::cerr << where << "unknown command \"" << line.command << "\"\n";
            return 2;
        }
        auto count = static_cast<int>(line.args.size());
        if (count < it->second.minArgs || (it->second.maxArgs >= 0 && count > it->second.maxArgs)) {
            std::cerr << where << "usage: " << line.command << " " << it->second.usage << "\n";
            return 2;
        }
    }
    for (const ScenarioLine& line : lines) {
        // The game was closed (its window, a signal): what is left has nothing to run on.
        if (game.QuitRequested()) break;
        // The first pass found every name, so this lookup does not add an empty command.
        ScenarioOutcome outcome = commands[line.command].handler(line);
        if (!outcome.ok) {
            std::cerr << sourceName << ":" << line.number << ": " << line.command << " "
                      << line.rest << ": " << outcome.message << "\n";
            return 1;
        }
    }
    return 0;
}

void ScenarioDriver::RegisterBuiltins() {
    Register(
        "frames", 1, 1,
        [this](const ScenarioLine& line) {
            long count = 0;
            if (!ParseLong(line.args[0], count) || count < 0)
                return ScenarioOutcome::Fail("expected a frame count, found \"" + line.args[0] +
                                             "\"");
            StepFrames(count);
            return ScenarioOutcome::Pass();
        },
        "N");

    Register(
        "wait", 1, 1,
        [this](const ScenarioLine& line) {
            double seconds = 0;
            if (!ParseDouble(line.args[0], seconds) || seconds < 0)
                return ScenarioOutcome::Fail("expected seconds, found \"" + line.args[0] + "\"");
            if (deltaTime) {
                // A part of a step counts as a whole frame: 1.1 seconds at 0.25 a frame is 4.4, so
                // 5. The small amount taken off absorbs rounding: 0.7 seconds at a float step of
                // 0.7 divides to just over 1 and would otherwise take 2 frames.
                StepFrames(std::lround(std::ceil(seconds / *deltaTime - 1e-6)));
            } else {
                // Without a fixed step the frame count is unknown, so frames run until the elapsed
                // time gets there; a wait of 0 runs none.
                double until = Time::Elapsed() + seconds - 1e-6;
                while (Time::Elapsed() < until && !game.QuitRequested()) stepFrame();
            }
            return ScenarioOutcome::Pass();
        },
        "SECONDS");

    Register(
        "set-store", 2, 2,
        [this](const ScenarioLine& line) {
            // 12 stores an integer, 0.5 a float, "12" or anything else a text.
            const std::string& key = line.args[0];
            const std::string& value = line.args[1];
            long i = 0;
            double d = 0;
            Store& store = game.GetStore();
            if (line.quoted[1]) {
                store.SetString(key, value);
            } else if (ParseLong(value, i) && i >= INT32_MIN && i <= INT32_MAX) {
                store.SetInt(key, static_cast<int32_t>(i));
            } else if (ParseDouble(value, d)) {
                store.SetFloat(key, static_cast<float>(d));
            } else {
                store.SetString(key, value);
            }
            return ScenarioOutcome::Pass();
        },
        "KEY VALUE");

    Register(
        "expect-store", 2, 2,
        [this](const ScenarioLine& line) {
            const std::string& expected = line.args[1];
            std::string found = Describe(game.GetStore().Find(line.args[0]));
            // Only the text is compared, not the type: 12 matches the integer and the text alike,
            // while 0.50 does not match a float 0.5, which reads "0.5".
            if (found == expected) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected \"" + expected + "\", found \"" + found + "\"");
        },
        "KEY VALUE");

    Register(
        "expect-log", 1, -1,
        [this](const ScenarioLine& line) {
            // Several bare words are searched for as one phrase with their spacing kept, so quotes
            // are optional.
            std::string text = line.TextFrom(0);
            if (log.Contains(text)) return ScenarioOutcome::Pass();
            auto lines = log.Lines();
            std::string last =
                lines.empty() ? "no line at all" : "last line \"" + lines.back().text + "\"";
            return ScenarioOutcome::Fail("expected a log line containing \"" + text + "\", found " +
                                         last);
        },
        "TEXT");

    Register(
        "advance-clock", 1, 1,
        [](const ScenarioLine& line) {
            double minutes = 0;
            if (!ParseDouble(line.args[0], minutes))
                return ScenarioOutcome::Fail("expected minutes, found \"" + line.args[0] + "\"");
            // Negative minutes are passed on as well; 1.5 becomes 90.
            Clock::Advance(minutes * 60.0);
            return ScenarioOutcome::Pass();
        },
        "MINUTES");
}

}  // namespace klonky
