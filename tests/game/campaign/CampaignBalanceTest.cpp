#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "game/campaign/SimulateCampaign.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

TEST(CampaignBalanceTest, TheLevelModelClimbsTheXPTableAsTheMonsterRecordDoes) {
    const std::vector<int32_t> table{1, 1, 1, 1, 1, 1, 100, 200, 300};
    struct Case {
        int xp, level;
    } cases[] = {{0, 5},
                 {99, 5},
                 {100, 6},
                 {299, 6},
                 {300, 7},
                 {600, 8},
                 // The table's end stops the climb.
                 {100000, 8}};
    for (const Case& c : cases) EXPECT_EQ(LevelWithXP(c.xp, 5, table), c.level) << c.xp;
}

// The shipped ladder, with the bot at the level the model gives: every round can be won, and
// the same seed plays the same campaign.
TEST(CampaignBalanceTest, EveryShippedRoundIsWonAtTheLevelAPlayerHasThere) {
    GameContent content = LoadGameContent(Content::DefaultDirectory());
    std::vector<RoundSimulation> rounds = SimulateCampaign(
        content.monsters, content.items, content.campaign, content.progression.XPPerLevel, 30, 5);
    ASSERT_EQ(rounds.size(), content.campaign.RoundCount());
    for (const RoundSimulation& r : rounds) {
        EXPECT_EQ(r.battles, 30);
        EXPECT_GT(r.won, 0) << RoundLine(r);
    }
    // The ladder's first round is fought at the level the red starter leaves.
    size_t starterRounds = 0;
    for (const auto& s : content.campaign.Starters) starterRounds += s.Record.Rounds.size();
    const RoundSimulation& firstLadder = rounds[starterRounds];
    EXPECT_EQ(firstLadder.tournament, content.campaign.Ladder[0].Record.Name);
    int starterXP = 0;
    for (const auto& r : content.campaign.Starters[0].Record.Rounds) starterXP += r.XPReward;
    EXPECT_EQ(firstLadder.playerLevel, LevelWithXP(starterXP, 5, content.progression.XPPerLevel));

    std::vector<RoundSimulation> again = SimulateCampaign(
        content.monsters, content.items, content.campaign, content.progression.XPPerLevel, 30, 5);
    for (size_t i = 0; i < rounds.size(); ++i) EXPECT_EQ(again[i].won, rounds[i].won) << i;
}

}  // namespace
}  // namespace klonky
