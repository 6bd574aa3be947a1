/*
 * Adds two scenario commands, one that opens the achievements display and one that checks an
 * achievement's state. The check reads the manager's list directly, so it does not need the
 * display to be open.
 */
#include "game/services/achievements/AchievementScenarioCommands.h"

#include "engine/scenario/ScenarioDriver.h"
#include "game/services/PluginInterface.h"
#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/games/GameServices.h"

namespace klonky {

void RegisterAchievementCommands(ScenarioDriver& driver) {
    driver.Register(
        "open-achievements", 0, 0,
        [](const ScenarioLine&) {
            PluginInterface::GameServicesInstance().ShowAchievements();
            return ScenarioOutcome::Pass();
        },
        "");
    driver.Register(
        "expect-achievement", 2, 2,
        [](const ScenarioLine& line) {
            // Both arguments are read without a size check, relying on the 2, 2 given at
            // registration.
            const std::string& name = line.args[0];
            const std::string& state = line.args[1];
            // Tested before the search, so a misspelt state is reported as such even when the name
            // is unknown too.
            if (state != "unlocked" && state != "locked")
                return ScenarioOutcome::Fail("expect-achievement wants unlocked or locked, not " +
                                             state);
            for (const KrAchievementID& a : KrAchievementManager::Instance().AchievementList()) {
                // Titles must match exactly, and the first match decides the outcome.
                if (a.Title != name) continue;
                // With "locked" wanted is false, so an incomplete achievement passes.
                bool wanted = state == "unlocked";
                if (a.IsComplete() == wanted) return ScenarioOutcome::Pass();
                return ScenarioOutcome::Fail(
                    "the achievement " + name + " is " + (a.IsComplete() ? "unlocked" : "locked") +
                    " (" + std::to_string(a.Progress()) + " of " + std::to_string(a.Goal) + ")");
            }
            return ScenarioOutcome::Fail("there is no achievement called " + name);
        },
        "NAME unlocked|locked");
}

}  // namespace klonky
