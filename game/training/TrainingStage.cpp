/*
 * Builds two inactive object trees and returns both: the floor designs, and a stage with a rotated
 * tower, its controller, its particle emitters and a look point. Each design is a block with an
 * obstacle, a candy or nothing on its side, made by MakeFloor from a type and a colour. The
 * controller is given pointers to the designs and emitters, and makes the real tower by copying
 * the designs. The block colours and the rubble colours come from the same table, so the debris
 * matches the floor it comes from.
 */
#include "game/training/TrainingStage.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/BoxShape.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SphereShape.h"
#include "game/training/TimberBuilding.h"
#include "game/training/TimberBuildingController.h"

namespace klonky {

namespace {

using Type = TimberBuilding::TimberBuildingType;
using Colour = TimberBuilding::BuildingColor;

// Tuned to the monsters' size: a floor about as tall as a monster, the tower half way between
// the monster's two spots five units apart.
constexpr float FLOOR_HEIGHT = 1.2f;
// Half the width puts the side walls at x -1.0 and +1.0, from which obstacles and candies are
// placed.
constexpr glm::vec2 FOOTPRINT{2.0f, 2.0f};
constexpr float TOWER_Z = 2.5f;
// Two floor heights up, level with the top of the second floor.
constexpr float LOOK_HEIGHT = 2.4f;
// An obstacle juts well clear of the wall, a hazard-red girder box the eye finds at once.
constexpr glm::vec3 OBSTACLE_SIZE{1.2f, 0.55f, 1.6f};
constexpr float OBSTACLE_Y = 0.25f;
constexpr Color OBSTACLE = Color::Rgb(0xe2342b);
constexpr Color OBSTACLE_TOP = Color::Rgb(0xffd23f);
constexpr Color CANDY = Color::Rgb(0xff4fd8);
constexpr Color CANDY_WRAP = Color::Rgb(0xfff14a);
constexpr float CANDY_RADIUS = 0.32f;

// What one floor colour stands for: the block's style and tint, used by MakeFloor, and the debris
// colour, used for that colour's emitter.
struct ColourLook {
    BuildingModel::Style style;
    Color tint;
    Color rubble;
};

// Brown shares the final return with any value outside the enum. With no default case, a
// compiler's switch warnings can point out a newly added colour that has no look.
ColourLook LookOf(Colour colour) {
    switch (colour) {
        case Colour::Blue:
            return {BuildingModel::Style::Office, Color::Rgb(0xb8d4ff), Color::Rgb(0x5b8fd9)};
        case Colour::Grey:
            return {BuildingModel::Style::Tower, Color::Rgb(0xc4c8d0), Color::Rgb(0x9aa0aa)};
        case Colour::Brown:
            break;
    }
    return {BuildingModel::Style::Brick, Color::Rgb(0xd0a080), Color::Rgb(0x8a5a36)};
}

// -1 for the left side, +1 for the right, 0 for none.
int SideOf(Type type) {
    switch (type) {
        case Type::LeftObstacle:
        case Type::CandyLeft:
            return -1;
        case Type::RightObstacle:
        case Type::CandyRight:
            return 1;
        case Type::NoObstacle:
            break;
    }
    return 0;
}

// Makes one design: a root carrying the TimberBuilding, with the block and any obstacle or candy
// as children, so they move and are copied with it. Type and colour are stored on the component
// because the controller sorts floors and picks rubble by them; they must match what is drawn.
GameObject& MakeFloor(Scene& scene, GameObject& parent, Type type, Colour colour, uint32_t seed) {
    GameObject& object = scene.CreateObject("Floor", &parent);
    auto& floor = object.AddComponent<TimberBuilding>();
    floor.Type = type;
    floor.Color = colour;
    const ColourLook look = LookOf(colour);
    GameObject& block = scene.CreateObject("Block", &object);
    auto& model = block.AddComponent<BuildingModel>();
    model.BuildingStyle = look.style;
    // One row of windows: each block reads as the one floor it is.
    model.Floors = 1;
    // The block is given 0.95, while floors are stacked the full 1.2 apart.
    model.FloorHeight = FLOOR_HEIGHT - 0.25f;
    model.Footprint = FOOTPRINT;
    model.Seed = seed;
    // Flying floors may dip below the street; only the real ground hides them.
    model.GroundLevel = -1000.0f;
    // The material has to be assigned before the tint, which is written to the one in place.
    model.SharedMaterial = Material::Make({});
    model.GetMaterial().Tint = look.tint;

    const int side = SideOf(type);
    // The side doubles as a sign that mirrors the placing. For a right obstacle x is 1.0 + 0.6 -
    // 0.1 = 1.5, so its inner end sinks 0.1 into the wall and no gap shows; a left one sits at
    // -1.5.
    const float out = static_cast<float>(side);
    if (type == Type::LeftObstacle || type == Type::RightObstacle) {
        GameObject& jut = scene.CreateObject("Obstacle", &object);
        jut.GetTransform().SetLocalPosition(
            {out * (FOOTPRINT.x * 0.5f + OBSTACLE_SIZE.x * 0.5f - 0.1f), OBSTACLE_Y, 0.0f});
        auto& box = jut.AddComponent<BoxShape>();
        box.Size = OBSTACLE_SIZE;
        box.Offset = {0.0f, OBSTACLE_SIZE.y * 0.5f, 0.0f};
        box.CornerRadius = 0.12f;
        box.TopColor = OBSTACLE_TOP;
        box.SharedMaterial = Material::Make(OBSTACLE);
    } else if (side != 0) {
        GameObject& sweet = scene.CreateObject("Candy", &object);
        sweet.GetTransform().SetLocalPosition(
            {out * (FOOTPRINT.x * 0.5f + CANDY_RADIUS + 0.15f), 0.6f, -0.4f});
        auto& ball = sweet.AddComponent<SphereShape>();
        ball.Radius = CANDY_RADIUS;
        ball.SharedMaterial = Material::Make(CANDY);
        // The twists of its wrapper, either side of the sweet.
        for (float end : {-1.0f, 1.0f}) {
            GameObject& twist = scene.CreateObject("Twist", &sweet);
            twist.GetTransform().SetLocalPosition({end * (CANDY_RADIUS + 0.12f), 0.0f, 0.0f});
            auto& wrap = twist.AddComponent<BoxShape>();
            wrap.Size = {0.26f, 0.34f, 0.26f};
            wrap.Offset = {0.0f, -0.17f, 0.0f};
            wrap.CornerRadius = 0.06f;
            wrap.SharedMaterial = Material::Make(CANDY_WRAP);
        }
        // Only candy floors set this link; it refers to the whole sweet, with the twists as its
        // children.
        floor.candy = &sweet;
    }
    object.SetActive(false);
    return object;
}

// Gives the settings that the smash and rubble effects share. Burst is left alone here, since the
// controller sets a fresh count before each Play.
ParticleEmitter& MakeEmitter(Scene& scene, GameObject& parent, const std::string& name,
                             glm::vec3 at, Color colour) {
    GameObject& object = scene.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.Duration = 0.0f;
    emitter.LifetimeMin = 0.5f;
    emitter.LifetimeMax = 1.1f;
    emitter.SpeedMin = 3.0f;
    emitter.SpeedMax = 6.0f;
    emitter.Spread = 70.0f;
    emitter.EmitRadius = 0.6f;
    emitter.StartSize = 0.45f;
    emitter.EndSize = 0.1f;
    emitter.StartColor = colour;
    // Same colour at zero alpha, so particles fade out without shifting in hue.
    emitter.EndColor = colour.WithAlpha(0);
    emitter.Outline = Color::Rgb(0x2b2233, 200);
    emitter.ParticleLook = ParticleEmitter::Look::Square;
    return emitter;
}

}  // namespace

TrainingStageTemplate BuildTrainingStageTemplate(Scene& scene, GameObject* parent) {
    TrainingStageTemplate made;
    GameObject& floors = scene.CreateObject("TrainingFloors", parent);
    // The designs hang under a root of their own, so copying the stage does not bring all 16
    // along. The controller keeps plain pointers to them and still copies the plain floor during
    // play, so this root has to outlive it.
    floors.SetActive(false);
    made.floors = &floors;

    GameObject& stage = scene.CreateObject("TrainingStage", parent);
    stage.SetActive(false);
    // The tower's own x runs along the stage's z, from the monster's left spot to its right.
    GameObject& tower = scene.CreateObject("Tower", &stage);
    tower.GetTransform().SetLocalPosition({0.0f, 0.0f, TOWER_Z});
    // Turning by -90 degrees about y sends local +x to the stage's +z. A left obstacle at local x
    // -1.5 thus stands at stage z 2.5 - 1.5 = 1.0, and a right one at 4.0.
    tower.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    GameObject& look = scene.CreateObject("LookPoint", &stage);
    look.GetTransform().SetLocalPosition({0.0f, LOOK_HEIGHT, TOWER_Z});
    auto& controller = tower.AddComponent<TimberBuildingController>();
    // Each design gets its own seed, from 1 to 15: type 1 in colour 2 gets 1 * 3 + 2 + 1 = 6.
    uint32_t seed = 1;
    for (int t = 0; t < TimberBuilding::TYPE_COUNT; ++t)
        for (int c = 0; c < TimberBuilding::COLOR_COUNT; ++c)
            controller.BuildingPrefabs.push_back(
                &MakeFloor(scene, floors, static_cast<Type>(t), static_cast<Colour>(c), seed++));
    // The type matters even for the plain floor: once knocked off, it joins the idle list for
    // NoObstacle and can be drawn again from there.
    controller.baseBuilding = &MakeFloor(scene, floors, Type::NoObstacle, Colour::Grey, 7);
    // Replaces the controller's default of 2.0; with any other value than the blocks' own height,
    // floors would overlap or hang apart.
    controller.buildingHeight = FLOOR_HEIGHT;

    ParticleEmitter& smash =
        MakeEmitter(scene, tower, "Smash", {2.0f, 0.77f, 0.0f}, Color::Rgb(0xfff3b0));
    // Overrides the shared settings, so the smash shows small stars without an outline instead of
    // rubble squares.
    smash.ParticleLook = ParticleEmitter::Look::Star;
    smash.StartSize = 0.3f;
    smash.Outline = Color{0, 0, 0, 0};
    controller.smashEmitter = &smash;
    // The controller chooses among these three by the floor's Color, so each has to take its tint
    // from the matching LookOf entry.
    controller.rubbleBlue =
        &MakeEmitter(scene, tower, "RubbleBlue", {0, 0.77f, 0}, LookOf(Colour::Blue).rubble);
    controller.rubbleGrey =
        &MakeEmitter(scene, tower, "RubbleGrey", {0, 0.77f, 0}, LookOf(Colour::Grey).rubble);
    controller.rubbleBrown =
        &MakeEmitter(scene, tower, "RubbleBrown", {0, 0.77f, 0}, LookOf(Colour::Brown).rubble);
    made.stage = &stage;
    return made;
}

}  // namespace klonky
