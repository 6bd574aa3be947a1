/*
 * Plays one campaign round a step at a time: each call to Act looks at the screen now showing and
 * does one thing for it. The path runs from the map to the ladder (PickRound), the monster choice
 * (PickMonster, scored by Strength), the battle, and back to the map, where the result is weighed.
 * Begin resets the flags of a single round, while stalls, roundEnergy and restUntilTicks outlive
 * it and shape the rounds that follow. Begin must come before the first Act, since progress is
 * measured against the total it takes.
 */
#include "app/autoplay/CampaignActivity.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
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

// The rounds won so far, over every tournament.
int CampaignProgress(const GameContent& content) {
    int total = 0;
    auto add = [&](const TournamentRecord& record) {
        total += Store::Instance().GetInt(
            std::string(Tournament::PROGRESS_KEY_PREFIX) + record.Record.Name, 0);
    };
    for (const TournamentRecord& record : content.campaign.Starters) add(record);
    for (const TournamentRecord& record : content.campaign.Ladder) add(record);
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
    fought = false;
    grinding = false;
    decided = false;
    steppedBack = false;
    // Taken before any fight, so that a higher total on the return to the map means this round was
    // won.
    progressAtBegin = CampaignProgress(content);
    policy = BattlePolicy();
}

bool CampaignActivity::PickRound(Hands& hands) {
    if (hands.Tap(std::string(LADDER) + "tutorial/PlayButton")) return true;
    // The next round is the highest one not locked; won ones below it can be played again.
    bool skippedNext = false;
    // With rounds 0 to 2 open and 3 locked, this plays round 2. Grinding on the same tournament
    // passes over 2 and plays 1; after stepping back, the highest open round is taken. Round 0 is
    // never passed over.
    for (int round = MAX_ROUNDS - 1; round >= 0; --round) {
        const std::string slot = std::string(LADDER) + "list/Content/round" + std::to_string(round);
        if (!hands.Visible(slot) || hands.Visible(slot + "/PlayButton/lock")) continue;
        if (!hands.CanTap(slot + "/PlayButton")) continue;
        if (grinding && !steppedBack && !skippedNext && round > 0) {
            skippedNext = true;
            continue;
        }
        // Text without a leading number reads as 0 and is raised to 1. The label is read before
        // the tap, because tapping runs frames that can change the screen.
        roundEnergy = std::max(1, std::atoi(hands.Text(slot + "/RoundCostText").c_str()));
        return hands.Tap(slot + "/PlayButton");
    }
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
    // The strongest against this opponent by level and the type table; when grinding, the
    // strongest of those still below their cap, so the experience is not wasted.
    std::string best;
    float bestScore = 0.0f;
    // Now and then a player short of energy pays a gem for it on the refill panel.
    const bool refill = wallet::Gems() > 0 && random.Value() < REFILL_CHANCE;
    for (const std::string& name : wallet::Owned(content)) {
        if (wallet::Energy(name) < roundEnergy && !refill) continue;
        const MonsterBreed* breed = BreedNamed(content, name);
        // A monster without a known breed has no cap to compare with, so grinding leaves it out.
        if (grinding && (!breed || wallet::Level(name) >= breed->MaxLevel)) continue;
        const float score = Strength(name, opponent);
        // The first candidate is taken whatever its score; on a tie the earlier one stays.
        if (best.empty() || score > bestScore) {
            best = name;
            bestScore = score;
        }
    }
    if (best.empty()) return false;
    return hands.TapInList("Collection/CharacterSelectScreen/grid/Content/" + best,
                           "Collection/CharacterSelectScreen/grid");
}

bool CampaignActivity::Act(Hands& hands, Random& random) {
    const std::string screen = hands.Screen();
    if (screen == "BattleScreen") {
        fought = true;
        policy.Act(hands);
        return true;
    }
    if (screen == "MapScreen") {
        if (!fought && !decided) {
            // Stuck on a round, a player levels another monster on won rounds now and then,
            // going back along the road to a tournament its level can win.
            decided = true;
            grinding = stalls >= STALLS_BEFORE_GRINDING && random.Value() < GRIND_CHANCE;
            if (grinding)
                for (int step = random.Range(1, MAX_STEPS_BACK + 1); step > 0; --step)
                    steppedBack = hands.Tap("Campaign/MapScreen/leftButton") || steppedBack;
            return true;
        }
        if (fought) {
            // Two fought rounds without progress bring stalls to 2 and open the way to grinding.
            // Grinding rounds leave the count alone, as replaying won rounds is not expected to
            // add progress.
            if (CampaignProgress(content) > progressAtBegin)
                stalls = 0;
            else if (!grinding)
                ++stalls;
            return false;
        }
        return hands.Tap("Campaign/MapScreen/smashButton");
    }
    if (screen == "TournamentInfoScreen") {
        if (fought) return hands.Tap("MenuFront/BaseBar/mapBtn");
        return PickRound(hands);
    }
    if (screen == "CharacterSelectScreen") {
        if (fought) return false;
        if (PickMonster(hands, random)) return true;
        // Wanted refuses until this time, 1800 seconds on, and Begin does not clear it.
        restUntilTicks =
            Clock::Now().Ticks() + static_cast<int64_t>(REST_SECONDS * DateTime::TICKS_PER_SECOND);
        return false;
    }
    hands.Wait(0.2);
    return true;
}

}  // namespace klonky
