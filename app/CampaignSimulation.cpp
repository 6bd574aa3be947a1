/*
 * Runs the campaign simulation, reading a missing seed as 0, and turns its rounds into printed
 * lines and an exit code.
 */
#include "app/CampaignSimulation.h"

#include <iostream>

#include "app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "game/campaign/SimulateCampaign.h"
#include "game/shell/GameContent.h"

namespace klonky {

int RunCampaignSimulation(const LaunchOptions& options, const GameContent& content) {
    // No window and no save file: the simulation has a store of its own.
    Log::SetConsoleLevel(LogLevel::Warning);
    std::vector<RoundSimulation> rounds = SimulateCampaign(
        content.monsters, content.items, content.campaign, content.progression.XPPerLevel,
        options.simulateCampaign, options.seed.value_or(0));
    bool allWon = true;
    for (const RoundSimulation& round : rounds) {
        std::cout << RoundLine(round) << "\n";
        // A round with no battles does not count against the run: 0 won of 0 passes, 0 won of 5
        // makes it exit 1.
        if (round.battles > 0 && round.won == 0) allWon = false;
    }
    std::cout << CampaignSummaryLine(rounds) << "\n";
    return allWon ? 0 : 1;
}

}  // namespace klonky
