/*
 * Follows status effects from being added, through the turns they last, to their end. Fighter
 * supplies a monster with its own visuals, Add runs the adding routine until its visuals are done,
 * and ProcessStatusEffects then stands for the end of one turn, where health changes and durations
 * count down. Results are read from the monster, from the battle log lines gathered by the fixture
 * and from the clips NullAudio recorded. Tests about timing drive the routine by hand, because Add
 * returns only once it has ended.
 */
#include <gmock/gmock.h>

#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "game/monsters/StatusEffectController.h"
#include "game/monsters/StatusEffectManager.h"
#include "game/shell/AudioManager.h"
#include "tests/game/monsters/MonsterFixture.h"

namespace klonky {
namespace {

using ::testing::ElementsAre;

// The name is more than a label: HasStatusEffect, RemoveStatus and OpposingEffect all find effects
// by it, so it has to match exactly.
StatusEffect Effect(std::string name) {
    StatusEffect e;
    e.Name = std::move(name);
    return e;
}

class StatusEffectTest : public MonsterTest {
  protected:
    // The base class has already built the game and the audio member exists before this body runs,
    // so AudioManager is created with both in place. BattleLogLine belongs to the class, not to an
    // instance, so one subscription hears every monster in the test.
    StatusEffectTest() {
        scene().CreateObject("Audio").AddComponent<AudioManager>();
        logSub = Monster::BattleLogLine.Subscribe(
            [this](const std::string& line) { battleLog.push_back(line); });
    }

    // A monster with 95 hit points and its own status visuals, as in a battle.
    Monster& Fighter() {
        auto species = Species();
        // Equal ends make the curve flat: 95 at every level, so the percentages below don't depend
        // on the default level.
        species->HealthCurve = {95, 95};
        Monster& m = Spawn(species);
        auto& manager = scene().CreateObject("StatusVisuals").AddComponent<StatusEffectManager>();
        manager.CreateDefaultVisuals();
        m.SetStatusEffectManager(&manager);
        return m;
    }
    void Add(Monster& m, const StatusEffect& e) { RunToEnd(m.AddStatusEffect(e)); }
    // Counts how often a clip has played since the test began; later checks in a test therefore
    // include earlier plays.
    size_t Sounds(SoundClip clip) const {
        return static_cast<size_t>(std::count_if(audio.PlayedClips().begin(),
                                                 audio.PlayedClips().end(),
                                                 [&](const auto& p) { return p.clip == clip; }));
    }

