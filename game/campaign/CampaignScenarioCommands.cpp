/*
 * Lets a scenario script bring up two tournament screens directly, without playing up to them.
 * Both commands take a campaign index, which TournamentAt turns into a tournament or an error text
 * that becomes the command's failure. The screens are then shown through the MenuManager.
 */
#include "game/campaign/CampaignScenarioCommands.h"

#include <charconv>
#include <string>

#include "engine/scenario/ScenarioDriver.h"
#include "game/campaign/Tournaments.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// The tournament at a campaign index given as text, or null with `error` filled in.
const Tournament* TournamentAt(const std::string& text, std::string& error) {
    // The menu manager is checked here as well because both commands use it straight after a
    // successful lookup.
    Tournaments* campaign = Tournaments::Instance();
    if (!campaign || !MenuManager::Instance()) {
        error = "expected the campaign and the screen manager";
        return nullptr;
    }
    size_t id = 0;
    // The whole text must be a number: "3x" stops short of the end, while "-1", an empty text and
    // a number too big for size_t fail to parse. With an empty list no index is accepted.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (fault != std::errc() || end != text.data() + text.size() ||
        id >= campaign->TournamentList.size()) {
        error = "expected a tournament index below " +
                std::to_string(campaign->TournamentList.size()) + ", found \"" + text + "\"";
        return nullptr;
    }
    return campaign->TournamentList[id];
}

}  // namespace

void RegisterCampaignCommands(ScenarioDriver& driver) {
    driver.Register(
        "open-tournament", 1, 1,
        [](const ScenarioLine& line) {
            std::string error;
            const Tournament* tournament = TournamentAt(line.args[0], error);
            if (!tournament) return ScenarioOutcome::Fail(error);
            MenuManager::Instance()->ShowTournamentInfoScreen(*tournament);
            return ScenarioOutcome::Pass();
        },
        "TOURNAMENT");
    // Shows the screen only for a tournament already completed, so a script has to bring that
    // about first or the command fails.
    driver.Register(
        "show-tournament-complete", 1, 1,
        [](const ScenarioLine& line) {
            std::string error;
            const Tournament* tournament = TournamentAt(line.args[0], error);
            if (!tournament) return ScenarioOutcome::Fail(error);
            if (!tournament->Completed())
                return ScenarioOutcome::Fail("expected " + tournament->Name + " complete");
            MenuManager::Instance()->ShowTournamentCompleteScreen(*tournament);
            return ScenarioOutcome::Pass();
        },
        "TOURNAMENT");
}

}  // namespace klonky
