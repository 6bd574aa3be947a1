// The training tower's rules, played on the real floor templates with a seeded rule source.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/persistence/TutorialInfo.h"
#include "game/training/TimberBuildingController.h"
#include "game/training/TrainingStage.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

using Type = TimberBuilding::TimberBuildingType;
using Tutorial = TutorialInfo::Tutorial;

class TrainingTest : public MonsterTest {
  protected:
    // A fresh tower, as a training stage is made for each training.
    TimberBuildingController& Tower(bool tutorialDone, uint64_t seed = 5) {
        if (tutorialDone)
            TutorialInfo::SetCompletedTutorial(Tutorial::TAP_TRAIN);
        else
            store().DeleteKey(TutorialInfo::Key(Tutorial::TAP_TRAIN));
        if (!templates) templates = BuildTrainingStageTemplate(scene());
        rules.Seed(seed);
        auto* prefab = templates->stage->GetComponentInChildren<TimberBuildingController>(true);
        prefab->random = &rules;
        GameObject& stage = scene().Instantiate(*templates->stage);
        stage.SetActive(true);
        return *stage.GetComponentInChildren<TimberBuildingController>();
    }

    static Type At(const TimberBuildingController& c, size_t floor) {
        return c.ActiveBuildings()[floor]->Type;
    }

    // Whether a punch from that side squashes the monster now.
    static bool Deadly(const TimberBuildingController& c, bool right) {
        Type obstacle = right ? Type::RightObstacle : Type::LeftObstacle;
        return At(c, 0) == obstacle || At(c, 1) == obstacle;
    }

    // Punches from a safe side until `wanted` holds; false if it never did.
    bool PlayUntil(TimberBuildingController& c, Monster& m,
                   const std::function<bool(const TimberBuildingController&)>& wanted,
                   int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (wanted(c)) return true;
            if (!Deadly(c, false))
                c.HitLeft(m);
            else
                c.HitRight(m);
            if (m.CurrentHealth() <= 0) return false;
        }
        return false;
    }

    Random rules;
    std::optional<TrainingStageTemplate> templates;
};

TEST_F(TrainingTest, OpeningFloorsArePlainFiveOrTenInTheTutorial) {
    for (auto [tutorialDone, blanks] : {std::pair{true, 5}, std::pair{false, 10}}) {
        SCOPED_TRACE(blanks);
        TimberBuildingController& c = Tower(tutorialDone);
        Monster& m = Spawn();
        EXPECT_EQ(c.tutorial, !tutorialDone);
        ASSERT_EQ(c.ActiveBuildings().size(), 5u);
        // Plain floors are punched safely from either side until the blanks run out.
        for (int hit = 0; hit < blanks - 5; ++hit) c.HitLeft(m);
        for (size_t floor = 0; floor < 5; ++floor) EXPECT_EQ(At(c, floor), Type::NoObstacle);
        EXPECT_EQ(c.BuildingsAdded(), blanks);
        c.HitRight(m);
        EXPECT_EQ(c.BuildingsAdded(), blanks) << "the next floor comes from the pool";
        EXPECT_EQ(c.ActiveBuildings().size(), 5u);
    }
}

