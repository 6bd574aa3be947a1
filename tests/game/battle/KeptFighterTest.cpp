// A battle with nothing drawn keeps its two fighters and resets them for the next battle: the
// next battle must find them exactly as fresh copies of its own templates, whichever side and
// species they had before, with nothing of the last battle left on them.
#include <algorithm>
#include <set>

#include "BattleFixture.h"
#include "game/monsters/MonsterView.h"

namespace klonky {
namespace {

class KeptFighterTest : public BattleTest {
  protected:
    void SetUp() override {
        CompleteBattleTutorials();
        MoveInfo slow = Hit("Slow Swing", 5.0f);
        slow.CoolDownDuration = 3;
        Harness({Species(CharacterId::Barney, 100, 10, 10, 5, {Hit("Jab", 5.0f), slow}),
                 Species(CharacterId::Kong, 300, 20, 10, 7, {Hit("Crush", 8.0f)})});
    }

    // Leaves on both fighters all the battle state a battle builds up.
    void Wear(Monster& fighter) {
        StatusEffect poison = Content().monsters.StatusEffects.at("Poison");
        game.GetScene().Routines().Start(fighter.AddStatusEffect(poison));
        ASSERT_FALSE(fighter.StatusEffects().empty());
        for (MoveInfo& move : fighter.Moves()) move.SetCoolDownLeft(2);
        fighter.Rampage().SetCoolDownLeft(2);
        fighter.SetHealth(1);
        if (auto* view = dynamic_cast<NullMonsterView*>(&fighter.View())) view->Play("Fall Down");
    }

    static void ExpectFresh(Monster& fighter, const char* side) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(fighter.StatusEffects().empty());
        for (MoveInfo& move : fighter.Moves()) EXPECT_EQ(move.CoolDownLeft(), 0) << move.moveName;
        EXPECT_EQ(fighter.Rampage().CoolDownLeft(), 0);
        EXPECT_EQ(fighter.CurrentHealth(), fighter.MaxHealth());
        auto& view = dynamic_cast<NullMonsterView&>(fighter.View());
        EXPECT_EQ(std::count(view.Played.begin(), view.Played.end(), "Fall Down"), 0);
    }
};

TEST_F(KeptFighterTest, TheNextBattleGetsFreshCopiesOfItsOwnTemplates) {
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 4, CharacterId::Kong, 9));
    UntilPhase(TurnPhase::AwaitingInput);
    Mine().FillRampage(1);
    const int barneyMeter = Mine().RampageValue();
    ASSERT_GT(barneyMeter, 0);
    Wear(Mine());
    Wear(Theirs());
    const std::set<Monster*> before{&Mine(), &Theirs()};
    harness->AbandonBattle();
    Frames(1);

    // The species change sides: the beaten player's species is now the enemy, and the other way.
    ASSERT_TRUE(harness->StartBattle(CharacterId::Kong, 6, CharacterId::Barney, 3));
    ASSERT_EQ((std::set<Monster*>{&Mine(), &Theirs()}), before) << "both fighters were kept";
    EXPECT_EQ(Mine().Id(), CharacterId::Kong);
    EXPECT_EQ(Mine().CharacterName(), "Kong");
    EXPECT_EQ(Mine().Move1().moveName, "Crush");
    EXPECT_EQ(Mine().gameObject().Name(), "Kong");
    EXPECT_FALSE(Mine().IsAI());
    EXPECT_FALSE(Mine().IsEnemy());
    EXPECT_EQ(Mine().Level(), 6);
    EXPECT_EQ(Mine().MaxHealth(), 300);
    EXPECT_EQ(Mine().RampageValue(), 0) << "Kong's own stored meter, not Barney's";
    EXPECT_EQ(Theirs().Id(), CharacterId::Barney);
    EXPECT_TRUE(Theirs().IsAI());
    EXPECT_TRUE(Theirs().IsEnemy());
    EXPECT_EQ(Theirs().Level(), 3);
    EXPECT_EQ(Theirs().RampageValue(), 0) << "an enemy never carries a meter";
    EXPECT_EQ(Mine().Move1().Target(), &Theirs());
    EXPECT_EQ(Theirs().Move1().Target(), &Mine());
    ExpectFresh(Mine(), "player");
    ExpectFresh(Theirs(), "enemy");

    // Barney back on the player's side reads its own stored meter again.
    harness->AbandonBattle();
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 4, CharacterId::Barney, 4));
    EXPECT_EQ(Mine().RampageValue(), barneyMeter);
    EXPECT_EQ(Theirs().RampageValue(), 0);
    EXPECT_NE(&Mine(), &Theirs());
    ExpectFresh(Mine(), "player, same species both sides");
    ExpectFresh(Theirs(), "enemy, same species both sides");
    // The kept fighters fight: a whole battle runs to its end on them.
    harness->AbandonBattle();
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 4, CharacterId::Kong, 9));
    BattleBot bot(7);
    for (int frame = 0; frame < 20000 && harness->BattleRunning(); ++frame) {
        bot.Act(*harness);
        harness->Step(DT);
    }
    ASSERT_TRUE(harness->LastOutcome().has_value());
    EXPECT_GT(harness->LastOutcome()->turns, 0);
}

// A fighter that carries anything of its own beyond the monster record (a look, status
// visuals) is never handed to another battle.
TEST_F(KeptFighterTest, AFighterWithMoreThanTheRecordIsNotKept) {
    harness->TemplateMade = [](Monster& made) {
        made.gameObject().AddComponent<NullMonsterView>().SetHasMaterial(true);
    };
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 4, CharacterId::Kong, 9));
    Wear(Mine());
    harness->AbandonBattle();
    Frames(1);
    GameObject* rack = Screen().gameObject().Child("KeptFighters");
    EXPECT_TRUE(!rack || rack->Children().empty());
    ASSERT_TRUE(harness->StartBattle(CharacterId::Barney, 4, CharacterId::Kong, 9));
    ExpectFresh(Mine(), "a new copy");
}

}  // namespace
}  // namespace klonky
