// Move resolution on two live monsters, and the battle log's own rules.
#include <regex>

#include "BattleFixture.h"
#include "game/battle/BattleStage.h"
#include "game/battle/PerformMove.h"

namespace klonky {
namespace {

// A test builds its pair with Duel, plays one routine at a time to its end with Run, and then
// reads the outcome from the monsters and from the log, so nothing is still in motion when the
// checks are made.
class MoveTest : public BattleTest {
  protected:
    // Two live monsters: the player's `mine` and an AI enemy `theirs`.
    void Duel(std::shared_ptr<MonsterBreed> me, std::shared_ptr<MonsterBreed> them) {
        // Both monsters have to exist before the links at the end, since each is given a pointer
        // to the other.
        mine = &game.GetScene().CreateObject("mine").AddComponent<Monster>(me);
        theirs = &game.GetScene().CreateObject("theirs").AddComponent<Monster>(them);
        theirs->SetIsEnemy(true);
        theirs->SetAIControlled(5);
        mine->SetEnemy(theirs);
        theirs->SetEnemy(mine);
    }
    // Plays a routine to its end on a throwaway component, within 5000 frames. The loop stops on
    // either condition, so the assertion tells a finished routine from one that ran out of frames.
    // A failed assertion leaves only Run: the calling test goes on.
    void Run(Routine routine) {
        struct Owner : Behaviour<Owner> {};
        auto& owner = game.GetScene().CreateObject("owner").AddComponent<Owner>();
        RoutineHandle handle = owner.StartRoutine(std::move(routine));
        for (int i = 0; i < 5000 && game.GetScene().Routines().IsRunning(handle); ++i)
            game.Step(DT);
        ASSERT_FALSE(game.GetScene().Routines().IsRunning(handle));
    }
    // Collects, in order, the number after each occurrence of `open`. The minus belongs to the
    // opening and stoi stops at the bracket, so a line with "(-12)" and "(-9)" in that colour
    // gives 12 and 9, both positive. Text other than a number after the opening would throw.
    static std::vector<int> Figures(const std::string& line,
                                    const std::string& open = "<color=#f75a5a> (-") {
        std::vector<int> figures;
        for (size_t at = line.find(open); at != std::string::npos; at = line.find(open, at + 1))
            figures.push_back(std::stoi(line.substr(at + open.size())));
        return figures;
    }
    // Looks the effect up with at(), so a name the content lacks throws instead of giving a blank
    // effect.
    StatusEffect Effect(const std::string& name) {
        return Content().monsters.StatusEffects.at(name);
    }