    NullAudio audio;
    std::vector<std::string> battleLog;
    // Declared after battleLog, so it is destroyed before the list its callback appends to.
    Subscription logSub;
};

TEST_F(StatusEffectTest, StackingAndCancelling) {
    Monster& m = Fighter();
    StatusEffect up = Effect("Attack Up");
    up.AttackModifier = 1.3f;
    up.EffectsToPlay = {StatusEffects::ATTACK_UP};
    Add(m, up);
    Add(m, up);
    // An effect is not stackable unless it says so, and a second one of the same name is refused
    // before its visuals start.
    EXPECT_EQ(m.StatusEffects().size(), 1u);
    EXPECT_EQ(Sounds(SoundClip::BuffUp), 1u) << "the refused copy plays nothing";

    StatusEffect skin = Effect("Iron Skin");
    skin.DefenceModifier = 1.5f;
    skin.Stackable = true;
    Add(m, skin);
    Add(m, skin);
    // One "Attack Up" and two "Iron Skin". Modifiers of stacked effects multiply: 1.5 * 1.5 =
    // 2.25.
    EXPECT_EQ(m.StatusEffects().size(), 3u);
    EXPECT_FLOAT_EQ(m.DefenceMultiplier(), 2.25f);

    StatusEffect down = Effect("Defence Down");
    down.DefenceModifier = 0.7f;
    down.OpposingEffect = "Defence Up";
    down.EffectsToPlay = {StatusEffects::DEFENCE_DOWN};
    StatusEffect defUp = Effect("Defence Up");
    defUp.DefenceModifier = 1.4f;
    defUp.OpposingEffect = "Defence Down";
    defUp.EffectsToPlay = {StatusEffects::DEFENCE_UP};
    Add(m, down);
    Add(m, defUp);
    EXPECT_FALSE(m.HasStatusEffect("Defence Down"));
    EXPECT_FALSE(m.HasStatusEffect("Defence Up")) << "the two cancel: nothing is added";
    // One play from the first "Attack Up" and one from "Defence Up", whose visuals run even though
    // it only removes its opposite.
    EXPECT_EQ(Sounds(SoundClip::BuffUp), 2u) << "a cancelling effect still plays its visuals";
}

TEST_F(StatusEffectTest, PoisonOfATenthOn95HitPointsDealsTenFirstToShields) {
    Monster& m = Fighter();
    StatusEffect shield = Effect("Shield");
    shield.DamageBlock = 4;
    StatusEffect poison = Effect("Poison");
    poison.HealthChange = -0.1f;
    poison.Duration = 2;
    Add(m, shield);
    Add(m, poison);
    EXPECT_TRUE(m.HaveAnyHealthChangeStatusEffects());
    m.ProcessStatusEffects();
    // The tick rounds up and the shield takes its share first: 10 - 4 = 6, and 95 - 6 = 89. The
    // log line still names the full 10, and the broken shield adds no line of its own.
    EXPECT_EQ(m.CurrentHealth(), 89) << "ceiling(9.5) = 10, four of it to the shield";
    EXPECT_FALSE(m.HasStatusEffect("Shield"));
    EXPECT_THAT(battleLog,
                ElementsAre("<color=#93c1f6>Barney<color=#f1eded> is Hurt by <color=#faca09>Poison"
                            "<color=#f75a5a> (-10)"));
    m.ProcessStatusEffects();
    // The tenth is taken from maximum health, not from what is left: 10% of 89 would round up to 9
    // and leave 80.
    EXPECT_EQ(m.CurrentHealth(), 79);
    EXPECT_FALSE(m.HasStatusEffect("Poison")) << "Duration 2: active for two turn ends";
}

TEST_F(StatusEffectTest, TheWalkPassesOverTheEffectThatSlidesIntoABrokenShieldsPlace) {
    Monster& m = Fighter();
    // The order of adding matters: the shield has to sit before the poison in the list, so that
    // its removal shifts the effects the walk has yet to reach.
    StatusEffect shield = Effect("Shield");
    shield.DamageBlock = 5;
    StatusEffect poison = Effect("Poison");
    poison.HealthChange = -0.1f;
    poison.Duration = 3;
    StatusEffect regen = Effect("Regeneration");
    regen.HealthChange = 0.1f;
    regen.Duration = 3;
    Add(m, shield);
    Add(m, poison);
    Add(m, regen);
    // Lowered so that healing has room below the maximum of 95. On the first turn 10 damage less 5
    // for the shield takes 50 to 45; with nothing skipped on the second, poison and regeneration
    // cancel out.
    m.SetHealth(50);
    m.ProcessStatusEffects();
    // The tick breaks the shield at place 0; poison moves to 0 and regeneration into place 1,
    // which the walk has already passed.
    EXPECT_EQ(m.CurrentHealth(), 45);
    ASSERT_EQ(m.StatusEffects().size(), 2u);
    EXPECT_EQ(m.StatusEffects()[0]->Duration, 2);
    EXPECT_EQ(m.StatusEffects()[1]->Duration, 3) << "regeneration waits for the next turn";
    EXPECT_EQ(battleLog.size(), 1u);
    m.ProcessStatusEffects();
    EXPECT_EQ(m.CurrentHealth(), 45 - 10 + 10);
    EXPECT_EQ(battleLog.back(),
              "<color=#93c1f6>Barney<color=#f1eded> is Healed by <color=#4ce857>Regeneration");
}

TEST_F(StatusEffectTest, SleepCanOnlyEndEarlyOnItsLastTurn) {
    // Seed 4 opens with 0.319 (wakes: <= 0.7); seed 1 with 0.787 (sleeps on).
    for (uint64_t seed : {4u, 1u}) {
        SCOPED_TRACE(seed);
        // Both seeds run in one fixture, so lines from the first round would otherwise count in
        // the second.
        battleLog.clear();
        Monster& m = Fighter();
        StatusEffect sleep = Effect("Sleep");
        sleep.Sleep = true;
        sleep.Duration = 3;
        Add(m, sleep);
        Random::Battle().Seed(seed);
        for (int turn = 1; turn <= 2; ++turn) {
            // This call does more than answer. On the last turn it makes the wake-up roll and, on
            // success, removes the sleep and logs it, so it is made once per turn, before
            // ProcessStatusEffects.
            EXPECT_FALSE(m.GetStatusEffectsIsAbleToAttack());
            m.ProcessStatusEffects();
        }
        // The next battle number equals the first one of a fresh generator with the same seed only
        // if the two turns drew nothing. The comparison itself uses up that number, hence the new
        // seeding before the deciding turn.
        EXPECT_EQ(Random::Battle().Range(0.0f, 1.0f), Random(seed).Range(0.0f, 1.0f))
            << "no roll before the last turn";
        Random::Battle().Seed(seed);
        bool woke = seed == 4;
        EXPECT_EQ(m.GetStatusEffectsIsAbleToAttack(), woke);
        EXPECT_EQ(m.IsAsleep(), !woke);
        m.ProcessStatusEffects();
        EXPECT_FALSE(m.IsAsleep()) << "the effect is over after its third turn either way";
        EXPECT_EQ(battleLog,
                  woke ? std::vector<std::string>{"<color=#93c1f6>Barney<color=#f1eded> woke up"}
                       : std::vector<std::string>{});
    }
}

TEST_F(StatusEffectTest, EndlessEffectsAndQueries) {
    Monster& m = Fighter();
    StatusEffect stun = Effect("Stun");
    stun.Stun = true;
    stun.IsNegative = true;
    StatusEffect shield = Effect("Shield");
    shield.DamageBlock = 30;
    StatusEffect curse = Effect("Curse");
    curse.HealBlock = true;
    curse.IsNegative = true;
    curse.Duration = 2;
    Add(m, stun);
    Add(m, shield);
    Add(m, curse);
    // Five turns outlast the curse's two, while stun and shield keep the default duration of -1
    // and stay.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(m.GetStatusEffectsIsAbleToAttack());
        m.ProcessStatusEffects();
    }
    EXPECT_TRUE(m.IsStunned()) << "Duration -1 never ends by itself";
    EXPECT_EQ(m.CurrentShield(), 30);
    EXPECT_FALSE(m.HasStatusEffect("Curse"));
    m.SetHealth(80);
    m.Heal(10);
    EXPECT_EQ(m.CurrentHealth(), 90) << "a curse blocks no heal";
    EXPECT_TRUE(m.HasNegativeStatusEffect());
    m.RemoveNegativeStatuses();
    EXPECT_FALSE(m.HasNegativeStatusEffect());
    EXPECT_TRUE(m.GetStatusEffectsIsAbleToAttack());
    // Exactly the shield's 30 points: an emptied shield must go at once, without waiting for the
    // end of the turn.
    m.Hurt(30);
    EXPECT_FALSE(m.HasStatusEffect("Shield")) << "used up, removed at once";
    EXPECT_FLOAT_EQ(m.ShieldPerc(), 0.0f);

