#include "app/autoplay/CampaignActivity.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/campaign/Tournament.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/MonsterBreed.h"
#include "game/monsters/MonsterKinds.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

constexpr const char* LADDER = "Campaign/TournamentInfoScreen/";

// Null both when the name does not parse and when no species has its id. Strength then falls back
// to the bare level.
const MonsterBreed* BreedNamed(const GameContent& content, const std::string& name) {
    std::optional<CharacterId> id = ParseCharacterId(name);
    for (const auto& breed : content.monsters.Species)
        if (id && breed->Id == *id) return breed.get();
    return nullptr;
}

int RoundsWon(const TournamentRecord& record) {
    return Store::Instance().GetInt(
        std::string(Tournament::PROGRESS_KEY_PREFIX) + record.Record.Name, 0);
}

// The rounds won so far, over every tournament.
int CampaignProgress(const GameContent& content) {
    int total = 0;
    for (const TournamentRecord& record : content.campaign.Starters) total += RoundsWon(record);
    for (const TournamentRecord& record : content.campaign.Ladder) total += RoundsWon(record);
    return total;
}

}  // namespace

bool CampaignActivity::Wanted(Hands& hands) {
    if (Clock::Now().Ticks() < restUntilTicks) return false;
    if (!hands.CanTap("Campaign/MapScreen/smashButton")) return false;
    // The cost can only be read on the ladder, so this goes by the last round picked, or 3 before
    // any. PickMonster tests the energy again against the real cost.
    for (const std::string& name : wallet::Owned(content))
        if (wallet::Energy(name) >= roundEnergy) return true;
    return false;
}

void CampaignActivity::Begin() {
    // Counted here rather than after the battle: a session often ends on the results.
    const int progress = CampaignProgress(content);
    if (progress > progressSeen)
        stalls = 0;
    else if (foughtNextRound)
        ++stalls;
    progressSeen = progress;
    foughtNextRound = false;
    fought = false;
    pickedAt = -1.0;
    grinding = false;
    decided = false;
    grindTarget = {};
    stepsBack = 0;
    policy = BattlePolicy();
}

CampaignActivity::GrindTarget CampaignActivity::FindGrindTarget(const std::string& prospect) const {
    // The last won round on the road whose enemy is no more than a little above the monster.
    const int reach = wallet::Level(prospect) + GRIND_LEVELS_ABOVE;
    const std::vector<TournamentRecord>& ladder = content.campaign.Ladder;
    for (size_t t = ladder.size(); t-- > 0;) {
        const int won =
            std::min(RoundsWon(ladder[t]), static_cast<int>(ladder[t].Record.Rounds.size()));
        for (int round = won - 1; round >= 0; --round)
            if (ladder[t].Record.Rounds[static_cast<size_t>(round)].EnemyLevel <= reach)
                return {prospect, ladder[t].Record.Name, round};
    }
    // Below every won round: the easiest of them.
    if (ladder.empty() || RoundsWon(ladder.front()) == 0) return {};
    return {prospect, ladder.front().Record.Name, 0};
}

bool CampaignActivity::PickRound(Hands& hands) {
    if (hands.Tap(std::string(LADDER) + "tutorial/PlayButton")) return true;
    auto play = [&](int round) {
        const std::string slot = std::string(LADDER) + "list/Content/round" + std::to_string(round);
        if (!hands.Visible(slot) || hands.Visible(slot + "/PlayButton/lock")) return false;
        if (!hands.CanTap(slot + "/PlayButton")) return false;
        roundEnergy = std::max(1, std::atoi(hands.Text(slot + "/RoundCostText").c_str()));
        return hands.Tap(slot + "/PlayButton");
    };
    if (grinding && play(grindTarget.round)) return true;
    // The next round is the highest one not locked.
    for (int round = MAX_ROUNDS - 1; round >= 0; --round)
        if (play(round)) return true;
    return false;
}

