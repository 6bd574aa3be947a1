/*
 * Checks what a battle shows of a monster: its model, animation states, hit effects and lunges, as
 * well as the status visuals and the intro. Monsters are made by copying an inactive template, and
 * the tests then reach the drawn view through the Monster record. Playing a state on the view sets
 * off the effects that belong to it, such as shakes, flashes and lunges, which the tests follow
 * frame by frame.
 */
#include <memory>

#include "engine/world/AnimationController.h"
#include "game/art/MonsterModel.h"
#include "game/battle/hud/BattleIntro.h"
#include "game/battle/hud/BattleIntroLines.h"
#include "game/monsters/Monster.h"
#include "game/monsters/StatusEffectController.h"
#include "game/monsters/StatusEffectManager.h"
#include "game/monsters/view/MonsterModelView.h"
#include "game/monsters/view/StatusVisual.h"
#include "game/persistence/SaveData.h"
#include "tests/game/battle_view/ViewFixture.h"

namespace klonky {
namespace {

class MonsterViewTest : public ViewTest {
  protected:
    MonsterViewTest() {
        auto& data = scene().CreateObject("SaveData").AddComponent<SaveData>();
        for (int level = 0; level < 100; ++level) data.XPPerLevel.push_back(100);
    }
    // A copy of a drawn template, as a battle makes one.
    Monster& Drawn() {
        // The view is added to the template before copying, so each copy gets a view and model of
        // its own. The template is inactive, hence the copy has to be switched on by hand.
        auto species = std::make_shared<MonsterBreed>();
        species->Id = CharacterId::Barney;
        species->Look = MonsterLook::ForSpecies(0, 0);
        GameObject& templateObject = scene().CreateObject("Template");
        templateObject.SetActive(false);
        Monster& prefab = templateObject.AddComponent<Monster>(species);
        MonsterModelView::AddTo(prefab);
        GameObject& copy = scene().Instantiate(templateObject);
        copy.SetActive(true);
        return *copy.GetComponent<Monster>();
    }
};

TEST_F(MonsterViewTest, ACopyOfADrawnTemplateIsDrawnAndPlaysItsStates) {
    Monster& monster = Drawn();
    auto* view = dynamic_cast<MonsterModelView*>(&monster.View());
    ASSERT_NE(view, nullptr) << "the record uses the drawn view, not a null one";
    ASSERT_NE(view->Model(), nullptr);
    EXPECT_TRUE(view->HasMaterial());
    // The model stands turned round on the record's object.
    EXPECT_NEAR(glm::dot(view->Model()->transform().Forward(), monster.transform().Forward()),
                -1.0f, 1e-5f);
    view->Play("Attack 4");
    EXPECT_EQ(view->Animator()->CurrentState(), "Attack 4");
    view->SetFlag(MonsterModel::RAMPAGE_HIT_FLAG, true);
    EXPECT_TRUE(view->Animator()->GetBool(MonsterModel::RAMPAGE_HIT_FLAG));
    // Asserted rather than expected, because the next line reads the optional's value.
    ASSERT_TRUE(view->MouthAttachPoint().has_value());
    EXPECT_GT(view->MouthAttachPoint()->y, 0.5f);
}

TEST_F(MonsterViewTest, TheBothHandsBlowShakesBigAndTheGlowTintsTheModel) {
    Monster& monster = Drawn();
    auto& view = dynamic_cast<MonsterModelView&>(monster.View());
    std::vector<CameraEffect> shakes;
    Subscription s = monster.CameraShake.Subscribe([&](CameraEffect e) { shakes.push_back(e); });
    view.Play("Attack 4");
    Frames(70);
    view.Play("Attack 1");
    Frames(60);
    // One shake for each attack and in the order played: the big one belongs to "Attack 4", the
    // ordinary one to "Attack 1".
    EXPECT_EQ(shakes, (std::vector<CameraEffect>{CameraEffect::SHAKE_BIG, CameraEffect::SHAKE}));

    EXPECT_EQ(view.Model()->GetMaterial().Glow.a, 0);
    view.SetMaterialColor(Color{255, 0, 0, 255});
    EXPECT_EQ(view.MaterialColor(), (Color{255, 0, 0, 255}));
    EXPECT_EQ(view.Model()->GetMaterial().Glow.r, 255);
    // The colour goes in unchanged and only the alpha is scaled by GLOW_STRENGTH; the tolerance of
    // 1 allows for rounding to a whole number.
    EXPECT_NEAR(view.Model()->GetMaterial().Glow.a, 255 * MonsterModelView::GLOW_STRENGTH, 1.0f);
    view.SetMaterialColor(Color{});
    EXPECT_EQ(view.Model()->GetMaterial().Glow.a, 0) << "white leaves the monster as drawn";
}

// A hit flashes the target white over its glow and holds both monsters' poses for a moment;
// a speed asked for meanwhile (a status slowing the monster) is kept for after the hold.
TEST_F(MonsterViewTest, AHitFlashesWhiteAndHoldsEveryPoseForAMoment) {
    auto& target = dynamic_cast<MonsterModelView&>(Drawn().View());
    auto& attacker = dynamic_cast<MonsterModelView&>(Drawn().View());
    target.SetMaterialColor(Color{255, 0, 0, 255});
    // Only the target plays a state, yet both animators stop at once, before a frame has passed.
    // The flash has to cover the red glow set just before, so green and blue are checked too.
    target.Play(MonsterModel::HIT_ONCE);
    Color flash = target.Model()->GetMaterial().Glow;
    EXPECT_GT(flash.a, 200);
    EXPECT_GT(std::min(flash.g, flash.b), 200) << "white, not the red glow";
    EXPECT_EQ(attacker.Animator()->Speed(), 0.0f);
    EXPECT_EQ(target.Animator()->Speed(), 0.0f);
    attacker.SetAnimationSpeed(0.5f);
    EXPECT_EQ(attacker.Animator()->Speed(), 0.0f) << "still holding";
    Frames(6);  // past the hold
    // The speed asked for during the hold takes effect now, while the target, for which none was
    // asked, goes back to 1.
    EXPECT_EQ(attacker.Animator()->Speed(), 0.5f);
    EXPECT_EQ(target.Animator()->Speed(), 1.0f);
    Frames(4);  // past the flash: the glow it had
    EXPECT_EQ(target.Model()->GetMaterial().Glow.r, 255);
    EXPECT_EQ(target.Model()->GetMaterial().Glow.g, 0);
    EXPECT_NEAR(target.Model()->GetMaterial().Glow.a, 255 * MonsterModelView::GLOW_STRENGTH, 1.0f);
}

// An attack lunges the model at its opponent (the record's -z) and brings it back home.
TEST_F(MonsterViewTest, AnAttackLungesAtTheOpponentAndComesBack) {
    auto& view = dynamic_cast<MonsterModelView&>(Drawn().View());
    view.Play("Attack 1");
    // Whole frames need not meet the furthest point exactly, hence the tolerance of a tenth of the
    // reach. The offset is on the model's own transform, and the reach grows with the monster's
    // height.
    Frames(static_cast<int>(MonsterModelView::LUNGE_OUT * 60.0f));
    float reach = MonsterModelView::LUNGE_REACH * view.Look.Height;
    EXPECT_NEAR(view.Model()->transform().LocalPosition().z, -reach, reach * 0.1f);
    // Each conversion to frames can lose part of a frame; the two extra ones make up for both, so
    // the model must be exactly home.
    Frames(static_cast<int>(MonsterModelView::LUNGE_BACK * 60.0f) + 2);
    EXPECT_EQ(view.Model()->transform().LocalPosition(), glm::vec3(0.0f));
    view.Play(MonsterModel::IDLE);
    Frames(5);
    EXPECT_EQ(view.Model()->transform().LocalPosition(), glm::vec3(0.0f)) << "idle stays put";
}

TEST_F(MonsterViewTest, StatusVisualsAreDrawnOnlyWhilePlaying) {
    GameObject& templates = scene().CreateObject("Templates");
    GameObject& prefab = BuildStatusVisualsTemplate(scene(), &templates);
    GameObject& copy = scene().Instantiate(prefab);
    copy.SetActive(true);
    auto* manager = copy.GetComponent<StatusEffectManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->shield->gameObject().GetComponent<StatusVisual>(), nullptr);
    EXPECT_FALSE(manager->shield->gameObject().ActiveSelf());
    // The visual is on as soon as the routine starts and must be off again when it ends, so a
    // finished effect leaves nothing drawn.
    RoutineHandle h = Run(manager->PlayStatusEffect(StatusEffects::SHIELD, nullptr));
    EXPECT_TRUE(manager->shield->gameObject().ActiveSelf());
    FramesUntilDone(h);
    EXPECT_FALSE(manager->shield->gameObject().ActiveSelf());
}

TEST_F(MonsterViewTest, SpeedLinesStepOneFrameAtATimeAtTwentyASecond) {
    GameObject& o = scene().CreateObject("Lines");
    auto& lines = o.AddComponent<BattleIntroLines>();
    lines.sprites = {1, 2, 3};
    Frames(2);  // 0.033 s: not past a frame yet
    EXPECT_EQ(lines.CurrentFrame(), 0);
    // Four frames are 0.067 s, past the 0.05 s that one picture lasts at twenty a second.
    Frames(2);
    EXPECT_EQ(lines.CurrentFrame(), 1);
    // At this speed one update brings about 0.17 s, more than three pictures' worth. The index
    // still goes from 1 to 2 and then back to 0, so no picture is skipped.
    lines.Speed = 10.0f;  // far more time than a frame, still one step an update
    Frames(1);
    EXPECT_EQ(lines.CurrentFrame(), 2);
    Frames(1);
    EXPECT_EQ(lines.CurrentFrame(), 0) << "wraps after the last";
}

TEST_F(MonsterViewTest, TheIntroLeavesWhenItsAnimationHasPlayed) {
    Monster& mine = Drawn();
    Monster& theirs = Drawn();
    GameObject& o = scene().CreateObject("Intro");
    auto& intro = o.AddComponent<BattleIntro>();
    auto& animator = o.AddComponent<AnimationController>();
    // The intro state lasts 1 s, does not loop and hands over to the looping "Done". Leaving the
    // intro state is what ends the intro: it still plays after 50 frames (0.83 s) and is over
    // after 70 (1.17 s).
    animator.AddState({"Done", 1.0f, true, "", "", {}});
    animator.AddState({BattleIntro::INTRO_STATE, 1.0f, false, "Done", "", {}});
    intro.animator = &animator;
    o.SetActive(false);
    intro.PlayIntro(mine, theirs);
    EXPECT_TRUE(intro.Playing());
    Frames(50);
    EXPECT_TRUE(intro.Playing());
    Frames(20);
    EXPECT_FALSE(intro.Playing());
}

}  // namespace
}  // namespace klonky
