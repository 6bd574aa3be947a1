/*
 * Gives scenario scripts the means to drive and check the refillers and the daily reward. The
 * handlers look up the live instance when their line runs, not at registration, so commands can be
 * registered before the scene is built, and a missing instance becomes a failed outcome. Checks
 * turn the game's state into text and pass it to Compare, which wants an exact match.
 */
#include "game/progression/ProgressionScenarioCommands.h"

#include <charconv>
#include <string>

#include "engine/game/Game.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/monsters/Monster.h"
#include "game/progression/DailyReward.h"
#include "game/progression/EnergyRefiller.h"
#include "game/progression/TrainingRefiller.h"

namespace klonky {
namespace {

// The whole text must be a number: "3" passes, while "3x", "+3", an empty text and a value too big
// for an int fail. On "3x" the value has already been written, so the result must be checked
// before the value is used.
bool ParseInt(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Compares as text, so an energy of 5 does not match a script's "05".
ScenarioOutcome Compare(const std::string& what, const std::string& expected,
                        const std::string& found) {
    if (expected == found) return ScenarioOutcome::Pass();
    return ScenarioOutcome::Fail("expected " + what + " \"" + expected + "\", found \"" + found +
                                 "\"");
}

ScenarioOutcome NoDailyReward() {
    return ScenarioOutcome::Fail("expected the daily reward in the scene, but there is none");
}

// The end of the event is asked first, so an event that is over reads as "ended" whatever
// CanCollect says.
std::string ButtonState(const DailyReward& reward) {
    if (reward.EventEnded()) return "ended";
    return reward.CanCollect() ? "ready" : "waiting";
}

// The clock outranks the tick: a tile with both reads as "clock".
std::string TileState(const DailyReward::RewardPanel& tile) {
    if (tile.Clock) return "clock";
    return tile.Tick ? "collected" : "plain";
}

void RegisterRefillCommands(ScenarioDriver& driver) {
    driver.Register(
        "expect-energy", 2, 2,
        [](const ScenarioLine& line) {
            const EnergyRefiller* refiller = EnergyRefiller::Instance();
            if (!refiller)
                return ScenarioOutcome::Fail("expected the energy refiller to have started");
            // The first monster with the name decides; a species outside the refiller's list fails
            // the line.
            for (const Monster* monster : refiller->Monsters)
                if (monster->CharacterName() == line.args[0])
                    return Compare("energy", line.args[1],
                                   std::to_string(monster->EnergyRemaining()));
            return ScenarioOutcome::Fail("expected a species the refiller fills, found \"" +
                                         line.args[0] + "\"");
        },
        "SPECIES N");

    // A known name whose refiller has not started falls through to the same failure as an unknown
    // name. The text must follow the refiller's own format, so 3900 seconds of training time is
    // "1:5:00", with the minutes unpadded.
    driver.Register(
        "expect-time-to-refill", 2, 2,
        [](const ScenarioLine& line) {
            const std::string& which = line.args[0];
            if (which == "energy" && EnergyRefiller::Instance())
                return Compare("energy in", line.args[1],
                               EnergyRefiller::Instance()->GetTimeToRefill());
            if (which == "training" && TrainingRefiller::Instance())
                return Compare("training in", line.args[1],
                               TrainingRefiller::Instance()->GetTimeToRefill());
            return ScenarioOutcome::Fail(
                "expected a started refiller, energy or training, found \"" + which + "\"");
        },
        "energy|training TEXT");

    // The handlers hold the driver by reference, so it has to live as long as they can be called.
    driver.Register("pause-app", 0, 0, [&driver](const ScenarioLine&) {
        driver.GetGame().SetPaused(true);
        return ScenarioOutcome::Pass();
    });
    driver.Register("resume-app", 0, 0, [&driver](const ScenarioLine&) {
        driver.GetGame().SetPaused(false);
        return ScenarioOutcome::Pass();
    });
}

void RegisterDailyRewardCommands(ScenarioDriver& driver) {
    driver.Register("show-daily-reward", 0, 0, [](const ScenarioLine&) {
        DailyReward* reward = DailyReward::Instance();
        if (!reward) return NoDailyReward();
        // Checked before Show, so a script cannot bring up the panel of an ended event.
        if (reward->EventEnded())
            return ScenarioOutcome::Fail("expected the daily reward to be on, but it has ended");
        reward->Show();
        return ScenarioOutcome::Pass();
    });
    driver.Register("close-daily-reward", 0, 0, [](const ScenarioLine&) {
        DailyReward* reward = DailyReward::Instance();
        if (!reward) return NoDailyReward();
        reward->Close();
        return ScenarioOutcome::Pass();
    });
    driver.Register("collect-daily-reward", 0, 0, [](const ScenarioLine&) {
        DailyReward* reward = DailyReward::Instance();
        if (!reward) return NoDailyReward();
        // Nothing is collected unless the panel is up; after that GiveReward decides, and its
        // refusal is reported with the button's state.
        if (!reward->IsShown())
            return ScenarioOutcome::Fail("expected the daily reward panel up to collect from");
        if (!reward->GiveReward())
            return ScenarioOutcome::Fail("expected the collect button ready, found it " +
                                         ButtonState(*reward));
        return ScenarioOutcome::Pass();
    });
    driver.Register(
        "expect-daily-reward", 1, 1,
        [](const ScenarioLine& line) {
            DailyReward* reward = DailyReward::Instance();
            if (!reward) return NoDailyReward();
            return Compare("the collect button", line.args[0], ButtonState(*reward));
        },
        "ready|waiting|ended");
    driver.Register(
        "expect-daily-tile", 2, 3,
        [](const ScenarioLine& line) {
            DailyReward* reward = DailyReward::Instance();
            if (!reward) return NoDailyReward();
            int day = -1;
            const auto& tiles = reward->RewardPanels();
            // Days count from 0, and the range is checked before the cast to size_t, which would
            // turn a negative day into a huge index.
            if (!ParseInt(line.args[0], day) || day < 0 || day >= static_cast<int>(tiles.size()))
                return ScenarioOutcome::Fail("expected a day from 0 to " +
                                             std::to_string(tiles.size() - 1) + ", found \"" +
                                             line.args[0] + "\"");
            const DailyReward::RewardPanel& tile = tiles[static_cast<size_t>(day)];
            ScenarioOutcome state = Compare("the tile", line.args[1], TileState(tile));
            // The clock's text is compared only when the script gives one and the tile's state
            // already matched, so a wrong state is the failure reported.
            if (!state.ok || line.args.size() < 3) return state;
            return Compare("the tile's clock", line.args[2], tile.ClockText);
        },
        "DAY collected|clock|plain [TEXT]");
}

}  // namespace

void RegisterProgressionCommands(ScenarioDriver& driver) {
    RegisterRefillCommands(driver);
    RegisterDailyRewardCommands(driver);
}

}  // namespace klonky
