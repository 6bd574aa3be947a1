// Animation states: timing, events, held states and parameter transitions; the models' use.
#include <gtest/gtest.h>

#include "engine/game/Game.h"
#include "engine/world/AnimationController.h"
#include "game/art/EggModel.h"
#include "game/art/MonsterModel.h"

namespace klonky {
namespace {

// The callback holds this object's address, so a Recorder has to stay where it was made for as
// long as it is subscribed.
struct Recorder {
    explicit Recorder(AnimationController& c)
        : events(c.AnimationEvent.Subscribe([this](const std::string& e) { seen.push_back(e); })) {}
    Subscription events;
    std::vector<std::string> seen;
};

// Advance is called directly, without a Game, so the test picks the exact times. The steps add up
// to 0.28, 0.32, 0.78 and 0.81 seconds, on either side of the blow and of the state's end.
TEST(AnimationStates, OneShotsReturnAndRaiseTheirEventOnceAtTheirMoment) {
    AnimationController c;
    MonsterModel::AddStandardStates(c);
    Recorder r(c);
    EXPECT_EQ(c.CurrentState(), "Idle");
    c.Play("Attack 1");
    // The blow lands 0.3 s in: not at 0.28, once by 0.32.
    for (int i = 0; i < 14; ++i) c.Advance(0.02f);
    EXPECT_TRUE(r.seen.empty());
    for (int i = 0; i < 2; ++i) c.Advance(0.02f);
    EXPECT_EQ(r.seen, std::vector<std::string>{MonsterModel::RIGHT_ATTACK});
    for (int i = 0; i < 23; ++i) c.Advance(0.02f);
    EXPECT_EQ(c.CurrentState(), "Attack 1");
    c.Advance(0.03f);
    EXPECT_EQ(c.CurrentState(), "Idle") << "0.8 s later it is back to idling";
    EXPECT_EQ(r.seen.size(), 1u);

    // Triple speed (the training game's taps): the same blow lands at 0.1 s.
    r.seen.clear();
    // Speed multiplies the time passed to Advance: 0.14 becomes 0.42 seconds of the state and the
    // next 0.02 brings it to 0.48, with the event in between.
    c.SetSpeed(3.0f);
    c.Play("Attack 3");
    c.Advance(0.14f);
    EXPECT_TRUE(r.seen.empty());
    c.Advance(0.02f);
    EXPECT_EQ(r.seen, std::vector<std::string>{MonsterModel::LEFT_FOOT_ATTACK});

    // Replaying from the start raises the event again; one big step passes it too.
    c.SetSpeed(1.0f);
    c.Play("Attack 4");
    // This one step covers both the event and the end of the state, so the event must be raised on
    // the way back to Idle and not be skipped. The count of two is Attack 3's event plus this one,
    // as the list was cleared before them.
    c.Advance(2.0f);
    EXPECT_EQ(r.seen.size(), 2u);
    EXPECT_EQ(c.CurrentState(), "Idle");
}

// The flag holds the state for 120 frames, two seconds. Once it is cleared, 40 more frames, about
// 0.67 seconds, are enough to get back to Idle.
TEST(AnimationStates, HeldStatesLoopWhileTheirFlagIsSetAndFallingStaysDown) {
    AnimationController c;
    MonsterModel::AddStandardStates(c);
    c.Play(MonsterModel::RAMPAGE_HIT);
    c.SetBool(MonsterModel::RAMPAGE_HIT_FLAG, true);
    for (int i = 0; i < 120; ++i) c.Advance(1.0f / 60.0f);
    EXPECT_EQ(c.CurrentState(), MonsterModel::RAMPAGE_HIT);
    c.SetBool(MonsterModel::RAMPAGE_HIT_FLAG, false);
    for (int i = 0; i < 40; ++i) c.Advance(1.0f / 60.0f);
    EXPECT_EQ(c.CurrentState(), "Idle");

    // Subscribed only now, so events from the first half of the test are not counted.
    Recorder r(c);
    c.Play(MonsterModel::FALL_DOWN);
    // Five seconds is well past the end of the fall. The normalized time stops at 1 and the
    // footstep is heard once, so the state rests on its last moment and does not loop.
    for (int i = 0; i < 300; ++i) c.Advance(1.0f / 60.0f);
    EXPECT_EQ(c.CurrentState(), MonsterModel::FALL_DOWN);
    EXPECT_FLOAT_EQ(c.NormalizedTime(), 1.0f);
    EXPECT_EQ(r.seen, std::vector<std::string>{MonsterModel::FOOTSTEP});
    MonsterModel::Pose down = MonsterModel::PoseFor(MonsterModel::FALL_DOWN, 1.0f);
    EXPECT_LT(down.tilt, -1.2f) << "lying down at the end";

    c.Play("No Such State");
    EXPECT_EQ(c.CurrentState(), MonsterModel::FALL_DOWN) << "an unknown state changes nothing";
}

// PoseFor needs no controller or model: it works a pose out from a state's name and the seconds
// spent in it. Attack 1 is sampled at 0.32, just after its blow.
TEST(AnimationStates, PosesMoveTheWayTheirNamesSay) {
    using P = MonsterModel::Pose;
    P strike = MonsterModel::PoseFor("Attack 1", 0.32f);
    EXPECT_GT(strike.forward, 0.2f) << "a lunge towards the foe";
    EXPECT_GT(strike.armNear, 1.0f);
    P hit = MonsterModel::PoseFor(MonsterModel::HIT_ONCE, 0.06f);
    EXPECT_LT(hit.forward, 0.0f) << "recoils";
    EXPECT_LT(hit.stretchY, 1.0f) << "and squashes";
    P jump = MonsterModel::PoseFor(MonsterModel::RAMPAGE, 0.8f);
    EXPECT_GT(jump.up, 0.5f);
    P idleTop = MonsterModel::PoseFor(MonsterModel::IDLE, 0.4f),
      idleLow = MonsterModel::PoseFor(MonsterModel::IDLE, 1.2f);
    EXPECT_NE(idleTop.stretchY, idleLow.stretchY) << "idling breathes";
}

// Adding a model also puts an AnimationController on its object, and Instantiate gives the copy a
// controller of its own.
TEST(ModelAnimators, ModelsGetTheirStatesAndTheEggOpensOnItsFlag) {
    Game game;
    GameObject& m = game.GetScene().CreateObject("Monster");
    auto& model = m.AddComponent<MonsterModel>();
    ASSERT_NE(m.GetComponent<AnimationController>(), nullptr);
    EXPECT_TRUE(model.Animator().HasState("Attack 4"));
    EXPECT_TRUE(model.Animator().HasState(MonsterModel::ATTACK_EFFECT));
    // The copy of a model is animated on its own.
    GameObject& copy = game.GetScene().Instantiate(m);
    copy.GetComponent<AnimationController>()->Play(MonsterModel::HIT_ONCE);
    EXPECT_EQ(model.Animator().CurrentState(), "Idle");
    // Here the game's own step moves the animation. The hit is still playing after 0.2 seconds and
    // over by 0.6.
    game.Step(0.2f);
    EXPECT_EQ(copy.GetComponent<AnimationController>()->CurrentState(), MonsterModel::HIT_ONCE);
    game.Step(0.4f);
    EXPECT_EQ(copy.GetComponent<AnimationController>()->CurrentState(), "Idle");

    GameObject& e = game.GetScene().CreateObject("Egg");
    auto& egg = e.AddComponent<EggModel>();
    std::vector<std::string> seen;
    auto sub =
        egg.Animator().AnimationEvent.Subscribe([&](const std::string& s) { seen.push_back(s); });
    // Setting the flag changes the state at once, before any step, and clearing it below closes
    // the egg just as promptly.
    egg.Animator().SetBool(EggModel::OPEN_FLAG, true);
    EXPECT_EQ(egg.Animator().CurrentState(), EggModel::OPEN);
    // Ninety frames are 1.5 seconds, and the crack is heard once in that time although the flag
    // stays set.
    for (int i = 0; i < 90; ++i) game.Step(1.0f / 60.0f);
    EXPECT_EQ(seen, std::vector<std::string>{EggModel::CRACK});
    // The y part is how far the egg is open; it has reached its full 1 by 1.2 seconds.
    EXPECT_EQ(EggModel::WobbleAndOpen(EggModel::OPEN, 1.2f, 0.0f).y, 1.0f);
    egg.Animator().SetBool(EggModel::OPEN_FLAG, false);
    EXPECT_EQ(egg.Animator().CurrentState(), EggModel::IDLE);
}

}  // namespace
}  // namespace klonky
