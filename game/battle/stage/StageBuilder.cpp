#include "engine/core/Scene.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SkyGradient.h"
#include "game/battle/stage/BattlePosition.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/battle/stage/FallBuilding.h"
#include "game/battle/stage/Shockwave.h"
#include "game/battle/stage/StageContent.h"
#include "game/battle/stage/StagePrefabs.h"

namespace klonky {
namespace {

GameObject& AddBuilding(Scene& scene, GameObject& parent, const StageBuilding& b, uint32_t seed,
                        bool canFall) {
    GameObject& o = scene.CreateObject("Building" + std::to_string(seed), &parent);
    o.GetTransform().SetLocalPosition(b.Position);
    auto& model = o.AddComponent<BuildingModel>();
    model.BuildingStyle = b.BuildingStyle;
    model.Floors = b.Floors;
    model.Footprint = b.Footprint;
    model.Seed = seed;
    if (!canFall) return o;
    o.AddComponent<FallBuilding>();
    // Dust that billows out of the street as it goes down.
    GameObject& dust = scene.CreateObject("Dust", &o);
    dust.GetTransform().SetLocalPosition({0, 0.3f, 0});
    auto& e = dust.AddComponent<ParticleEmitter>();
    e.Burst = 24;
    e.Rate = 30.0f;
    e.Duration = 1.6f;
    e.LifetimeMin = 0.8f;
    e.LifetimeMax = 1.4f;
    e.SpeedMin = 1.0f;
    e.SpeedMax = 3.0f;
    e.Spread = 80.0f;
    e.EmitRadius = std::max(b.Footprint.x, b.Footprint.y) * 0.5f;
    e.Gravity = -0.6f;
    e.Drag = 1.2f;
    e.StartSize = 0.9f;
    e.EndSize = 1.8f;
    e.StartColor = Color::Rgb(0xd9cbb0, 220);
    e.EndColor = Color::Rgb(0xbfb29a, 0);
    return o;
}

}  // namespace

GameObject& BuildStageTemplate(Scene& scene, const StageTemplateData& data, GameObject* parent) {
    GameObject& root = scene.CreateObject(data.Name, parent);
    root.SetActive(false);
    auto& stage = root.AddComponent<CityBattleStage>();
    stage.SetMovesCanMiss(data.MovesCanMiss);

    GameObject& city = scene.CreateObject("City", &root);
    stage.CityHolder = &city;
    auto& sky = scene.CreateObject("Sky", &city).AddComponent<SkyGradient>();
    sky.Top = data.SkyTop;
    sky.Horizon = data.SkyHorizon;
    GameObject& groundObject = scene.CreateObject("Ground", &city);
    auto& ground = groundObject.AddComponent<GroundPlane>();
    ground.GetMaterial().BaseColor = data.Ground;
    ground.AlternateColor = data.GroundAlternate;
    ground.Size = {160, 160};
    ground.TileSize = 12.0f;
    if (data.Sea) {
        // The sea lies beyond the far edge of the city, hidden with it for a rampage.
        GameObject& seaObject = scene.CreateObject("Sea", &root);
        seaObject.GetTransform().SetLocalPosition({0, 0.01f, 95});
        auto& water = seaObject.AddComponent<GroundPlane>();
        water.SharedMaterial = Material::Make(*data.Sea);
        water.AlternateColor = Color::Lerp(*data.Sea, Color{}, 0.12f);
        water.TilePattern = GroundPlane::Pattern::Stripes;
        water.Size = {200, 60};
        water.TileSize = 3.0f;
        water.Overlay = true;
        stage.sea = &seaObject;
    }
    uint32_t seed = 1;
    for (const StageBuilding& b : data.Scenery) AddBuilding(scene, city, b, seed++, false);

    GameObject& areas = scene.CreateObject("Areas", &root);
    for (size_t i = 0; i < data.Areas.size(); ++i) {
        const StageArea& a = data.Areas[i];
        GameObject& area = scene.CreateObject("Area" + std::to_string(i), &areas);
        area.GetTransform().SetLocalPosition(a.Origin);
        area.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(a.Yaw), glm::vec3(0, 1, 0)));
        // A road down the middle of each area, where the monsters stand.
        // It belongs to the city, so that a rampage backdrop hides it too.
        glm::quat turn = area.GetTransform().LocalRotation();
        GameObject& roadObject = scene.CreateObject("Road" + std::to_string(i), &city);
        roadObject.GetTransform().SetLocalPosition(a.Origin + turn * glm::vec3(0, 0, 2.5f));
        roadObject.GetTransform().SetLocalRotation(turn);
        auto& road = roadObject.AddComponent<GroundPlane>();
        road.SharedMaterial = Material::Make(data.Road);
        road.AlternateColor = Color::Lerp(data.Road, Color{}, 0.15f);
        road.Size = {9, 40};
        road.TileSize = 1.5f;
        road.Overlay = true;
        GameObject& spots = scene.CreateObject("Spots", &area);
        GameObject& spot = scene.CreateObject("Position", &spots);
        spot.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(a.PositionYaw), glm::vec3(0, 1, 0)));
        auto& position = spot.AddComponent<BattlePosition>();
        GameObject& look = scene.CreateObject("CameraLookPoint", &spot);
        look.GetTransform().SetLocalPosition(a.LookPoint);
        GameObject& cam = scene.CreateObject("DefaultCameraPos", &spot);
        cam.GetTransform().SetLocalPosition(a.CameraPosition);
        position.CameraLookPoint = &look;
        position.DefaultCameraPos = &cam;
        stage.battlePositions.push_back(&position);
        GameObject& buildings = scene.CreateObject("Buildings", &area);
        for (const StageBuilding& b : a.Buildings) AddBuilding(scene, buildings, b, seed++, true);
    }

    stage.MyMonsterHolder = &scene.CreateObject("MyMonsterHolder", &root);
    stage.EnemyMonsterHolder = &scene.CreateObject("EnemyMonsterHolder", &root);
    GameObject& wave = scene.CreateObject("RampageShockwave", &root);
    wave.AddComponent<Shockwave>();
    wave.SetActive(false);
    stage.rampageShockwave = &wave;
    stage.gameCameraHolderPrefab = &BuildCameraRigTemplate(scene, root, data.Camera);
    stage.attackEffectsPrefab = &BuildAttackEffectsTemplate(scene, root);
    return root;
}

}  // namespace klonky
