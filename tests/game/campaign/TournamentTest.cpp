/*
 * Checks a tournament's stored progress, the gating of its rounds, the energy a round costs and
 * the unlocking of map flags, each test on its own Game. Made builds tournaments in memory,
 * Fighter adds a monster with a chosen energy to the scene, and Registry sets up the component
 * that lists a starter followed by the ladder. Progress is read from the store under a key made
 * from the tournament's name, so tests may set it through SetProgress or write the store directly.
 * For the same reason, tournaments that must not share progress need different names.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/campaign/Tournaments.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"

namespace klonky {
namespace {

// Enemy levels count from 1 while round indexes count from 0, so three rounds get levels 1, 2 and
// 3. The stage position test relies on this when it expects level 3 at index 2.
Tournament Made(const std::string& name, size_t rounds, int energyCost = 5) {
    Tournament t;
    t.Name = name;
    for (size_t i = 0; i < rounds; ++i) {
        Tournament::Round round;
        round.EnemyLevel = static_cast<int>(i) + 1;
        round.EnergyCost = energyCost;
        t.Rounds.push_back(round);
    }
    return t;
}

class TournamentTest : public ::testing::Test {
  protected:
    TournamentTest() { Log::SetConsoleLevel(LogLevel::Warning); }
    Store& store() { return game.GetStore(); }

    // Each call adds another object to the scene, which owns the monster, so the reference is good
    // only while game lives.
    Monster& Fighter(int energy) {
        auto species = std::make_shared<MonsterBreed>();
        species->Id = CharacterId::Barney;
        Monster& m = game.GetScene().CreateObject("Barney").AddComponent<Monster>(species);
        m.SetEnergyRemaining(energy);
        return m;
    }

    // The four starters get different names because progress is kept by name: a win under "Red
    // Start" must not show up under "Blue Start". The ladder passed in ends up behind the chosen
    // starter, so one ladder entry gives a list of two.
    Tournaments& Registry(std::vector<Tournament> ladder) {
        Tournaments& r = game.GetScene().CreateObject("Tournaments").AddComponent<Tournaments>();
        r.RedStarterTutorial = Made("Red Start", 3);
        r.BlueStarterTutorial = Made("Blue Start", 3);
        r.GreenStarterTutorial = Made("Green Start", 3);
        r.YellowStarterTutorial = Made("Yellow Start", 3);
        r.SetLadder(std::move(ladder));
        return r;
    }

    Game game;
};

TEST_F(TournamentTest, ProgressIsStoredUnderTheTournamentsNameAndCompletesAtTheRoundCount) {
    struct Case {
        size_t rounds;
        std::optional<int> stored;
        int progress;
        bool completed;
    } cases[] = {
        {3, std::nullopt, 0, false},
        {3, 2, 2, false},
        {3, 3, 3, true},
        {3, 7, 7, true},
        // A tournament with no rounds never completes, whatever is stored.
        {0, std::nullopt, 0, false},
        {0, 4, 4, false},
    };
    for (const Case& c : cases) {
        // Every row uses the same name and so the same key. Without the wipe, the fifth row, which
        // stores nothing, would read the 7 left by the fourth.
        store().DeleteAll();
        Tournament t = Made("Street Cup", c.rounds);
        // The key is "Tournament" joined to the name with no separator. Progress is returned as
        // stored, not capped at the round count: 7 wins over 3 rounds read back as 7.
        if (c.stored) store().SetInt("TournamentStreet Cup", *c.stored);
        EXPECT_EQ(t.Progress(), c.progress) << c.rounds << " rounds";
        EXPECT_EQ(t.Completed(), c.completed) << c.rounds << " rounds, progress " << c.progress;
    }
    Tournament t = Made("Street Cup", 3);
    t.SetProgress(2);
    // The default of -1 differs from the expected 2, so a missing key fails the check.
    EXPECT_EQ(store().GetInt("TournamentStreet Cup", -1), 2);
}

TEST_F(TournamentTest, ProgressThatCompletesCreditsTheAchievementOnEachSuchWrite) {
    std::vector<AchievementType> credited;
    Subscription s = Item::AchievementProgress.Subscribe([&](AchievementType type, int amount) {
        EXPECT_EQ(amount, 1);
        credited.push_back(type);
    });
    Tournament t = Made("Harbour Cup", 3);
    t.achievementOnComplete = AchievementType::CompleteTournament2;
    // Progress 1 and 2 fall short of the three rounds, so nothing is credited until 3 is written.
    t.SetProgress(1);
    t.SetProgress(2);
    EXPECT_TRUE(credited.empty());
    t.SetProgress(3);
    t.SetProgress(3);  // the game never writes twice; the record would count it twice
    EXPECT_EQ(credited, std::vector<AchievementType>(2, AchievementType::CompleteTournament2));

    // achievementOnComplete keeps its default here. Completing the single round then credits
    // nothing, and the count stays at the two from Harbour Cup.
    Tournament none = Made("Friendly", 1);
    none.SetProgress(1);
    EXPECT_EQ(credited.size(), 2u);
}

TEST_F(TournamentTest, RoundsBeforeProgressRepeatTheNextIsTheFirstWinLaterOnesAreLocked) {
    Tournament t = Made("Old Town", 3);
    // Progress is also the index of the next round to win. At 1, round 0 is a repeat, round 1 is
    // the first win and round 2 is locked; an index below zero is refused as well.
    t.SetProgress(1);
    EXPECT_TRUE(t.RoundPlayable(0));
    EXPECT_FALSE(t.IsFirstWin(0));
    EXPECT_TRUE(t.RoundPlayable(1));
    EXPECT_TRUE(t.IsFirstWin(1));
    EXPECT_FALSE(t.RoundPlayable(2));
    EXPECT_FALSE(t.RoundPlayable(-1));

    EXPECT_FALSE(t.RecordWin(0));  // a repeat
    EXPECT_FALSE(t.RecordWin(2));  // locked: it cannot have been won
    EXPECT_EQ(t.Progress(), 1);
    EXPECT_TRUE(t.RecordWin(1));
    EXPECT_EQ(t.Progress(), 2);

    // With all three rounds won each one stays playable, and winning round 1 again must not pull
    // progress back to 2.
    t.SetProgress(3);
    EXPECT_FALSE(t.RecordWin(1));
    EXPECT_EQ(t.Progress(), 3);
    EXPECT_TRUE(t.RoundPlayable(2));
}

TEST_F(TournamentTest, ARoundStartsOnlyWithItsEnergyAndSpendsItBeforeTheBattle) {
    struct Case {
        int energy, cost, round;
        bool starts;
        int left;
    } cases[] = {
        {4, 5, 0, false, 4},
        {5, 5, 0, true, 0},
        {20, 5, 0, true, 15},
        {0, 0, 0, true, 0},
        // A locked round spends nothing, however much energy there is.
        {20, 5, 2, false, 20},
    };
    // Nothing is stored for "Neon", so progress is 0: round 0 can start and round 2 is locked.
    // Energy equal to the cost is enough, 5 for 5 leaving 0, while a refused start leaves the
    // monster's energy untouched.
    for (const Case& c : cases) {
        Tournament t = Made("Neon", 3, c.cost);
        Monster& m = Fighter(c.energy);
        EXPECT_EQ(t.SpendEnergyToStart(c.round, m), c.starts) << c.energy << " for " << c.cost;
        EXPECT_EQ(m.EnergyRemaining(), c.left) << c.energy << " for " << c.cost;
    }
}

TEST_F(TournamentTest, AFlagIsLockedUntilItsLeftNeighbourIsCompleteUnlessAlwaysUnlocked) {
    Tournament done = Made("Done", 2), open = Made("Open", 2), empty = Made("Empty", 0);
    // One is complete at 2 of 2 and one is halfway at 1 of 2. The third has no rounds, so even a
    // stored 3 leaves it incomplete and its right neighbour locked.
    done.SetProgress(2);
    open.SetProgress(1);
    empty.SetProgress(3);
    Tournament plain = Made("Plain", 2), notPlayable = Made("Later", 2), always = Made("Any", 2);
    notPlayable.Playable = false;
    always.AlwaysUnlocked = true;
    always.Playable = false;
    // The rows show which rule wins. AlwaysUnlocked beats both Playable and an unfinished
    // neighbour; a flag with no left neighbour is open even when not Playable; any other flag
    // needs Playable and a complete neighbour.
    struct Case {
        const Tournament& t;
        const Tournament* left;
        bool unlocked;
    } cases[] = {
        {plain, nullptr, true}, {notPlayable, nullptr, true}, {plain, &open, false},
        {plain, &done, true},   {notPlayable, &done, false},  {always, &open, true},
        {plain, &empty, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tournaments::Unlocked(c.t, c.left), c.unlocked)
            << c.t.Name << " after " << (c.left ? c.left->Name : "nothing");

    // The list becomes Red Start, First, Second. Entry 0 has no left neighbour, so it is open from
    // the start.
    Tournaments& r = Registry({Made("First", 1), Made("Second", 1)});
    EXPECT_TRUE(r.IsUnlocked(0));
    EXPECT_FALSE(r.IsUnlocked(1));
    // Red Start has three rounds, so 3 completes it and opens First. First itself has no wins,
    // which keeps Second locked.
    r.TournamentList[0]->SetProgress(3);
    EXPECT_TRUE(r.IsUnlocked(1));
    EXPECT_FALSE(r.IsUnlocked(2));
    EXPECT_FALSE(r.IsUnlocked(3));  // past the list
}

TEST_F(TournamentTest, TheStarterInEntryZeroFollowsTheFirstHatchedColour) {
    Tournaments& r = Registry({Made("Ladder One", 2)});
    ASSERT_EQ(r.TournamentList.size(), 2u);
    EXPECT_EQ(r.TournamentList[0], &r.RedStarterTutorial);  // nothing stored: RED
    EXPECT_EQ(r.TournamentList[1]->Name, "Ladder One");
    struct Case {
        MonsterType first;
        const Tournament* starter;
    } cases[] = {
        {MonsterType::BLUE, &r.BlueStarterTutorial},
        {MonsterType::GREEN, &r.GreenStarterTutorial},
        {MonsterType::YELLOW, &r.YellowStarterTutorial},
        {MonsterType::PURPLE, &r.RedStarterTutorial},
        {MonsterType::RED, &r.RedStarterTutorial},
    };
    for (const Case& c : cases) {
        // The write itself asks the registry to choose again.
        SaveData::SetFirstHatchedMonsterType(c.first);
        // Comparing addresses shows that entry 0 points at the registry's own starter and is no
        // copy. The size check shows that the starter is replaced, not added to the list.
        EXPECT_EQ(r.TournamentList[0], c.starter) << static_cast<int>(c.first);
        EXPECT_EQ(r.TournamentList.size(), 2u);
    }
    // Each starter keeps its own progress.
    r.RedStarterTutorial.SetProgress(2);
    SaveData::SetFirstHatchedMonsterType(MonsterType::BLUE);
    EXPECT_EQ(r.TournamentList[0]->Progress(), 0);
}

TEST_F(TournamentTest, OnlyAPlayerWithAtMostOneHatchPlaysWithoutEnergy) {
    // The limit lies between 1 and 2 hatched eggs, so both sides of it are tried.
    for (int hatched : {0, 1, 2, 9}) {
        SaveData::SetEggsHatched(hatched);
        EXPECT_EQ(Tournaments::PlaysWithoutEnergy(), hatched <= 1) << hatched;
    }
}

TEST_F(TournamentTest, TheBattleReadsTheRoundsEnemyAndTheStagePosition) {
    Tournament t = Made("Dockside", 3);
    t.battlePosition = 2;
    // Reading through the base reference checks what a battle sees: the bare name without the
    // store prefix, and the round by its zero-based index.
    const BattleTournament& battle = t;
    EXPECT_EQ(battle.TournamentName(), "Dockside");
    EXPECT_EQ(battle.BattleRoundAt(2).EnemyLevel, 3);
    EXPECT_EQ(battle.BattlePosition(), 2);
}

}  // namespace
}  // namespace klonky
