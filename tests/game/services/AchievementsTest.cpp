// The achievement records against the real store and the local games service: goals and caps,
// one-run resets, several achievements of one type, renamed entries, unlocks before sign-in,
// and which configuration entries load.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/items/Item.h"
#include "game/services/PluginInterface.h"
#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/games/LocalGameServices.h"

namespace klonky {
namespace {

using nlohmann::json;

// Turns small JSON lists into plugin keys, builds achievement managers over them and checks
// progress, stored values and unlocks. A manager takes its list from the keys in force when it is
// made, so the keys must be set first. Progress and completion are kept in the store under the
// entry's name, which lets a second manager stand for a restart. Goals and one-run flags are given
// as text, since the configuration is parsed from strings.
json Entry(const std::string& name, const std::string& goal, const std::string& type,
           const std::string& oneRun = "False") {
    return {{"Name", name},        {"Description", name + " described"},
            {"Goal", goal},        {"AndroidID", "ID" + name},
            {"iOSID", "i" + name}, {"OneRun", oneRun},
            {"Type", type}};
}

// May be called again within a test: managers made afterwards read the new list, while those
// already made keep theirs.
void UseAchievements(json list, json boards = json::array()) {
    PluginInterface::UseKeys(
        {{"GameServices", {{"Achievements", list}, {"Leaderboards", boards}}}});
}

// A fresh store and scene, the local service signed in (or not) and the manager over them.
struct Fixture {
    explicit Fixture(json list, bool signedIn = true) {
        // The order counts: the clock is fixed before any unlock can be stamped, and the keys are
        // in place before the service and the manager are fetched. `game` is a member, so its
        // store exists before this body runs.
        Clock::UseFakeTime(DateTime::FromCivil(2026, 3, 4, 10, 20, 30));
        UseAchievements(std::move(list));
        services = &dynamic_cast<LocalGameServices&>(PluginInterface::GameServicesInstance());
        if (signedIn) services->SignIn();
        manager = &KrAchievementManager::Instance();
    }
    // The fake clock is global, so without this it would carry over into later tests.
    ~Fixture() { Clock::UseSystemTime(); }
    const KrAchievementID& At(size_t i) const { return manager->AchievementList().at(i); }

