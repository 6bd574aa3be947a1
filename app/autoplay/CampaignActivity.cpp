#include "app/autoplay/CampaignActivity.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Clock.h"

namespace klonky {
namespace {

constexpr const char* LADDER = "Campaign/TournamentInfoScreen/";

}  // namespace

bool CampaignActivity::Wanted(Hands& hands) {
    if (Clock::Now().Ticks() < restUntilTicks) return false;
    if (!hands.CanTap("Campaign/MapScreen/smashButton")) return false;
    for (const std::string& name : wallet::Owned(content))
        if (wallet::Energy(name) >= roundEnergy) return true;
    return false;
}

void CampaignActivity::Begin() {
    fought = false;
    policy = BattlePolicy();
}

bool CampaignActivity::PickRound(Hands& hands) {
    if (hands.Tap(std::string(LADDER) + "tutorial/PlayButton")) return true;
    // The next round is the highest one not locked; won ones below it can be played again.
    for (int round = MAX_ROUNDS - 1; round >= 0; --round) {
        const std::string slot = std::string(LADDER) + "list/Content/round" + std::to_string(round);
        if (!hands.Visible(slot) || hands.Visible(slot + "/PlayButton/lock")) continue;
        if (!hands.CanTap(slot + "/PlayButton")) continue;
        roundEnergy = std::max(1, std::atoi(hands.Text(slot + "/RoundCostText").c_str()));
        return hands.Tap(slot + "/PlayButton");
    }
    return false;
}

bool CampaignActivity::PickMonster(Hands& hands) {
    std::string best;
    for (const std::string& name : wallet::Owned(content)) {
        if (wallet::Energy(name) < roundEnergy) continue;
        if (best.empty() || wallet::Level(name) > wallet::Level(best)) best = name;
    }
    return !best.empty() && hands.Tap("Collection/CharacterSelectScreen/grid/Content/" + best);
}

bool CampaignActivity::Act(Hands& hands, Random& /*random*/) {
    const std::string screen = hands.Screen();
    if (screen == "BattleScreen") {
        fought = true;
        policy.Act(hands);
        return true;
    }
    if (screen == "MapScreen") {
        if (fought) return false;
        return hands.Tap("Campaign/MapScreen/smashButton");
    }
    if (screen == "TournamentInfoScreen") {
        if (fought) return hands.Tap("MenuFront/BaseBar/mapBtn");
        return PickRound(hands);
    }
    if (screen == "CharacterSelectScreen") {
        if (fought) return false;
        if (PickMonster(hands)) return true;
        restUntilTicks =
            Clock::Now().Ticks() + static_cast<int64_t>(REST_SECONDS * DateTime::TICKS_PER_SECOND);
        return false;
    }
    hands.Wait(0.2);
    return true;
}

}  // namespace klonky