// Consecutive pooled floors over a long seeded run: the type table's odds.
TEST_F(TrainingTest, TypeTableOddsOverSeededDraws) {
    TimberBuildingController& c = Tower(true, 42);
    c.candyChance = 0.05f;  // enough candies to count
    Monster& m = Spawn();
    std::map<Type, std::map<Type, int>> after;
    std::optional<Type> previous;
    for (int i = 0; i < 30000; ++i) {
        if (Deadly(c, false))
            c.HitRight(m);
        else
            c.HitLeft(m);
        ASSERT_GT(m.CurrentHealth(), 0) << "a safe side always exists";
        ASSERT_EQ(c.ActiveBuildings().size(), 5u) << "the pool never runs dry";
        // Every punch puts one pooled floor on top.
        Type top = c.ActiveBuildings().back()->Type;
        if (previous) ++after[*previous][top];
        previous = top;
    }
    auto share = [&](Type from, Type to) {
        int total = 0;
        for (auto [type, n] : after[from]) total += n;
        return static_cast<double>(after[from][to]) / total;
    };
    // After a plain floor: candy left 2.5 %, candy right 2.5 %, plain 15 %, each obstacle 40 %.
    EXPECT_NEAR(share(Type::NoObstacle, Type::CandyLeft), 0.025, 0.01);
    EXPECT_NEAR(share(Type::NoObstacle, Type::CandyRight), 0.025, 0.01);
    EXPECT_NEAR(share(Type::NoObstacle, Type::NoObstacle), 0.15, 0.02);
    EXPECT_NEAR(share(Type::NoObstacle, Type::LeftObstacle), 0.40, 0.02);
    EXPECT_NEAR(share(Type::NoObstacle, Type::RightObstacle), 0.40, 0.02);
    // After an obstacle: never the other side's, a candy only on the other side.
    for (auto [obstacle, other, candyHere, candyThere] :
         {std::tuple{Type::LeftObstacle, Type::RightObstacle, Type::CandyLeft, Type::CandyRight},
          std::tuple{Type::RightObstacle, Type::LeftObstacle, Type::CandyRight, Type::CandyLeft}}) {
        EXPECT_EQ(after[obstacle][other], 0);
        EXPECT_EQ(after[obstacle][candyHere], 0);
        EXPECT_NEAR(share(obstacle, candyThere), 0.05, 0.015);
        EXPECT_NEAR(share(obstacle, Type::NoObstacle), 0.65, 0.02);
        EXPECT_NEAR(share(obstacle, obstacle), 0.30, 0.02);
    }
}

// A punch from the obstacle's side squashes the monster before anything is scored, whether the
// obstacle is on the floor punched (KILL 1, 3) or on the one that comes down (KILL 2, 4).
TEST_F(TrainingTest, ObstacleSideKillsBeforeScoring) {
    struct Case {
        bool right;
        size_t floor;
        const char* line;
    };
    for (Case k : {Case{false, 0, "KILL 1"}, Case{false, 1, "KILL 2"}, Case{true, 0, "KILL 3"},
                   Case{true, 1, "KILL 4"}}) {
        SCOPED_TRACE(k.line);
        TimberBuildingController& c = Tower(true);
        Monster& m = Spawn();
        Type obstacle = k.right ? Type::RightObstacle : Type::LeftObstacle;
        ASSERT_TRUE(PlayUntil(c, m, [&](const TimberBuildingController& t) {
            return At(t, k.floor) == obstacle && (k.floor == 0 || At(t, 0) != obstacle);
        }));
        int deaths = 0;
        Subscription death = c.OnDeath.Subscribe([&] { ++deaths; });
        int score = c.Score;
        LogCapture log;
        if (k.right)
            c.HitRight(m);
        else
            c.HitLeft(m);
        EXPECT_EQ(log.Count("KILL"), 2u) << "the kill and the monster's own line";
        EXPECT_TRUE(log.Contains(k.line));
        EXPECT_TRUE(log.Contains("KILL MONSTER TRAIN"));
        EXPECT_EQ(c.Score, score);
        EXPECT_EQ(m.CurrentHealth(), 0);
        EXPECT_EQ(deaths, 1);
        EXPECT_FALSE(c.Dead()) << "only the time-out sets dead";
        EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::TAP_TRAIN));
    }
}

// A candy coming down on the monster's side gives one point and one candy; on the far side
// it stays on its floor and the punch scores as a plain one.
TEST_F(TrainingTest, CandiesOnlyOnTheMonstersSide) {
    struct Case {
        Type candy;
        bool right;
        int candies;
    };
    for (Case k : {Case{Type::CandyLeft, false, 1}, Case{Type::CandyRight, true, 1},
                   Case{Type::CandyRight, false, 0}, Case{Type::CandyLeft, true, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.candy) * 10 + k.right);
        TimberBuildingController& c = Tower(true);
        c.candyChance = 0.5f;
        Monster& m = Spawn();
        ASSERT_TRUE(PlayUntil(c, m, [&](const TimberBuildingController& t) {
            return At(t, 1) == k.candy && !Deadly(t, k.right);
        }));
        const TimberBuilding* candyFloor = c.ActiveBuildings()[1];
        int score = c.Score, candies = c.xpCandies;
        if (k.right)
            c.HitRight(m);
        else
            c.HitLeft(m);
        EXPECT_EQ(c.Score, score + 1);
        EXPECT_EQ(c.xpCandies, candies + k.candies);
        EXPECT_EQ(candyFloor->CandyShown(), k.candies == 0);
    }
}

