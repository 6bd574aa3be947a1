/*
 * Drives a GameCameraController on a small hand-built rig and checks where it stands, where it
 * looks and what it reports. The fixture places the rig at its standard position, and each test
 * then starts a routine or an effect and advances whole frames. Moves arrive through the
 * CameraMoved subscription, while positions are read straight from the transforms. Frames run at
 * sixty a second, so the frame counts in the tests stand for durations.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/camera/GameCameraController.h"
#include "tests/game/battle_view/ViewFixture.h"

namespace klonky {
namespace {

class CameraTest : public ViewTest {
  protected:
    // The parts, placements and look target are assigned before ResetCamera, which puts the rig on
    // StandardPosition. The subscription comes first as well, so a report from that reset would
    // show up in reports.
    CameraTest() {
        GameObject& position = scene().CreateObject("Position");
        look = &scene().CreateObject("Look", &position);
        look->GetTransform().SetLocalPosition({0, 1, 2.5f});
        city = &scene().CreateObject("City");
        GameObject& rig = scene().CreateObject("Rig", &position);
        camera = &rig.AddComponent<GameCameraController>();
        camera->cameraTransform = &scene().CreateObject("Camera", &rig);
        camera->rampageBack = &scene().CreateObject("Back", &rig);
        camera->rampageSprite = &camera->rampageBack->AddComponent<RampageBackdrop>();
        camera->CityHolder = city;
        camera->DefaultCameraTarget = look;
        camera->StandardPosition.Position = {-6, 3, -3};
        camera->StageRightPosition.Position = {6, 3, -3};
        camera->PlayerMonsterFrontPosition.Position = {-1, 2, 2};
        camera->EnemyMonsterFrontPosition.Position = {40, 2, 2};
        camera->rampageBack->SetActive(false);
        moved = camera->CameraMoved.Subscribe([this](CameraPosition p) { reports.push_back(p); });
        camera->ResetCamera();
        Frames(1);
    }
    // Local to the Position object, the same space in which the placements above are given.
    glm::vec3 RigAt() const { return camera->transform().LocalPosition(); }

    GameCameraController* camera = nullptr;
    GameObject* look = nullptr;
    GameObject* city = nullptr;
    std::vector<CameraPosition> reports;
    // Its handler writes to reports, so it is declared after it and destroyed before it.
    Subscription moved;
};

TEST_F(CameraTest, TheSamePositionIsNoMoveButTheFrontCloseUpStillGlides) {
    // The fixture already left the rig at STANDARD, so the routine ends without using a frame,
    // although a time of 1 is passed.
    RoutineHandle h =
        Run(camera->MoveCameraToPosition(CameraPosition::STANDARD, false, nullptr, {}, 1));
    EXPECT_EQ(FramesUntilDone(h), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(RigAt(), glm::vec3(-6, 3, -3));

    // The explicit point wins over the stored placement: the rig ends at z 4, not at the 2 of
    // PlayerMonsterFrontPosition. Seventy frames are about 1.17 s, enough for a glide of 1 s.
    Run(camera->MoveCameraToPosition(CameraPosition::PLAYER_MONSTER_FRONT, true, nullptr,
                                     {-1, 2, 4}, 1));
    ASSERT_EQ(reports.size(), 1u);
    Frames(70);
    EXPECT_FALSE(camera->Gliding());
    EXPECT_NEAR(RigAt().z, 4.0f, 1e-4f);
    reports.clear();
    // The position name is unchanged, so nothing is reported, yet the new point still starts a
    // glide of 0.5 s. The turn speed is LOOK_STRAIGHT during the glide and returns to TURN_SPEED
    // once it is over, here within 40 frames (0.67 s).
    Run(camera->MoveCameraToPosition(CameraPosition::PLAYER_MONSTER_FRONT, true, nullptr,
                                     {-1, 2, 0}, 0.5f));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(camera->Gliding());
    EXPECT_EQ(camera->CameraTurnSpeed(), GameCameraController::LOOK_STRAIGHT);
    Frames(40);
    EXPECT_NEAR(RigAt().z, 0.0f, 1e-4f);
    EXPECT_EQ(camera->CameraTurnSpeed(), GameCameraController::TURN_SPEED);
}

TEST_F(CameraTest, APlacementTakesAThirdOfASecondWhateverTheDistance) {
    // From the standard position the first target is 12 units away and the second about 46, yet
    // both must arrive on the same frame.
    for (CameraPosition to : {CameraPosition::STAGE_RIGHT, CameraPosition::ENEMY_MONSTER_FRONT}) {
        camera->ResetCamera();
        reports.clear();
        RoutineHandle h = Run(camera->MoveCameraToPosition(to, false, nullptr, {}, 0));
        ASSERT_EQ(reports, std::vector<CameraPosition>{to});
        // Steps of three times the frame time: the rig is there after 1/3 s.
        Frames(19);
        // Nineteen steps of 0.05 make 0.95, just short of the end; two more make 1.05, and the rig
        // must then stand exactly on the placement, not beyond it.
        EXPECT_NE(RigAt(), camera->PlacementOf(to));
        Frames(2);
        EXPECT_EQ(RigAt(), camera->PlacementOf(to));
        FramesUntilDone(h);
        EXPECT_EQ(camera->CurrentCameraPosition(), to);
    }
}

TEST_F(CameraTest, StandardUsesTheStagesDefaultPositionOnlyWhenOneIsSet) {
    EXPECT_EQ(camera->PlacementOf(CameraPosition::STANDARD), glm::vec3(-6, 3, -3));
    GameObject& spot = scene().CreateObject("Spot");
    spot.GetTransform().SetLocalPosition({-8, 4, -1});
    camera->DefaultCameraPosition = &spot;
    // Setting DefaultCameraPosition does not go through a move, so the reset is what brings the
    // rig to the new spot. StandardPosition keeps its old value but no longer decides the
    // placement.
    camera->ResetCamera();
    EXPECT_EQ(RigAt(), glm::vec3(-8, 4, -1));
    EXPECT_EQ(camera->PlacementOf(CameraPosition::STANDARD), glm::vec3(-8, 4, -1));
}

TEST_F(CameraTest, ABigShakeStaysWithinItsStrengthAndComesBackExactly) {
    Transform& cam = camera->cameraTransform->GetTransform();
    // A resting place other than the origin, so a shake that ended by zeroing the offset would be
    // caught.
    cam.SetLocalPosition({0.25f, -0.5f, 0.125f});
    const glm::vec3 home = cam.LocalPosition();
    camera->PlayEffect(CameraEffect::SHAKE_BIG);
    int shaken = 0;
    const int frames = static_cast<int>(GameCameraController::SHAKE_BIG_TIME * 60.0f);
    for (int i = 0; i < frames; ++i) {
        // Checked before the frame advances, so the first pass looks at the camera as PlayEffect
        // left it. The small tolerance is for float rounding only.
        EXPECT_LE(glm::distance(cam.LocalPosition(), home),
                  GameCameraController::SHAKE_BIG_STRENGTH + 1e-5f);
        if (cam.LocalPosition() != home) ++shaken;
        Frames(1);
    }
    EXPECT_GT(shaken, frames / 2);
    Frames(2);
    EXPECT_EQ(cam.LocalPosition(), home);
    // A shake over a shake still ends where the camera rests.
    camera->PlayEffect(CameraEffect::SHAKE);
    Frames(3);
    // Starts three frames into the first shake, when the camera may be off its resting place.
    // Taking that displaced point as home would make the last comparison fail.
    camera->PlayEffect(CameraEffect::SHAKE_BIG);
    Frames(frames + 2);
    EXPECT_EQ(cam.LocalPosition(), home);
}

TEST_F(CameraTest, TheRampageBackdropTakesHalfASecondEachWay) {
    struct Case {
        RampageBackground background;
        bool cityHidden;
    };
    for (Case c :
         {Case{RampageBackground::NONE, false}, Case{RampageBackground::MONSTER_TYPE, true}}) {
        // City and backdrop switch as soon as the routine starts, before a frame has passed. With
        // NONE the city stays and the backdrop is off, but the effect still takes its 30 frames.
        RoutineHandle h = Run(camera->StartRampageEffect(c.background, MonsterType::GREEN));
        EXPECT_EQ(city->ActiveSelf(), !c.cityHidden);
        EXPECT_EQ(camera->rampageBack->ActiveSelf(), c.cityHidden);
        EXPECT_EQ(FramesUntilDone(h), 30);
        h = Run(camera->EndRampageEffect());
        EXPECT_EQ(FramesUntilDone(h), 30);
        EXPECT_TRUE(city->ActiveSelf());
        EXPECT_FALSE(camera->rampageBack->ActiveSelf());
    }
    // The picture chosen for GREEN stays on the sprite after the backdrop has been switched off.
    EXPECT_EQ(camera->rampageSprite->Picture.Top, camera->green.Top);
}

TEST_F(CameraTest, TheViewEasesTowardsItsTarget) {
    // The identity rotation (w comes first) gives the view an angle to close. Neither the rig nor
    // the look point moves afterwards, so the wanted direction is computed once; a growing dot
    // product means a shrinking angle.
    camera->transform().SetRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 want =
        glm::normalize(look->GetTransform().Position() - camera->transform().Position());
    float before = glm::dot(camera->transform().Forward(), want);
    Frames(1);
    float after = glm::dot(camera->transform().Forward(), want);
    EXPECT_GT(after, before);
    EXPECT_LT(after, 0.9999f) << "eases, not snaps";
    Frames(300);
    EXPECT_NEAR(glm::dot(camera->transform().Forward(), want), 1.0f, 1e-3f);
}

TEST_F(CameraTest, ACopiedRigKeepsItsPlacementsAndPointsAtItsOwnParts) {
    // A look point inside the rig: the copy must look at its own, not at the template's.
    GameObject& ownLook = scene().CreateObject("OwnLook", &camera->gameObject());
    camera->DefaultCameraTarget = &ownLook;
    camera->SetSea(city);
    // The copy goes under the same parent, so its local placements mean the same spots. References
    // to objects inside the rig must be redirected to the copy's children, while the city, which
    // lies outside, stays shared.
    GameObject& copy = scene().Instantiate(camera->gameObject(), camera->gameObject().Parent());
    auto* copied = copy.GetComponent<GameCameraController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->cameraTransform, copy.Child("Camera"));
    EXPECT_EQ(copied->rampageSprite, copy.Child("Back")->GetComponent<RampageBackdrop>());
    EXPECT_EQ(copied->DefaultCameraTarget, copy.Child("OwnLook"));
    EXPECT_EQ(copied->CityHolder, city) << "outside the rig: kept";
    EXPECT_EQ(copied->Sea(), city);
    EXPECT_EQ(copied->StageRightPosition.Position, camera->StageRightPosition.Position);
    EXPECT_EQ(copied->green.Top, camera->green.Top);
    EXPECT_FALSE(copied->Gliding());
}

}  // namespace
}  // namespace klonky
