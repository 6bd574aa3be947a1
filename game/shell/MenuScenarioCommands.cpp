/*
 * Lets a scenario script check and drive the screen manager. One command compares the name of the
 * screen on show with the expected one, and the others open the daily reward or ask for an
 * interstitial. The handlers capture nothing and look the manager up on each run, so a step
 * without a manager fails with a message instead of using a stale pointer.
 */
#include "game/shell/MenuScenarioCommands.h"

#include <string>

#include "engine/scenario/ScenarioDriver.h"
#include "game/shell/MenuManager.h"

namespace klonky {

void RegisterMenuCommands(ScenarioDriver& driver) {
    driver.Register(
        "expect-screen", 1, 1,
        [](const ScenarioLine& line) {
            const std::string& expected = line.args[0];
            MenuManager* manager = MenuManager::Instance();
            if (!manager)
                return ScenarioOutcome::Fail("expected the screen " + expected +
                                             ", but there is no screen manager");
            std::string shown = manager->GetCurrentScreenName();
            if (shown == expected) return ScenarioOutcome::Pass();
            // An empty name is reported as "none", so the message does not trail off after
            // "found".
            return ScenarioOutcome::Fail("expected the screen " + expected + ", found " +
                                         (shown.empty() ? std::string("none") : shown));
        },
        "NAME");
    driver.Register(
        "open-daily-reward", 0, 1,
        [](const ScenarioLine& line) {
            MenuManager* manager = MenuManager::Instance();
            if (!manager || !manager->dailyRewardScreen)
                return ScenarioOutcome::Fail("expected the daily reward's screen in the scene");
            // A bare open-daily-reward behaves like open-daily-reward start; a word other than
            // start or map fails the step without opening anything.
            const std::string from = line.args.empty() ? "start" : line.args[0];
            if (from == "start")
                manager->ShowDailyRewardFromStart();
            else if (from == "map")
                manager->ShowDailyRewardFromMap();
            else
                return ScenarioOutcome::Fail("expected start or map, found \"" + from + "\"");
            return ScenarioOutcome::Pass();
        },
        "[start|map]");
    driver.Register(
        "show-interstitial", 0, 0,
        [](const ScenarioLine&) {
            MenuManager* manager = MenuManager::Instance();
            if (!manager) return ScenarioOutcome::Fail("there is no screen manager");
            // The step passes once the manager has been asked; whether an advert came up is not
            // checked.
            manager->ShowInterstitial();
            return ScenarioOutcome::Pass();
        },
        "");
}

}  // namespace klonky
