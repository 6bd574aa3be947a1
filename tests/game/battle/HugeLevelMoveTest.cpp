// A move played by an enemy at a level far past any content: the sums of strikes, heal and
// coins saturate instead of overflowing (the sanitizer build aborts on an overflow).
#include <climits>

#include "BattleFixture.h"
#include "game/battle/PerformMove.h"

namespace klonky {
namespace {

class HugeLevelMoveTest : public BattleTest {
  protected:
    // The player's monster at its stored level, the enemy rising with its level to INT_MAX.
    void Duel(const MoveInfo& enemyMove) {
        auto giant = Species(CharacterId::Kong, 0, 0, 0, 0, {enemyMove});
        for (StatCurve* curve :
             {&giant->HealthCurve, &giant->AttackCurve, &giant->DefenceCurve, &giant->SpeedCurve})
            *curve = {10, 100};
        mine = &game.GetScene().CreateObject("mine").AddComponent<Monster>(
            Species(CharacterId::Barney, 40, 20, 10, 10, {}));
        theirs = &game.GetScene().CreateObject("theirs").AddComponent<Monster>(giant);
        mine->SetEnemy(theirs);
        theirs->SetEnemy(mine);
        theirs->SetIsEnemy(true);
        theirs->SetAIControlled(INT_MAX);
    }
    void Run(Routine routine) {
        struct Owner : Behaviour<Owner> {};
        auto& owner = game.GetScene().CreateObject("owner").AddComponent<Owner>();
        RoutineHandle handle = owner.StartRoutine(std::move(routine));
        auto ended = [&] { return !game.GetScene().Routines().IsRunning(handle); };
        ASSERT_GE(FramesUntil(ended, 5000), 0) << "the move did not finish";
    }

    Monster* mine = nullptr;
    Monster* theirs = nullptr;
};

TEST_F(HugeLevelMoveTest, AHealAtSaturatedHealthKeepsTheHealthFull) {
    MoveInfo mend = Hit("Mend", 0.0f);
    mend.HealAmount = 50;
    Duel(mend);
    ASSERT_EQ(theirs->MaxHealth(), INT_MAX);
    Run(PerformMove(*theirs, *mine, theirs->Move1(), {}));
    EXPECT_EQ(theirs->CurrentHealth(), INT_MAX);
}

TEST_F(HugeLevelMoveTest, StrikesPastTheIntRangeAddUpToItsEndAndTheRecoilToHalfOfThat) {
    MoveInfo flurry = Hit("Flurry", 30.0f);
    flurry.PlaysAnimation = true;
    flurry.AnimationName = "Attack";
    flurry.MultiHitChance = 1.0f;
    flurry.MultiHitMaxStrikes = 3;
    flurry.SelfDamage = 0.5f;
    Duel(flurry);
    Run(PerformMove(*theirs, *mine, theirs->Move1(), {}));
    EXPECT_EQ(mine->CurrentHealth(), 0);
    // Two strikes near 2^31 each: the total stops at INT_MAX, whose half is 2^30.
    EXPECT_EQ(theirs->CurrentHealth(), INT_MAX - (1 << 30));
    EXPECT_TRUE(Saw("is hurt by recoil <color=#f75a5a>(1073741824)"));
}

TEST_F(HugeLevelMoveTest, CoinsStopAtTheEndOfTheIntRange) {
    MoveInfo loot = Hit("Loot", 0.0f);
    loot.CoinReward = 10;
    Duel(loot);
    SaveData::SetMoney(INT_MAX - 3);
    Run(PerformMove(*theirs, *mine, theirs->Move1(), {}));
    EXPECT_EQ(SaveData::Money(), INT_MAX);
}

}  // namespace
}  // namespace klonky