    // Stun, curse and shield are gone by now, so the count of 1 below can only be the remaining
    // twin.
    StatusEffect twin = Effect("Twin");
    twin.Stackable = true;
    Add(m, twin);
    Add(m, twin);
    m.RemoveStatus("Twin");
    EXPECT_EQ(m.StatusEffects().size(), 1u) << "removes the first only";
}

TEST_F(StatusEffectTest, ApplicationMessagesInTheirFixedOrder) {
    struct Case {
        const char* what;
        std::function<void(StatusEffect&)> set;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases = {
        {"attack up",
         [](StatusEffect& e) { e.AttackModifier = 1.2f; },
         {"'s<color=#f1eded> attack increased"}},
        {"defence up",
         [](StatusEffect& e) { e.DefenceModifier = 1.2f; },
         {"'s<color=#f1eded> defense increased"}},
        {"speed down",
         [](StatusEffect& e) { e.SpeedMultiplyer = 0.5f; },
         {"'s<color=#f1eded> speed decreased"}},
        {"critical up",
         [](StatusEffect& e) { e.CriticalHitModifier = 2; },
         {"'s<color=#f1eded> critical chance increased"}},
        {"sleep", [](StatusEffect& e) { e.Sleep = true; }, {"<color=#f1eded> was put to sleep"}},
        {"stun", [](StatusEffect& e) { e.Stun = true; }, {"<color=#f1eded> was stunned"}},
        {"curse", [](StatusEffect& e) { e.HealBlock = true; }, {"<color=#f1eded> was cursed"}},
        {"regeneration says nothing", [](StatusEffect& e) { e.HealthChange = 0.1f; }, {}},
        {"berserk: ups before downs",
         [](StatusEffect& e) {
             // One effect can produce several messages. Their order comes from ApplicationMessages
             // and not from the effect: attack, then defence, then poison, with a negative
             // HealthChange read as poison.
             e.AttackModifier = 1.6f;
             e.DefenceModifier = 0.8f;
             e.HealthChange = -0.05f;
         },
         {"'s<color=#f1eded> attack increased", "'s<color=#f1eded> defense decreased",
          "<color=#f1eded> was poisoned"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatusEffect e = Effect("E");
        c.set(e);
        std::vector<std::string> expected;
        for (const auto& t : c.texts) expected.push_back("<color=#f75a5a>Kong" + t);
        EXPECT_EQ(ApplicationMessages(e, ENEMY_NAME_COLOR, "Kong"), expected);
    }
    // Messages follow from the fields and not from the name: an effect called "Stun" without its
    // Stun flag says nothing.
    EXPECT_EQ(ApplicationMessages(Effect("Stun"), PLAYER_NAME_COLOR, "Bit"),
              std::vector<std::string>{});
}

TEST_F(StatusEffectTest, VisualsTheirSoundsAndWhatTheyWaitFor) {
    Monster& m = Fighter();
    StatusEffectManager& manager = *m.GetStatusEffectManager();
    auto& view = static_cast<NullMonsterView&>(m.View());
    view.SetHasMaterial(true);
    // Returns the number of frames the caller of a visual is held up. A routine that never waits
    // ends inside StartRoutine and gives 0; the limit of 1000 keeps an endless one from hanging
    // the test.
    auto framesFor = [&](StatusEffects effect) {
        struct Owner : Behaviour<Owner> {};
        auto& owner = scene().CreateObject("o").AddComponent<Owner>();
        RoutineHandle h = owner.StartRoutine(manager.PlayStatusEffect(effect, &view));
        int frames = 0;
        while (scene().Routines().IsRunning(h) && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    };
    EXPECT_FALSE(manager.heal->gameObject().ActiveSelf()) << "hidden until played";
    int heal = framesFor(StatusEffects::HEAL);
    // Two seconds at 1/60 s a frame are 120 frames; the margin of 2 allows for rounding in the
    // summed frame times and for the frames at either end.
    EXPECT_NEAR(heal, 120, 2) << "waits for its visual: 2 s";
    EXPECT_FALSE(manager.heal->gameObject().ActiveSelf());
    EXPECT_EQ(manager.heal->TextureOffset, glm::vec2(0.0f)) << "offset reset at the end";

    EXPECT_EQ(framesFor(StatusEffects::NONE), 1);
    EXPECT_EQ(framesFor(StatusEffects::POISON_DAMAGE), 0) << "waits for nothing";
    // The poison flash runs on after PlayStatusEffect has returned, so it needs frames of its own:
    // still visible after 10, over by 50.
    Frames(10);
    EXPECT_NE(view.MaterialColor(), Color{}) << "the flash is running";
    Frames(40);
    EXPECT_EQ(view.MaterialColor(), Color{}) << "back to white after the flash";

    framesFor(StatusEffects::STUN);
    framesFor(StatusEffects::DEFENCE_DOWN);
    framesFor(StatusEffects::SPEED_UP);
    EXPECT_EQ(Sounds(SoundClip::Stun), 1u);
    EXPECT_EQ(Sounds(SoundClip::BuffDown), 1u);
    // The total covers the whole test, so it also shows that HEAL, NONE and POISON_DAMAGE played
    // no clip.
    EXPECT_EQ(audio.PlayedClips().size(), 2u) << "speed changes play without sound";
}

TEST_F(StatusEffectTest, AnEffectThatEndsWhileItsVisualsPlayStillPlaysThemAll) {
    Monster& m = Fighter();
    StatusEffect sapped = Effect("Sapped");
    sapped.EffectsToPlay = {StatusEffects::DEFENCE_DOWN, StatusEffects::DEFENCE_DOWN};
    struct Owner : Behaviour<Owner> {};
    auto& owner = scene().CreateObject("o").AddComponent<Owner>();
    RoutineHandle h = owner.StartRoutine(m.AddStatusEffect(sapped));
    // Without this check a routine that had already finished would let the test pass without
    // removing the effect midway.
    ASSERT_TRUE(scene().Routines().IsRunning(h)) << "the first visual is playing";
    // The routine still has its second visual to play, so it must not depend on the effect staying
    // in the monster's list. Two BuffDown clips show that it went through both entries.
    m.RemoveStatus("Sapped");
    for (int frame = 0; frame < 1000 && scene().Routines().IsRunning(h); ++frame) Frames(1);
    EXPECT_EQ(Sounds(SoundClip::BuffDown), 2u);
}

TEST_F(StatusEffectTest, AnAnimationDrivenVisualFollowsItsProgress) {
    auto& visual = scene().CreateObject("Glow").AddComponent<StatusEffectController>();
    visual.mode = StatusEffectController::OffsetMode::ShaderVectorReversed;
    visual.gameObject().SetActive(true);
    visual.Play = true;
    // Progress is written by hand here in place of an animation. The next frame copies it to the
    // shader offset, where the reversed mode flips the sign: 0.25 becomes -0.25 in y.
    visual.Progress = 0.25f;
    Frames(1);
    EXPECT_EQ(visual.ShaderOffset, glm::vec4(0.0f, -0.25f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace klonky