    Game game;
    LocalGameServices* services = nullptr;
    KrAchievementManager* manager = nullptr;
};

TEST(AchievementsTest, ProgressIsCappedAtTheGoalAndAnUnlockIsRecordedOnce) {
    Fixture f(json::array({Entry("Ten", "10", "HatchMonster")}));
    // The fixture's manager was made before this write, so a second one is needed to pick up the
    // stored value.
    f.game.GetStore().SetInt("AchievTen", 8);
    KrAchievementManager fresh;  // reads the stored 8
    fresh.UseGameServices(f.services);
    std::vector<std::string> toasts;
    Subscription s = f.services->AchievementUnlocked.Subscribe(
        [&](const KrAchievementID& id) { toasts.push_back(id.Title); });

    LogCapture log;
    // 8 + 5 would be 13, but progress stops at the goal of 10.
    fresh.AddProgressToAchievements(AchievementType::HatchMonster, 5);
    const KrAchievementID& ten = fresh.AchievementList().at(0);
    EXPECT_EQ(f.game.GetStore().GetInt("AchievTen"), 10);
    EXPECT_TRUE(ten.IsComplete());
    EXPECT_EQ(f.game.GetStore().GetInt("CompletedAchieveTen"), 1);
    EXPECT_TRUE(ten.Submitted);
    EXPECT_EQ(log.Count("Ten: Progress >= goal"), 1u);
    // The message shows the capped progress, yet still Submitted: False, because it is logged
    // before the unlock is sent.
    EXPECT_EQ(log.Count("Add Progress to Achievement\nOriginal Progress: 8\nProgress Added: 5\n"
                        "Title: Ten\nProgress: 10\nGoal: 10\nSubmitted: False"),
              1u);
    EXPECT_EQ(LocalGameServices::UnlockedAt(ten), DateTime::FromCivil(2026, 3, 4, 10, 20, 30));

    // With the clock an hour on, a second recording would show up as a later unlock time.
    Clock::Advance(3600);
    fresh.AddProgressToAchievements(AchievementType::HatchMonster, 1);
    EXPECT_EQ(ten.Progress(), 10);
    EXPECT_EQ(LocalGameServices::UnlockedAt(ten), DateTime::FromCivil(2026, 3, 4, 10, 20, 30));
    EXPECT_EQ(toasts, std::vector<std::string>{"Ten"});

    // After a restart the unlock is confirmed again at the next event, with no second toast.
    KrAchievementManager restarted;
    restarted.UseGameServices(f.services);
    // Submitted lives in the manager alone, so a new one starts without it even though the
    // progress is complete.
    EXPECT_FALSE(restarted.AchievementList().at(0).Submitted);
    restarted.AddProgressToAchievements(AchievementType::HatchMonster, 1);
    EXPECT_TRUE(restarted.AchievementList().at(0).Submitted);
    EXPECT_EQ(toasts.size(), 1u);
}

TEST(AchievementsTest, OneRunProgressStartsAgainUnlessComplete) {
    Fixture f(json::array({Entry("Run", "5", "BeatGautletMonster", "True"),
                           Entry("Ever", "5", "BeatGautletMonster")}));
    f.manager->AddProgressToAchievements(AchievementType::BeatGautletMonster, 3);
    f.manager->ResetOneRunAchievements();
    EXPECT_EQ(f.At(0).Progress(), 0);
    EXPECT_EQ(f.At(1).Progress(), 3);  // not one-run

    // Run goes from 0 to 5 and completes, so the reset that follows must leave it alone.
    f.manager->AddProgressToAchievements(AchievementType::BeatGautletMonster, 5);
    f.manager->ResetOneRunAchievements();
    EXPECT_EQ(f.At(0).Progress(), 5);
    EXPECT_TRUE(f.At(0).IsComplete());
}

TEST(AchievementsTest, EveryAchievementOfTheTypeAdvancesAgainstItsOwnGoal) {
    Fixture f(json::array({Entry("One", "1", "HatchMonster"), Entry("Three", "3", "HatchMonster"),
                           Entry("Other", "1", "Revive")}));
    // Through the event items, tournaments and hatching raise.
    for (int i = 0; i < 2; ++i) Item::AchievementProgress.Invoke(AchievementType::HatchMonster, 1);
    EXPECT_EQ(f.At(0).Progress(), 1);
    EXPECT_TRUE(f.At(0).Submitted);
    EXPECT_EQ(f.At(1).Progress(), 2);
    EXPECT_FALSE(f.At(1).IsComplete());
    EXPECT_EQ(f.At(2).Progress(), 0);
    Item::AchievementProgress.Invoke(AchievementType::HatchMonster, 1);
    EXPECT_TRUE(f.At(1).Submitted);
}

TEST(AchievementsTest, ARenamedEntryStartsFromNothing) {
    Fixture f(json::array({Entry("Old", "4", "Revive")}));
    f.manager->AddProgressToAchievements(AchievementType::Revive, 2);
    // The type and goal stay the same and the name changes, and the name is what the stored
    // progress is kept under.
    UseAchievements(json::array({Entry("New", "4", "Revive")}));
    KrAchievementManager renamed;
    EXPECT_EQ(renamed.AchievementList().at(0).Progress(), 0);
    // The old progress is neither moved nor erased.
    EXPECT_EQ(f.game.GetStore().GetInt("AchievOld"), 2);
}

TEST(AchievementsTest, AnUnlockBeforeSignInAnswersFalseAndIsTriedAgainAtTheNextEvent) {
    Fixture f(json::array({Entry("Early", "1", "Revive")}), false);
    EXPECT_FALSE(f.services->UnlockAchievement(f.At(0)));
    // Completion doesn't depend on the service: the goal is reached and kept, and only the
    // submission is left open.
    f.manager->AddProgressToAchievements(AchievementType::Revive, 1);
    EXPECT_TRUE(f.At(0).IsComplete());
    EXPECT_FALSE(f.At(0).Submitted);
    EXPECT_FALSE(LocalGameServices::UnlockedAt(f.At(0)));

    f.services->SignIn();
    // The goal is already met, so this event adds no progress. It serves only to send the pending
    // unlock again.
    f.manager->AddProgressToAchievements(AchievementType::Revive, 1);
    EXPECT_TRUE(f.At(0).Submitted);
    EXPECT_TRUE(LocalGameServices::UnlockedAt(f.At(0)));
}

TEST(AchievementsTest, MalformedEntriesAreLeftOutAndTheRestLoad) {
    json missing = Entry("Missing", "1", "Revive");
    missing.erase("iOSID");
    // The first two entries are valid and the other seven are each broken in one way. The valid
    // ones come first, so they sit at positions 0 and 1 of the loaded list.
    json list = json::array({
        Entry("Signed", " +3 ", "Revive", "TRUE"),  // sign, blanks, any letter case
        Entry("Decimal", "2", "11", "false"),       // a type by its value
        missing,
        Entry("Words", "three", "Revive"),
        Entry("Unknown", "1", "WinEverything"),
        Entry("Lower", "1", "revive"),  // type names are exact
        Entry("Boolean", "1", "Revive", "yes"),
        Entry("OutOfRange", "1", "16"),
        json("not an object"),
    });
    Fixture f(list);
    ASSERT_EQ(f.manager->AchievementList().size(), 2u);
    EXPECT_EQ(f.At(0).Goal, 3);
    EXPECT_TRUE(f.At(0).OneRun);
    // "11" is read as the number of the type, while "16" below it in the list lies outside the
    // range and is dropped.
    EXPECT_EQ(f.At(1).Type, AchievementType::HatchMonster);
    EXPECT_EQ(f.At(1).index, 1);
    EXPECT_FALSE(f.At(1).OneRun);
}

TEST(AchievementsTest, TheShippedListLoadsWhole) {
    Game game;
    PluginInterface::LoadKeys(Content::DefaultDirectory());
    KrAchievementManager manager;
    // A malformed entry is left out without stopping the load, so the count is what reveals one.
    // It has to change whenever the shipped list grows or shrinks.
    EXPECT_EQ(manager.AchievementList().size(), 20u);
}

TEST(GameServicesTest, LeaderboardsLoadAndTheLocalBestIsKept) {
    Game game;
    UseAchievements(json::array(),
                    json::array({{{"Name", "Best"}, {"AndroidID", "B"}, {"iOSID", "b"}}}));
    LocalGameServices& services =
        dynamic_cast<LocalGameServices&>(PluginInterface::GameServicesInstance());
    // Capturing starts before Create, which is what writes the line checked below.
    LogCapture log;
    services.Create();
    ASSERT_EQ(services.LeaderBoardList().size(), 1u);
    EXPECT_EQ(log.Count("LB = Best"), 1u);
    const KrLeaderboardID& board = services.LeaderBoardList()[0];

    services.UpdateLeaderboard(board, 40);  // not signed in: not posted
    // INT64_MIN is the answer for a board with no score, which keeps it apart from a real score of
    // 0.
    EXPECT_EQ(LocalGameServices::BestScore(board), INT64_MIN);
    services.SignIn();
    EXPECT_TRUE(services.SignInFinished());
    // The middle score is too large for 32 bits, so it would not survive a narrower type. The last
    // is lower and must not replace the best.
    for (int64_t score : {int64_t{40}, int64_t{9'000'000'000}, int64_t{12}})
        services.UpdateLeaderboard(board, score);
    EXPECT_EQ(LocalGameServices::BestScore(board), 9'000'000'000);
}

}  // namespace
}  // namespace klonky