TEST_F(TrainingTest, TimeBarWaitsForTheFirstPointAndRefillsToOneAtMost) {
    TimberBuildingController& c = Tower(true);
    Monster& m = Spawn();
    Frames(1);
    for (int i = 0; i < 120; ++i) c.OnUpdate(m);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 1.0f) << "full until the first hit";
    c.HitLeft(m);
    c.OnUpdate(m);
    EXPECT_LT(c.GetTimeLeft(), 1.0f);
    c.SetTimeLeft(0.99f);
    c.HitLeft(m);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 1.0f);
    c.SetTimeLeft(0.5f);
    c.HitLeft(m);
    EXPECT_NEAR(c.GetTimeLeft(), 0.5f + 0.2f / 7.0f, 1e-6f);
}

TEST_F(TrainingTest, TimeOutSquashesOnce) {
    TimberBuildingController& c = Tower(true);
    Monster& m = Spawn();
    c.HitLeft(m);
    c.SetTimeLeft(0.01f);
    int deaths = 0;
    Subscription death = c.OnDeath.Subscribe([&] { ++deaths; });
    LogCapture log;
    game.Step(0.1f);
    c.OnUpdate(m);
    EXPECT_TRUE(c.Dead());
    EXPECT_EQ(m.CurrentHealth(), 0);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 0.0f) << "never below empty";
    for (int i = 0; i < 10; ++i) {
        game.Step(0.1f);
        c.OnUpdate(m);
    }
    EXPECT_EQ(log.Count("KILL 5"), 1u);
    EXPECT_EQ(deaths, 1);
}

// In the tutorial the bar neither runs nor refills; twenty points end it and mark it done.
TEST_F(TrainingTest, TwentyPointsEndTheTutorial) {
    TimberBuildingController& c = Tower(false);
    Monster& m = Spawn();
    ASSERT_TRUE(c.tutorial);
    c.SetTimeLeft(0.5f);
    for (int i = 0; i < 19; ++i) {
        ASSERT_TRUE(
            PlayUntil(c, m, [&, i](const TimberBuildingController& t) { return t.Score > i; }));
        c.OnUpdate(m);
    }
    EXPECT_TRUE(c.tutorial);
    EXPECT_FLOAT_EQ(c.GetTimeLeft(), 0.5f);
    EXPECT_FALSE(TutorialInfo::CompletedTutorial(Tutorial::TAP_TRAIN));
    ASSERT_TRUE(PlayUntil(c, m, [](const TimberBuildingController& t) { return t.Score >= 20; }));
    EXPECT_FALSE(c.tutorial);
    EXPECT_TRUE(TutorialInfo::CompletedTutorial(Tutorial::TAP_TRAIN));
    float full = c.GetTimeLeft();
    Frames(1);
    c.OnUpdate(m);
    EXPECT_LT(c.GetTimeLeft(), full) << "the bar runs once the tutorial is over";
}

// The tower drops one floor smoothly after each punch and lands exactly on its floor lines,
// even when punched again mid-drop; smashed floors fly off and hide.
TEST_F(TrainingTest, TowerDropsOntoItsFloorLines) {
    TimberBuildingController& c = Tower(true);
    Monster& m = Spawn();
    c.HitLeft(m);
    for (int i = 0; i < 3; ++i) {  // part way down
        Frames(1);
        c.OnUpdate(m);
    }
    const TimberBuilding* smashed = c.ActiveBuildings().front();
    c.HitRight(m);
    EXPECT_TRUE(smashed->KnockedAway());
    for (int i = 0; i < 130; ++i) {
        Frames(1);
        c.OnUpdate(m);
    }
    EXPECT_FLOAT_EQ(c.DropDistanceLeft(), 0.0f);
    for (size_t floor = 0; floor < c.ActiveBuildings().size(); ++floor)
        EXPECT_NEAR(c.ActiveBuildings()[floor]->transform().LocalPosition().y,
                    static_cast<float>(floor) * c.buildingHeight, 1e-4f);
    EXPECT_FALSE(smashed->KnockedAway());
    EXPECT_FALSE(smashed->gameObject().ActiveSelf()) << "hidden once its flight is over";
}

}  // namespace
}  // namespace klonky