    // The scene owns the monsters. Both pointers are null until Duel runs, and a second Duel
    // overwrites them without removing the earlier pair.
    Monster* mine = nullptr;
    Monster* theirs = nullptr;
};

// With a chance of 1 only the maximum or the target can end the series: 1000 health takes all
// three strikes, 5 health ends it after two.
TEST_F(MoveTest, MultiHitStrikesUntilTheChanceOrTheTargetGivesOut) {
    struct Case {
        int targetHealth;
        int strikes;
    };
    for (Case c : {Case{1000, 3}, Case{5, 2}}) {
        SCOPED_TRACE(c.targetHealth);
        // Both cases write to one log, and the lines read by index below have to be this case's.
        TheLog().ClearLog();
        MoveInfo triple = Hit("Triple Jab", 30.0f);
        triple.PlaysAnimation = true;
        triple.MultiHitChance = 1.0f;
        triple.MultiHitMaxStrikes = 3;
        triple.SelfDamage = 0.5f;
        // The attacker's 500 health leaves room for the whole recoil, so the health it loses can
        // be compared with the announced figure.
        Duel(Species(CharacterId::Barney, 500, 20, 10, 10, {triple}),
             Species(CharacterId::Kong, c.targetHealth, 10, 10, 10, {}));
        int before = theirs->CurrentHealth();
        int myBefore = mine->CurrentHealth();
        Run(PerformMove(*mine, *theirs, mine->Move1(), {}));

        auto lines = Lines();
        ASSERT_GE(lines.size(), 3u);
        std::vector<int> figures = Figures(lines[0]);
        ASSERT_EQ(figures.size(), static_cast<size_t>(c.strikes)) << lines[0];
        EXPECT_EQ(lines[0].rfind(
                      "<color=#93c1f6>Barney<color=#f1eded> used <color=#faca09>Triple Jab", 0),
                  0u);
        EXPECT_EQ(lines[1], "<color=#faca09>Triple Jab<color=#f1eded> hit " +
                                std::to_string(c.strikes) + " times");
        int total = 0;
        for (int f : figures) total += f;
        // Strikes on a target with 5 health can add up to more than it had to lose, so the total
        // is compared with lost health only for the one that survives.
        if (c.targetHealth == 1000) {
            EXPECT_EQ(before - theirs->CurrentHealth(), total);
        }
        // The recoil is taken on the whole of the strikes.
        int recoil = static_cast<int>(static_cast<float>(total) * 0.5f);
        // The cast drops the fraction: strikes adding up to 25 give 12.5, which is written and
        // taken as 12.
        EXPECT_EQ(lines[2],
                  "<color=#93c1f6>Barney<color=#f1eded> is hurt by recoil <color=#f75a5a>(" +
                      std::to_string(recoil) + ")");
        EXPECT_EQ(myBefore - mine->CurrentHealth(), recoil);
        // This case's pair leaves the scene before the next pass builds its own.
        game.GetScene().Destroy(mine->gameObject());
        game.GetScene().Destroy(theirs->gameObject());
        game.Step(DT);
    }
}

// A miss still starts the cooldown and pays the coins. The damage, the heal, the recoil and the
// effects on both sides are left out.
TEST_F(MoveTest, AMissPaysItsCostsAndNothingElse) {
    MoveInfo swing = Hit("Wild Swing", 40.0f);
    // A chance this small makes a hit practically impossible without being zero.
    swing.Accuracy = 1e-9f;
    swing.CoinReward = 7;
    swing.CoolDownDuration = 3;
    swing.HealAmount = 10;
    swing.SelfDamage = 0.5f;
    swing.EffectOnMe = {Effect("Attack Up")};
    swing.EffectOnOpponent = {Effect("Poison")};
    Duel(Species(CharacterId::Barney, 100, 20, 10, 10, {swing}),
         Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    // Below the maximum of 100, a heal applied by mistake would show; at full health the cap would
    // hide it.
    mine->SetHealth(60);
    int misses = 0;
    Subscription counted = mine->MoveMissed.Subscribe([&] { ++misses; });
    SaveData::SetMoney(100);
    Run(PerformMove(*mine, *theirs, mine->Move1(), {}));

    EXPECT_EQ(misses, 1);
    // The cooldown still stands at its full 3, so the turn that starts it does not also count it
    // down.
    EXPECT_EQ(mine->Move1().CoolDownLeft(), 3);
    EXPECT_EQ(SaveData::Money(), 107);
    EXPECT_EQ(mine->CurrentHealth(), 60);
    EXPECT_EQ(theirs->CurrentHealth(), 100);
    EXPECT_TRUE(mine->StatusEffects().empty());
    EXPECT_TRUE(theirs->StatusEffects().empty());
    EXPECT_EQ(Lines().back(), "<color=#faca09>Wild Swing<color=#f1eded> missed");
}

// The stun stops the strike and keeps the meter, yet the turn still passes: the other move's
// cooldown goes from 2 to 1 and the poison takes its share.
TEST_F(MoveTest, AStunnedRampageLosesTheTurnButNotTheMeter) {
    MoveInfo slow = Hit("Slow Slam", 10.0f);
    slow.CoolDownDuration = 2;
    Duel(Species(CharacterId::Barney, 100, 20, 10, 10, {Hit("Jab", 5.0f), slow}),
         Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    mine->Move2().SetCoolDownLeft(2);
    mine->FillRampage(1);
    // The filled value is read back, so the check is for an unchanged meter whatever amount the
    // fill gave.
    int meter = mine->RampageValue();
    Run(mine->AddStatusEffect(Effect("Stun")));
    Run(mine->AddStatusEffect(Effect("Poison")));
    // Read after both effects are on, so that only health lost during the stunned turn counts.
    int before = mine->CurrentHealth();
    Run(PerformRampage(*mine, *theirs, {}));

    EXPECT_EQ(mine->RampageValue(), meter);
    EXPECT_EQ(mine->Move2().CoolDownLeft(), 1);
    EXPECT_LT(mine->CurrentHealth(), before) << "the poison still ticks";
    EXPECT_EQ(theirs->CurrentHealth(), 100);
    EXPECT_FALSE(Saw(" used "));
    EXPECT_EQ(IndexOf("<color=#93c1f6>Barney<color=#f1eded> is stunned"), 0);
    EXPECT_TRUE(Saw(
        "<color=#93c1f6>Barney<color=#f1eded> is Hurt by <color=#faca09>Poison<color=#f75a5a> (-"));
}

// From 95 of 100 only 5 can be gained, yet the event and the log both carry the larger, uncapped
// amount. A listener that adds up announced heals would therefore overshoot the real health.
TEST_F(MoveTest, AHealPastTheMaximumIsAnnouncedInFullAndThenCapped) {
    MoveInfo mend = Hit("Mend", 0.0f);
    mend.HealAmount = 50;
    Duel(Species(CharacterId::Barney, 100, 20, 10, 10, {mend}),
         Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    mine->SetHealth(95);
    std::vector<int> announced;
    Subscription heard =
        mine->HealthChanged.Subscribe([&](int amount) { announced.push_back(amount); });
    Run(PerformMove(*mine, *theirs, mine->Move1(), {}));

    ASSERT_EQ(announced.size(), 1u);
    EXPECT_GT(announced[0], 5);
    EXPECT_EQ(mine->CurrentHealth(), 100);
    EXPECT_EQ(Figures(Lines()[0], "<color=#4ce857> (+"), std::vector<int>{announced[0]});
}

// At exactly the floor of 20 the move is still announced as used, but its line carries no damage
// figure.
TEST_F(MoveTest, ATargetAtTheFloorIsLeftUntouched) {
    MoveInfo spare = Hit("Spare", 40.0f);
    spare.LeaveAtLeastThisMuchHealth = 20;
    Duel(Species(CharacterId::Barney, 100, 20, 10, 10, {spare}),
         Species(CharacterId::Kong, 100, 10, 10, 10, {}));
    theirs->SetHealth(20);
    // The shield would give away a strike that was absorbed: health alone would stay at 20 in that
    // case too.
    Run(theirs->AddStatusEffect(Effect("Shield")));
    int shield = theirs->CurrentShield();
    Run(PerformMove(*mine, *theirs, mine->Move1(), {}));

    EXPECT_EQ(theirs->CurrentHealth(), 20);
    EXPECT_EQ(theirs->CurrentShield(), shield);
    EXPECT_EQ(Lines()[0], "<color=#93c1f6>Barney<color=#f1eded> used <color=#faca09>Spare");
}

TEST_F(MoveTest, EachSideWritesInItsOwnColourAndTheFigureIsTheDamage) {
    Duel(Species(CharacterId::Barney, 100, 20, 10, 10, {Hit("Jab", 10.0f)}),
         Species(CharacterId::Kong, 100, 20, 10, 10, {Hit("Swipe", 10.0f)}));
    Run(PerformMove(*mine, *theirs, mine->Move1(), {}));
    Run(PerformMove(*theirs, *mine, theirs->Move1(), {}));

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Only Jab has hit this monster and it began at 100, so the missing health is the figure its
    // line must show.
    std::string dealt = std::to_string(100 - theirs->CurrentHealth());
    EXPECT_EQ(lines[0],
              "<color=#93c1f6>Barney<color=#f1eded> used "
              "<color=#faca09>Jab<color=#f1eded><color=#f75a5a> (-" +
                  dealt + ")");
    EXPECT_EQ(lines[1].rfind("<color=#f75a5a>Kong<color=#f1eded> used "
                             "<color=#faca09>Swipe<color=#f1eded><color=#f75a5a> (-",
                             0),
              0u);
}

// The same move serves as the enemy's ordinary move and the player's rampage, so the differences
// in staging come from who plays it and how.
TEST_F(MoveTest, OnlyThePlayersMovesStageTheCameraAndARampageLandsOnTheCity) {
    MoveInfo rampage = Hit("Rampage", 10.0f);
    rampage.MoveCameraPosition1 = CameraPosition::PLAYER_MONSTER_FRONT;
    rampage.MoveCameraPosition2 = CameraPosition::ENEMY_MONSTER_FRONT;
    rampage.MoveCameraPosition2Time = 0.5f;
    rampage.CameraRampageBackground = RampageBackground::MONSTER_TYPE;
    auto me = Species(CharacterId::Barney, 100, 20, 10, 10, {rampage});
    // Set on the breed before Duel makes a monster from it.
    me->rampagePrefab = rampage;
    Duel(me, Species(CharacterId::Kong, 100, 10, 10, 10, {rampage}));
    game.GetScene().CreateObject("stage").AddComponent<PlainBattleStage>();
    PlainBattleStage& stage = *game.GetScene().FindObjectOfType<PlainBattleStage>();
    // The reference cast throws if the stage holds another kind of camera, rather than leaving a
    // null to be used later.
    NullBattleCamera& camera = dynamic_cast<NullBattleCamera&>(stage.Camera());
    MoveContext context{&camera, &stage, nullptr};

    // The AI's move: only the second placement, which every move makes.
    Run(PerformMove(*theirs, *mine, theirs->Move1(), context));
    EXPECT_EQ(camera.Moves(), 1);
    EXPECT_EQ(camera.Position(), CameraPosition::ENEMY_MONSTER_FRONT);

    // The camera's count runs on from the enemy's move: three more placements bring it from 1 to
    // 4.
    mine->FillRampage(1);
    Run(PerformRampage(*mine, *theirs, context));
    // Opening, second placement, and back to the standard view; the backdrop came and went.
    EXPECT_EQ(camera.Moves(), 4);
    EXPECT_EQ(camera.Position(), CameraPosition::STANDARD);
    EXPECT_FALSE(camera.RampageBackgroundShowing());
    // Counted over both moves, so the one hit on the city is all that the two of them left.
    EXPECT_EQ(stage.RampageHits(), 1);
    EXPECT_EQ(mine->RampageValue(), 0);
}

TEST(BattleLogTest, LinesScrollUpAndOnlyTheNewestShow) {
    Game game;
    BattleLog& log = game.GetScene().CreateObject("log").AddComponent<BattleLog>(6);
    for (int i = 1; i <= 8; ++i) log.SetNextLine("line " + std::to_string(i));
    log.AppendLastLine(" and more");
    log.Show(3);

    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(log.Lines().front(), "line 3");
    EXPECT_EQ(log.Lines().back(), "line 8 and more");
    EXPECT_EQ(log.PreferredHeight(), 150);
    std::vector<bool> visible;
    for (size_t i = 0; i < 6; ++i) visible.push_back(log.LineVisible(i));
    EXPECT_EQ(visible, (std::vector<bool>{false, false, false, true, true, true}));
    // Clearing blanks the lines but keeps their number at six.
    log.ClearLog();
    EXPECT_EQ(log.Lines(), std::vector<std::string>(6));
    EXPECT_EQ(BattleLog::Instance(), &log);
}

}  // namespace
}  // namespace klonky
