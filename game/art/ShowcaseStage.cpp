/*
 * Builds a complete scene from constants and a few options, drawing no random numbers of its own,
 * so the same options give the same layout. The camera, sky, grass and road come first, then as
 * many buildings and monsters as asked for, then the optional egg, flag and sparkles. Everything
 * hangs under the one root that is returned. Variety among buildings and monsters comes from
 * arithmetic on the loop index.
 */
#include "game/art/ShowcaseStage.h"

#include <cmath>

#include "engine/world/BuildingModel.h"
#include "engine/world/Camera.h"
#include "engine/world/DiscShape.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SkyGradient.h"
#include "game/art/EggModel.h"
#include "game/art/FlagModel.h"
#include "game/art/MonsterModel.h"

namespace klonky {

// Does not look for an existing stage: a second call on the same scene adds a second set of
// objects, camera included.
GameObject& BuildShowcaseStage(Scene& scene, const ShowcaseOptions& options) {
    GameObject& root = scene.CreateObject("Showcase");
    GameObject& camera = scene.CreateObject("Camera", &root);
    camera.GetTransform().SetLocalPosition({0.0f, 4.6f, -12.5f});
    // Comes after the position is set, since the direction to the target depends on where the
    // camera stands.
    camera.GetTransform().LookAt({0.0f, 1.5f, 4.0f});
    camera.AddComponent<Camera>().FieldOfView = 52.0f;

    scene.CreateObject("Sky", &root).AddComponent<SkyGradient>();
    GameObject& grass = scene.CreateObject("Ground", &root);
    grass.GetTransform().SetLocalPosition({0, 0, 20});
    auto& ground = grass.AddComponent<GroundPlane>();
    ground.GetMaterial().BaseColor = Color::Rgb(0x8edb6e);
    ground.AlternateColor = Color::Rgb(0x80d063);
    ground.Size = {120, 80};
    ground.TileSize = 5.0f;
    GameObject& roadObject = scene.CreateObject("Road", &root);
    roadObject.GetTransform().SetLocalPosition({0, 0.0f, 2.5f});
    auto& road = roadObject.AddComponent<GroundPlane>();
    road.SharedMaterial = Material::Make(Color::Rgb(0xc3c9dc));
    road.AlternateColor = Color::Rgb(0xcdd3e4);
    road.TilePattern = GroundPlane::Pattern::Checker;
    road.Size = {120, 9};
    road.TileSize = 1.5f;
    // The road lies at height 0 like the grass, so height alone cannot put it on top.
    road.Overlay = true;

    // Blocks in staggered rows behind the stage and down the sides.
    const BuildingModel::Style styles[] = {
        BuildingModel::Style::Office, BuildingModel::Style::Apartment, BuildingModel::Style::Shop,
        BuildingModel::Style::Tower, BuildingModel::Style::Brick};
    for (int i = 0; i < options.buildings; ++i) {
        // Seven to a row, odd rows shifted by half a gap. Building 9 is row 1, column 2: x = -15 +
        // 10 + 2.5 = -2.5 and z = 16.
        int row = i / 7, col = i % 7;
        float x = -15.0f + 5.0f * static_cast<float>(col) + (row % 2 == 1 ? 2.5f : 0.0f);
        float z = 10.0f + 6.0f * static_cast<float>(row);
        GameObject& b = scene.CreateObject("Building" + std::to_string(i), &root);
        b.GetTransform().SetLocalPosition({x, 0, z});
        auto& model = b.AddComponent<BuildingModel>();
        // Steps of 3 modulo 5 visit all five styles before repeating within a row. The modulus
        // must match the length of the styles array. Building 9 gives 28 % 5 = 3, a tower, with 3
        // + 0 + 4 = 7 floors.
        model.BuildingStyle = styles[static_cast<size_t>((i * 3 + row) % 5)];
        model.Floors = 3 + (i * 7 + row * 3) % 6 +
                       (model.BuildingStyle == BuildingModel::Style::Tower ? 4 : 0);
        model.Footprint = {3.0f + static_cast<float>(i % 3) * 0.4f, 3.0f};
        model.Seed = static_cast<uint32_t>(i * 17 + 3);
    }

    // Monsters in two staggered rows, the outer ones turned inwards, all a little towards us.
    for (int i = 0; i < options.monsters; ++i) {
        bool front = i % 2 == 0;
        // Spreads the monsters evenly from -2.5 to 2.5; five stand 1.25 apart. A single one takes
        // the centre, which also avoids dividing by zero.
        float x = options.monsters > 1 ? -2.5f + 5.0f * static_cast<float>(i) /
                                                     static_cast<float>(options.monsters - 1)
                                       : 0.0f;
        GameObject& m = scene.CreateObject("Monster" + std::to_string(i), &root);
        m.GetTransform().SetLocalPosition({x, 0, front ? -0.6f : 1.8f});
        // The margin of 0.1 lets a middle monster count as central despite rounding, so it faces
        // straight ahead.
        float yaw = x < -0.1f ? 135.0f : (x > 0.1f ? -135.0f : 180.0f);
        m.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        auto& model = m.AddComponent<MonsterModel>();
        // Stepping by 6 moves the body shape, species modulo 5, on by one each time: species 1, 7,
        // 13, 19 and 25 have five different bodies.
        model.Look = MonsterLook::ForSpecies(i * 6 + 1, i % 5);
        model.InstantiateMaterial();
    }
    if (options.egg) {
        GameObject& e = scene.CreateObject("Egg", &root);
        e.GetTransform().SetLocalPosition({-1.25f, 0, -4.6f});
        e.AddComponent<EggModel>().ColourType = 4;
    }
    if (options.flag) {
        GameObject& f = scene.CreateObject("Flag", &root);
        f.GetTransform().SetLocalPosition({1.3f, 0, -5.6f});
        auto& flag = f.AddComponent<FlagModel>();
        flag.ClothColor = Color::Rgb(0x3f9bff);
        flag.Height = 1.3f;
    }
    if (options.particles > 0) {
        GameObject& p = scene.CreateObject("Sparkles", &root);
        p.GetTransform().SetLocalPosition({0, 4.5f, 3.0f});
        auto& e = p.AddComponent<ParticleEmitter>();
        e.Looping = true;
        e.Rate = static_cast<float>(options.particles);
        e.LifetimeMin = 0.8f;
        e.LifetimeMax = 1.2f;
        e.SpeedMin = 1.0f;
        e.SpeedMax = 3.0f;
        e.Spread = 80.0f;
        e.EmitRadius = 3.0f;
        e.Gravity = -3.0f;
        e.Drag = 0.8f;
        e.StartSize = 0.22f;
        e.EndSize = 0.05f;
        e.StartColor = Color::Rgb(0xfff27a);
        e.EndColor = Color::Rgb(0xff8fab, 0);
        e.ParticleLook = ParticleEmitter::Look::Star;
        // Twice the rate leaves room above what 1.2 seconds of life can need: 200 a second keeps
        // at most about 240 alive, under a cap of 400. The check for a positive count also keeps a
        // negative one out of this cast.
        e.MaxParticles = static_cast<size_t>(options.particles) * 2;
        e.PlayOnEnable = true;
        e.Play();
    }
    return root;
}

}  // namespace klonky
