/*
 * Reads the command line into LaunchOptions through one table that gives, for each option name,
 * whether it takes a value, its help text and a function that checks and stores the value.
 * ParseCommandLine walks the arguments, looks each one up and stops at the first error, which it
 * returns as text beside the options set so far. UsageText prints the same table, so an option
 * added there is parsed and documented at once. Rules that span several options are checked after
 * the walk, when their order no longer matters. DefaultDataDir stands apart and asks only the
 * environment.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/ContactSheet.h"
#include "engine/core/DateTime.h"

namespace klonky {
namespace {

// One row of the table. The function in apply may be called with an empty string: that is what a
// flag gets, and also what "--name=" gives an option that takes a value, so a rule that can't use
// an empty value has to refuse it itself.
struct OptionRule {
    bool takesValue;
    // Starts with the placeholder of the value, since UsageText puts just the name and a space
    // before it; flags start with spaces instead.
    std::string help;
    // Returns an error text, or empty when the value is fine.
    std::function<std::string(LaunchOptions&, const std::string&)> apply;
};

// Succeeds only when the number is the whole text. "12x" fails because reading stops at the x, an
// empty text because there are no digits, and a number too big for T because from_chars reports it
// as out of range. Leading spaces and a plus sign are refused too. Callers give T its own limits:
// a minus sign fails for an unsigned type but passes for int and long.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Built on the first call and shared from then on. The map keeps the names sorted, which is also
// the order of the help text, whatever order the rows are written in.
const std::map<std::string, OptionRule>& Options() {
    static const std::map<std::string, OptionRule> options = {
        {"--data-dir",
         {true, "DIR  where the save and caches live",
          [](LaunchOptions& o, const std::string& v) {
              // An empty name would quietly mean the default save: the one a
              // script naming a directory most wants to leave alone.
              if (v.empty()) return std::string("--data-dir needs a directory, not an empty name");
              o.dataDir = v;
              // All returns of one of these lambdas must have the same type for it to be deduced,
              // hence std::string() here and not a bare literal.
              return std::string();
          }}},
        {"--content-dir",
         {true, "DIR  read content from DIR instead of the shipped content/",
          [](LaunchOptions& o, const std::string& v) {
              o.contentDir = v;
              return std::string();
          }}},
        {"--seed",
         {true, "N  seed of the random source",
          [](LaunchOptions& o, const std::string& v) {
              // Unsigned, so "-1" is refused and does not wrap round to a huge seed.
              uint64_t seed = 0;
              if (!ParseNumber(v, seed)) return "--seed needs a whole number, not \"" + v + "\"";
              o.seed = seed;
              return std::string();
          }}},
        {"--headless",
         {false, "     no window, no sound",
          [](LaunchOptions& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--dt",
         {true, "S  fixed frame time in seconds (headless default 1/60)",
          [](LaunchOptions& o, const std::string& v) {
              // Below a tenth of a millisecond a battle needs millions of frames, which
              // looks like a hang; above a second the game skips what it shows.
              char* end = nullptr;
              // Compared as a double, so that exactly "0.0001" passes: as a float it would be a
              // little below MIN_DELTA_TIME and be refused.
              double dt = std::strtod(v.c_str(), &end);
              // strtod stops at the first character it can't use, so the end pointer must have
              // reached the end of the text. It also reads "nan" and "inf": the negated comparison
              // catches NaN, for which every ordering test is false, and the upper limit catches
              // infinity.
              if (v.empty() || end != v.c_str() + v.size() || !(dt >= MIN_DELTA_TIME) ||
                  dt > MAX_DELTA_TIME)
                  return "--dt needs seconds from 0.0001 to 1, not \"" + v + "\"";
              o.deltaTime = static_cast<float>(dt);
              // Tells a step asked for from the default one. A window runs in real time unless
              // this is set, while a headless run uses deltaTime either way.
              o.deltaTimeGiven = true;
              return std::string();
          }}},
        {"--frames",
         {true, "N  stop after N frames",
          [](LaunchOptions& o, const std::string& v) {
              long frames = 0;
              // 0 is a valid count. Negative numbers must stay out because -1 in LaunchOptions
              // means that no limit was given, and the replay check below reads frames >= 0 as
              // "given".
              if (!ParseNumber(v, frames) || frames < 0)
                  return "--frames needs a count, not \"" + v + "\"";
              o.frames = frames;
              return std::string();
          }}},
        {"--script",
         {true, "FILE  run a scenario, then exit 0, or 1 at the first failed expectation",
          [](LaunchOptions& o, const std::string& v) {
              o.scriptFile = v;
              return std::string();
          }}},
        {"--screenshot",
         {true, "FILE  after the run, write the last frame as PNG (headless needs no display)",
          [](LaunchOptions& o, const std::string& v) {
              o.screenshotFile = v;
              return std::string();
          }}},
        {"--gallery",
         {false, "     show the UI and drawing gallery instead of the game",
          [](LaunchOptions& o, const std::string&) {
              o.gallery = true;
              return std::string();
          }}},
        {"--log",
         {true, "FILE  write the log there too",
          [](LaunchOptions& o, const std::string& v) {
              o.logFile = v;
              return std::string();
          }}},
        {"--clock",
         {true, "\"MM/dd/yyyy HH:mm:ss\"  start a fake clock there",
          [](LaunchOptions& o, const std::string& v) {
              // Parsed only to check it; the text itself is kept. RunAutoplay parses it again and
              // uses the result without a test, so a text that does not parse must not get past
              // this point.
              if (!DateTime::Parse(v))
                  return "--clock needs \"MM/dd/yyyy HH:mm:ss\", not \"" + v + "\"";
              o.clockStart = v;
              return std::string();
          }}},
        {"--record",
         {true, "FILE  write the session (seed, clock, every input with its frame) to FILE",
          [](LaunchOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--record needs a file name");
              o.recordFile = v;
              return std::string();
          }}},
        {"--replay",
         {true, "FILE  play a recorded session again, headless, to the same store",
          [](LaunchOptions& o, const std::string& v) {
              // An empty path in LaunchOptions means the option was not given, so an empty name
              // would be silently ignored.
              if (v.empty()) return std::string("--replay needs a file name");
              o.replayFile = v;
              // Set here, so ChooseFrontEnd takes its headless branch without --headless on the
              // command line.
              o.headless = true;
              return std::string();
          }}},
        {"--validate-content",
         {false, "     load and check all content, print a summary",
          [](LaunchOptions& o, const std::string&) {
              o.validateContent = true;
              return std::string();
          }}},
        {"--simulate-battles",
         {true,
          "N  headless: N battles with a bot playing the player's side; print won/lost/turns and "
          "the speed",
          [](LaunchOptions& o, const std::string& v) {
              int count = 0;
              // 0 is accepted and is not the same as -1, which stands for "not asked for". The
              // other simulation counts follow the same rule.
              if (!ParseNumber(v, count) || count < 0)
                  return "--simulate-battles needs a count, not \"" + v + "\"";
              o.simulateBattles = count;
              return std::string();
          }}},
        {"--simulate-gauntlet",
         {true,
          "N  headless: N gauntlet runs with a bot playing the player's side and picking the "
          "perks; print the runs, enemies beaten, longest run and the speed",
          [](LaunchOptions& o, const std::string& v) {
              int count = 0;
              if (!ParseNumber(v, count) || count < 0)
                  return "--simulate-gauntlet needs a count, not \"" + v + "\"";
              o.simulateGauntlet = count;
              return std::string();
          }}},
        {"--simulate-campaign",
         {true,
          "N  headless: every round of the campaign N times with the bot at the level a player "
          "has there; print each round's win rate",
          [](LaunchOptions& o, const std::string& v) {
              int count = 0;
              if (!ParseNumber(v, count) || count < 0)
                  return "--simulate-campaign needs a count, not \"" + v + "\"";
              o.simulateCampaign = count;
              return std::string();
          }}},
        {"--bot-battles",
         {true,
          "N  headless: N battles played by a bot tapping the battle screen, each on a fresh "
          "install; print finished/stalled",
          [](LaunchOptions& o, const std::string& v) {
              int count = 0;
              if (!ParseNumber(v, count) || count < 0)
                  return "--bot-battles needs a count, not \"" + v + "\"";
              o.botBattles = count;
              return std::string();
          }}},
        {"--autoplay",
         {true,
          "DAYS  headless: a seeded player plays DAYS days from a fresh install (or --data-dir), "
          "checking the save after every action; a line a day and a summary",
          [](LaunchOptions& o, const std::string& v) {
              int days = 0;
              // Unlike the counts above, 0 is refused: a run has at least one day.
              if (!ParseNumber(v, days) || days < 1)
                  return "--autoplay needs a number of days, not \"" + v + "\"";
              o.autoplayDays = days;
              return std::string();
          }}},
        {"--contact-sheet",
         {true,
          "KIND  write a contact sheet of KIND (species, icon) to the --screenshot file and exit",
          [](LaunchOptions& o, const std::string& v) {
              // A kind added to CONTACT_SHEET_KINDS is accepted here without a change, but the
              // help text above names the kinds by hand.
              if (std::find(std::begin(CONTACT_SHEET_KINDS), std::end(CONTACT_SHEET_KINDS), v) ==
                  std::end(CONTACT_SHEET_KINDS))
                  return "--contact-sheet knows no \"" + v + "\"";
              o.contactSheet = v;
              return std::string();
          }}},
        {"--battle",
         {true,
          "A:LEVEL,B:LEVEL  one battle: the player's species A against B, e.g. Barney:8,Kong:8",
          [](LaunchOptions& o, const std::string& v) {
              // Checks the shape only: a colon, then a comma, then another colon. In
              // "Barney:8,Kong:8" they are at 6, 8 and 13, the last found by searching on from the
              // comma. The species and levels are kept as text and not looked up here.
              size_t colon = v.find(':'), comma = v.find(',');
              if (colon == std::string::npos || comma == std::string::npos || comma < colon ||
                  v.find(':', comma) == std::string::npos)
                  return "--battle needs A:LEVEL,B:LEVEL, not \"" + v + "\"";
              o.battle = v;
              return std::string();
          }}},
        {"--stage",
         {true, "NAME  the stage the battle is fought on (default: one picked by --seed)",
          [](LaunchOptions& o, const std::string& v) {
              // Any name is taken here because the content is not at hand yet; ReadStageOption
              // looks it up later and refuses an unknown one.
              o.stage = v;
              return std::string();
          }}},
        {"--export-save",
         {true,
          "FILE  write the whole save of the data directory to FILE as a cloud-save blob and exit",
          [](LaunchOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--export-save needs a file name");
              o.exportSave = v;
              return std::string();
          }}},
        {"--import-save",
         {true,
          "FILE  replace the whole save of the data directory with the blob in FILE and exit "
          "(a broken file changes nothing)",
          [](LaunchOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--import-save needs a file name");
              o.importSave = v;
              return std::string();
          }}},
        {"--save-folder",
         {true,
          "DIR  keep saved games in DIR from now on, e.g. a synced folder (\"\": cloud/ in the "
          "data directory)",
          [](LaunchOptions& o, const std::string& v) {
              // Stored even when empty: the optional tells "go back to the default folder" from
              // "leave the setting as it is", which a plain path could not.
              o.saveFolder = v;
              return std::string();
          }}},
        {"--help",
         {false, "     this text",
          [](LaunchOptions& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
    };
    return options;
}

}  // namespace

// Expects the arguments without the program name, which would be refused as an unknown option. An
// option given twice goes through its rule twice, and the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first '=', so the value may hold more of them: "--log=a=b"
        // gives the name "--log" and the value "a=b". Finding "--" with rfind at position 0 tests
        // for a prefix.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Options().find(name);
        if (it == Options().end()) {
            result.error = "unknown option \"" + args[i] + "\" (see --help)";
            return result;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // The next argument is the value whatever it looks like, so "--dt -1" reaches the rule
            // for --dt and gets its message. Moving i on keeps the value from being read as an
            // option.
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            result.error = name + " takes no value";
            return result;
        }
        result.error = it->second.apply(result.options, value);
        if (!result.error.empty()) return result;
    }
    // A replay brings its own inputs, seed and clock.
    const LaunchOptions& o = result.options;
    // Runs after the loop, so the options may come in any order. The seed is an optional, so even
    // "--seed 0" counts as given.
    if (!o.replayFile.empty() &&
        (!o.recordFile.empty() || !o.scriptFile.empty() || o.frames >= 0 || o.seed || o.clockStart))
        result.error = "--replay goes without --record, --script, --frames, --seed and --clock";
    return result;
}

std::string UsageText() {
    std::string text = "usage: klonky [options]\n";
    for (const auto& [name, rule] : Options()) text += "  " + name + " " + rule.help + "\n";
    return text;
}

// Only works out the path and creates nothing. A variable that is set but empty counts as unset,
// since joining to it would give a path relative to the current directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "klonkybattles";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "klonkybattles";
    // With neither variable set, the data goes under the directory the game was started from.
    return std::filesystem::current_path() / "klonkybattles-data";
}

}  // namespace klonky
