/*
 * Builds battle stages from plain data and checks how they behave once they stand in a scene. A
 * template is made from the data, instantiated and switched on, and the tests then drive the copy
 * through its stage component while frames move the time on. They follow falling buildings, the
 * placing of monsters and camera, attack effects, and the street, props and water of each area.
 * The content tests at the end need no scene: they load stage files and check either the error
 * raised or the layout read.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/StreetProp.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/stage/AttackEffectManager.h"
#include "game/battle/stage/BattlePosition.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/battle/stage/FallBuilding.h"
#include "game/battle/stage/StageContent.h"
#include "tests/game/battle_view/ViewFixture.h"

namespace klonky {
namespace {

class StageTest : public ViewTest {
  protected:
    // One area whose buildings stand 10, 14.9, 15 and 20 units from the battle position.
    CityBattleStage& MakeStage() {
        StageTemplateData data;
        data.Name = "Test";
        StageArea area;
        // The area lies off the world's origin so that distances must be taken from the battle
        // position. The building at 14.9 stands at x 17.9, z 4, which is about 18.3 from the
        // world's origin and would wrongly stay up if measured from there.
        area.Origin = {3, 0, 4};
        for (float d : {10.0f, 14.9f, 15.0f, 20.0f}) area.Buildings.push_back({{d, 0, 0}});
        data.Areas.push_back(area);
        // A second position without buildings, for the tests that move the battle elsewhere.
        StageArea far;
        far.Origin = {50, 0, 0};
        data.Areas.push_back(far);
        GameObject& prefab = BuildStageTemplate(scene(), data);
        GameObject& copy = scene().Instantiate(prefab);
        copy.SetActive(true);
        return *copy.GetComponent<CityBattleStage>();
    }
    // The list keeps the order of the distances in MakeStage, and the tests rely on it: index 1 is
    // the building at 14.9 units, index 2 the one at exactly 15.
    static std::vector<FallBuilding*> Buildings(CityBattleStage& stage) {
        return stage.BattlePositions()[0]->buildings;
    }
};

TEST_F(StageTest, NearBuildingsFallByDistanceOncePerPosition) {
    CityBattleStage& stage = MakeStage();
    std::vector<FallBuilding*> buildings = Buildings(stage);
    ASSERT_EQ(buildings.size(), 4u);
    EXPECT_EQ(buildings[0]->gameObject().Parent(), stage.CityHolder) << "kept under the city";
    // Taken before the rampage, as every later check compares against these starting heights.
    std::vector<float> heights;
    for (FallBuilding* b : buildings) heights.push_back(b->transform().Position().y);

    stage.RampageDestroyBuildings();
    EXPECT_TRUE(stage.rampageShockwave->ActiveSelf());
    EXPECT_FLOAT_EQ(buildings[0]->fallTime, 0.4f);
    Frames(23);  // 0.383 s: the nearest has not started
    EXPECT_EQ(buildings[0]->transform().Position().y, heights[0]);
    // 26 frames make 0.433 s, just past the 0.4 s delay.
    Frames(3);
    EXPECT_LT(buildings[0]->transform().Position().y, heights[0]);
    // By now 3.77 s have passed, well beyond the 0.4 s delay and the 2.4 s fall, so the building
    // has come to rest. The tolerance of 0.1 leaves room for about one frame of movement, 3.5 / 60
    // = 0.058 units.
    Frames(200);
    // 2.4 s at 3.5 units a second.
    EXPECT_NEAR(buildings[0]->transform().Position().y, heights[0] - 8.4f, 0.1f);
    EXPECT_LT(buildings[1]->transform().Position().y, heights[1]);
    EXPECT_EQ(buildings[2]->transform().Position().y, heights[2]) << "15 units away stays up";
    EXPECT_EQ(buildings[3]->transform().Position().y, heights[3]);
    EXPECT_TRUE(stage.BattlePositions()[0]->Fallen());

    // Again: the shock wave rolls, nothing more falls.
    glm::vec3 down = buildings[0]->transform().Position();
    // Switched off by hand, so that it can only be on again if the second rampage started it.
    stage.rampageShockwave->SetActive(false);
    stage.RampageDestroyBuildings();
    EXPECT_TRUE(stage.rampageShockwave->ActiveSelf());
    Frames(200);
    EXPECT_EQ(buildings[0]->transform().Position(), down);
    EXPECT_EQ(buildings[2]->transform().Position().y, heights[2]);
}

TEST_F(StageTest, PositionsPlaceTheMonstersTurnedToTheCameraAndTrainingOnlyThePlayer) {
    CityBattleStage& stage = MakeStage();
    stage.SetBattlePosition(1);
    BattlePosition& spot = *stage.BattlePositions()[1];
    EXPECT_EQ(stage.PlayerHolder().Parent(), &spot.gameObject());
    glm::vec3 mine = stage.PlayerHolder().GetTransform().Position();
    glm::vec3 theirs = stage.EnemyHolder().GetTransform().Position();
    EXPECT_NEAR(glm::distance(mine, theirs), CityBattleStage::MONSTER_SPACING, 1e-4f);
    // Each turned from its opponent, but the attack effects still play towards it.
    auto ahead = [](GameObject& o) { return -o.GetTransform().Forward(); };
    glm::vec3 toEnemy = glm::normalize(theirs - mine);
    // The arc cosine of two unit vectors' dot product gives the size of the angle between them,
    // not its side: a turn the other way by the same amount would pass too.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(ahead(stage.PlayerHolder()), toEnemy))),
                CityBattleStage::PLAYER_TURN_DEGREES, 0.01f);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(ahead(stage.EnemyHolder()), -toEnemy))),
                CityBattleStage::ENEMY_TURN_DEGREES, 0.01f);
    // The returned players are dropped at once, yet the effect objects must still stand under the
    // holders afterwards. The second call makes the checks below hold for a repeated call as well.
    stage.CreateAttackEffects();
    stage.CreateAttackEffects();
    // A dot product of 1 means the same direction. The effects hang under a holder that is itself
    // turned, so their own rotation has to cancel that turn.
    EXPECT_NEAR(glm::dot(ahead(*stage.PlayerHolder().Child("AttackEffects")), toEnemy), 1.0f,
                1e-5f);
    EXPECT_NEAR(glm::dot(ahead(*stage.EnemyHolder().Child("AttackEffects")), -toEnemy), 1.0f,
                1e-5f);
    EXPECT_LT(
        glm::distance(stage.rampageShockwave->GetTransform().Position(), (mine + theirs) * 0.5f),
        1e-4f);
    GameCameraController* rig = stage.GameCameraHolder();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->DefaultCameraTarget, spot.CameraLookPoint);
    EXPECT_EQ(rig->transform().LocalPosition(),
              spot.DefaultCameraPos->GetTransform().LocalPosition());
    // Shown before the training position is set, so the hiding below is the work of that call.
    EXPECT_TRUE(stage.EnemyHolder().ActiveSelf());

    stage.SetTrainingPosition(0);
    EXPECT_FALSE(stage.EnemyHolder().ActiveSelf());
    EXPECT_TRUE(stage.PlayerHolder().ActiveSelf());
}

TEST_F(StageTest, MouthEffectsFollowTheirAttachmentOthersStayPut) {
    CityBattleStage& stage = MakeStage();
    std::unique_ptr<AttackEffectPlayer> player = stage.CreateAttackEffects();
    ASSERT_NE(player, nullptr);
    auto* manager =
        stage.PlayerHolder().Child("AttackEffects")->GetComponent<AttackEffectManager>();
    ASSERT_NE(manager, nullptr);
    AttackEffectMount mount;
    mount.attachPoint = glm::vec3(7, 2, 9);
    // Both kinds get the same mount. The firework must move to it, 0.8 above the attach point (y 2
    // becomes 2.8), while the slash must ignore it and keep its place.
    for (AttackEffects kind : {AttackEffects::FIREWORK, AttackEffects::SLASH}) {
        AttackEffectController* effect = manager->EffectOf(kind);
        ASSERT_NE(effect, nullptr);
        glm::vec3 before = effect->transform().Position();
        player->Fire(kind, mount);
        EXPECT_TRUE(effect->gameObject().ActiveSelf());
        bool attached = kind == AttackEffects::FIREWORK;
        // Comparing two truth values covers both kinds in one line: near the mount for the
        // firework, away from it for the slash.
        EXPECT_EQ(glm::distance(effect->transform().Position(), glm::vec3(7, 2.8f, 9)) < 1e-4f,
                  attached);
        if (!attached) {
            EXPECT_EQ(effect->transform().Position(), before);
        }
    }
    // Every kind has its object, and each goes back into hiding once played.
    for (int k = 1; k < 22; ++k) {
        auto kind = static_cast<AttackEffects>(k);
        ASSERT_NE(manager->EffectOf(kind), nullptr) << ATTACK_EFFECT_NAMES.Name(kind);
        player->Fire(kind, std::nullopt);
    }
    Frames(300);
    for (int k = 1; k < 22; ++k) {
        auto kind = static_cast<AttackEffects>(k);
        AttackEffectController* effect = manager->EffectOf(kind);
        // What being over means depends on the parts an effect has: an animator hides the whole
        // object, a mud beam is hidden by itself, and particles only stop playing. After 300
        // frames, 5 seconds, each part present must have reached that state.
        if (effect->animator) {
            EXPECT_FALSE(effect->gameObject().ActiveSelf()) << ATTACK_EFFECT_NAMES.Name(kind);
        }
        if (effect->mudBeam) {
            EXPECT_FALSE(effect->mudBeam->ActiveSelf());
        }
        if (effect->particles) {
            EXPECT_FALSE(effect->particles->IsPlaying()) << ATTACK_EFFECT_NAMES.Name(kind);
        }
    }
}

TEST_F(StageTest, AnAnimatedEffectWithParticlesFollowsItsAnimator) {
    CityBattleStage& stage = MakeStage();
    auto player = stage.CreateAttackEffects();
    auto* manager =
        stage.PlayerHolder().Child("AttackEffects")->GetComponent<AttackEffectManager>();
    AttackEffectController* slash = manager->EffectOf(AttackEffects::SLASH);
    auto& sparks = slash->gameObject().AddComponent<ParticleEmitter>();
    // Gives the slash, which already has an animator, particles too. Firing must then leave the
    // emitter alone, and the object must still be hidden within 40 frames, two thirds of a second.
    slash->particles = &sparks;
    player->Fire(AttackEffects::SLASH, std::nullopt);
    EXPECT_FALSE(sparks.IsPlaying()) << "the animator's rules, not the particles'";
    Frames(40);
    EXPECT_FALSE(slash->gameObject().ActiveSelf());
}

TEST_F(StageTest, EveryAreaGetsTheStreetAndItsPropsAndASeaStageAQuayOnTheWater) {
    StageTemplateData data;
    data.Name = "Quay";
    data.Sea = Color::Rgb(0x3fa0e8);
    data.Street.Width = 5.0f;
    data.Props = {{StreetProp::Kind::Lamp, {-4, 0, 3}, 0, Color::Rgb(0x4a5068)},
                  {StreetProp::Kind::Boat, {7, 0, 10}, 15, Color::Rgb(0xe8384f)}};
    // Street, props and sea are given once for the template, while each area brings only its
    // origin and turn. Everything along the street must therefore appear once per area.
    for (auto [origin, yaw] : {std::pair{glm::vec3(0), 0.0f}, {glm::vec3(60, 0, 10), 90.0f}}) {
        StageArea area;
        area.Origin = origin;
        area.Yaw = yaw;
        data.Areas.push_back(area);
    }
    GameObject& copy = scene().Instantiate(BuildStageTemplate(scene(), data));
    copy.SetActive(true);
    auto& stage = *copy.GetComponent<CityBattleStage>();
    std::vector<StreetProp*> props;
    stage.CityHolder->GetComponentsInChildren(props);
    ASSERT_EQ(props.size(), 4u) << "both props in both areas, hidden with the city";
    // The second area is turned a quarter: its lamp's local (-4, 0, 3) lies at (63, 0, 14).
    EXPECT_NEAR(glm::distance(props[2]->transform().Position(), glm::vec3(63, 0, 14)), 0.0f, 1e-4f);
    EXPECT_EQ(props[3]->PropKind, StreetProp::Kind::Boat);
    std::vector<RoadStrip*> roads;
    stage.CityHolder->GetComponentsInChildren(roads);
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_FLOAT_EQ(roads[1]->Width, 5.0f);
    std::vector<GroundPlane*> water;
    stage.sea->GetComponentsInChildren(water);
    EXPECT_EQ(water.size(), 3u) << "the open sea and one stretch along each street";
    // The search passes over hidden objects, so the three planes of water drop out of the count.
    stage.sea->SetActive(false);
    water.clear();
    copy.GetComponentsInChildren(water);
    EXPECT_EQ(water.size(), 1u) << "only the city's ground is left when the sea is hidden";
}

TEST(StageContentTest, StreetAndPropMistakesNameTheField) {
    // The fields are spliced into an otherwise valid stage, and the problem is a part of the
    // message that must come back.
    struct Case {
        const char* stageFields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("props": [{"kind": "Rocket"}])",
         "props[0]: field \"kind\": \"Rocket\" is not a prop kind"},
        {R"("props": [{"kind": "Car", "colour": "#ffffff"}])",
         "props[0]: field \"colour\": is not a known field"},
        {R"("street": {"markings": "Zigzag"})", "is not None, Centre or Lanes"},
        {R"("street": {"crossings": ["far"]})", "must list numbers"},
        {R"("street": {"width": 0.5})", "must be from 2 to 20"},
    };
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "stage_content_mistakes";
    // Does nothing if the folder is left from an earlier run, and each case below overwrites the
    // same file.
    std::filesystem::create_directories(dir / "stages");
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded. The last case becomes {"stages": [{"name": "Bad", "areas":
        // [{}], "street": {"width": 0.5}}]}, where the width is the only mistake.
        std::ofstream(dir / StageContent::FILE)
            << R"({"stages": [{"name": "Bad", "areas": [{}], )" << c.stageFields << "}]}";
        try {
            LoadStageContent(dir);
            // Records the failure and goes on, so one mistake that slips through does not hide the
            // cases after it.
            ADD_FAILURE() << c.stageFields << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.problem)) << c.stageFields;
        }
    }
}

TEST(StageContentTest, TheShippedStagesLoad) {
    StageContent content = LoadStageContent(KLONKY_CONTENT_DIR);
    EXPECT_GE(content.Stages.size(), 7u);
    for (const StageTemplateData& stage : content.Stages) {
        EXPECT_FALSE(stage.Areas.empty()) << stage.Name;
        // Counts the first area's buildings closer than 15 units, the same limit at which a
        // rampage leaves a building standing. At least three are required.
        size_t near = 0;
        for (const StageBuilding& b : stage.Areas[0].Buildings)
            near += glm::length(b.Position) < 15.0f;
        EXPECT_GT(near, 2u) << stage.Name << ": a rampage must have something to knock down";
        EXPECT_FALSE(stage.Props.empty()) << stage.Name;
        // The monsters fight in the middle of the street from z 0 to 5: nothing stands there.
        for (const StageProp& p : stage.Props) {
            // The space kept free is wider than the fight itself, with 3 units before it and 4
            // behind. Only the middle of the street counts: a lamp at x -4 passes at any z.
            bool onTheFightingSpot =
                std::abs(p.Position.x) < 2.0f && p.Position.z > -3.0f && p.Position.z < 9.0f;
            EXPECT_FALSE(onTheFightingSpot) << stage.Name << ": a prop at z " << p.Position.z;
        }
    }
    // Each stage is laid out its own way, not the same street in another tint.
    for (size_t i = 0; i < content.Stages.size(); ++i)
        for (size_t j = i + 1; j < content.Stages.size(); ++j) {
            // The inner loop starts after i, so each pair is compared once and no stage with
            // itself; seven stages make 21 pairs.
            const StageTemplateData &a = content.Stages[i], &b = content.Stages[j];
            bool sameStreet = a.Street.Width == b.Street.Width &&
                              a.Street.Pavement == b.Street.Pavement &&
                              a.Street.Lines == b.Street.Lines;
            // Two stages count as alike only if width, pavement, lines and number of props all
            // agree, so a difference in one of them is enough.
            EXPECT_FALSE(sameStreet && a.Props.size() == b.Props.size())
                << a.Name << ", " << b.Name;
        }
}

}  // namespace
}  // namespace klonky