float CampaignActivity::Strength(const std::string& name, const MonsterBreed* opponent) const {
    const MonsterBreed* breed = BreedNamed(content, name);
    // Level 14 with the advantage scores 21 and beats a neutral level 20; level 20 at a
    // disadvantage scores about 13.3.
    float strength = static_cast<float>(wallet::Level(name));
    if (!breed || !opponent) return strength;
    switch (TypeAdvantageOf(breed->Type, opponent->Type)) {
        case TypeAdvantage::Advantage:
            return strength * 1.5f;
        case TypeAdvantage::Disadvantage:
            return strength / 1.5f;
        default:
            return strength;
    }
}

bool CampaignActivity::PickMonster(Hands& hands, Random& random) {
    const MonsterBreed* opponent =
        BreedNamed(content, hands.Text("Collection/CharacterSelectScreen/opponentSlot/panel/name"));
    // Now and then a player short of energy pays a gem for it on the refill panel.
    const bool refill = wallet::Gems() > 0 && random.Value() < REFILL_CHANCE;
    auto rested = [&](const std::string& name) {
        return refill || wallet::Energy(name) >= roundEnergy;
    };
    // Grinding, the monster being brought on; else the strongest against this opponent by level
    // and the type table (when grinding, of those still below their cap, so the experience is
    // not wasted). A round may offer only some monsters: then the strongest of those.
    std::vector<std::pair<float, std::string>> ranked;
    for (const std::string& name : wallet::Owned(content)) {
        if (!rested(name)) continue;
        const MonsterBreed* breed = BreedNamed(content, name);
        if (grinding && (!breed || wallet::Level(name) >= breed->MaxLevel)) continue;
        const bool prospect = grinding && name == grindTarget.prospect;
        ranked.emplace_back(prospect ? std::numeric_limits<float>::max() : Strength(name, opponent),
                            name);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& candidate : ranked)
        if (hands.TapInList("Collection/CharacterSelectScreen/grid/Content/" + candidate.second,
                            "Collection/CharacterSelectScreen/grid"))
            return true;
    return false;
}

bool CampaignActivity::Act(Hands& hands, Random& random) {
    const std::string screen = hands.Screen();
    if (screen == "BattleScreen") {
        fought = true;
        foughtNextRound = !grinding;
        policy.Act(hands);
        return true;
    }
    if (screen == "MapScreen") {
        if (!fought && !decided) {
            // Stuck on a round, a player now and then brings on the monster that can grow
            // furthest, on the last won round its level can take.
            decided = true;
            grinding = stalls >= STALLS_BEFORE_GRINDING && random.Value() < GRIND_CHANCE;
            if (grinding) {
                const std::string prospect = wallet::Prospect(content);
                grindTarget = prospect.empty() ? GrindTarget{} : FindGrindTarget(prospect);
                grinding = !grindTarget.tournament.empty();
            }
            return true;
        }
        // Back along the road, one tournament a tap, to the one to grind on; at the road's
        // start without finding it, the player fights what is shown.
        if (!fought && grinding &&
            hands.Text("Campaign/MapScreen/title/name") != grindTarget.tournament) {
            const int roadLength = static_cast<int>(content.campaign.Ladder.size()) + 1;
            if (stepsBack++ < roadLength && hands.Tap("Campaign/MapScreen/leftButton")) return true;
            grinding = false;
        }
        if (fought) return false;
        return hands.Tap("Campaign/MapScreen/smashButton");
    }
    if (screen == "TournamentInfoScreen") {
        if (fought) return hands.Tap("MenuFront/BaseBar/mapBtn");
        return PickRound(hands);
    }
    if (screen == "CharacterSelectScreen") {
        if (fought) return false;
        // The pick's information leads into the battle, which takes a moment to come; picking
        // again meanwhile would find the monster's energy spent and rest for nothing.
        if (pickedAt >= 0.0 && Time::Elapsed() - pickedAt < BATTLE_WAIT_SECONDS) {
            hands.Wait(0.2);
            return true;
        }
        if (PickMonster(hands, random)) {
            pickedAt = Time::Elapsed();
            return true;
        }
        restUntilTicks =
            Clock::Now().Ticks() + static_cast<int64_t>(REST_SECONDS * DateTime::TICKS_PER_SECOND);
        return false;
    }
    hands.Wait(0.2);
    return true;
}

}  // namespace klonky
