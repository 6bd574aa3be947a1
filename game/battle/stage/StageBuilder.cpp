/*
 * Turns a stage's data into a tree of scene objects, switched off, with a CityBattleStage at its
 * root. City, sea and areas are separate branches, so the city and the water can be hidden while
 * the battle positions stay. Streets and props are placed in the city by each area's frame, while
 * the buildings that can fall start under their area and are moved to the city by the stage's
 * Awake. The camera rig and attack effects are built as templates to be copied later.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/world/BoxShape.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/Shading.h"
#include "engine/world/SkyGradient.h"
#include "engine/world/StreetProp.h"
#include "game/battle/stage/BattlePosition.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/battle/stage/FallBuilding.h"
#include "game/battle/stage/Shockwave.h"
#include "game/battle/stage/StageContent.h"
#include "game/battle/stage/StagePrefabs.h"

namespace klonky {
namespace {

// Only buildings made with canFall get a FallBuilding and dust, so a rampage leaves the scenery
// standing. The seed goes into both the object's name and the model, so a number of its own sets
// each building apart.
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
    // FallBuilding::Fall looks for emitters among the building's children, so the dust has to stay
    // below it.
    auto& e = dust.AddComponent<ParticleEmitter>();
    e.Burst = 24;
    e.Rate = 30.0f;
    e.Duration = 1.6f;
    e.LifetimeMin = 0.8f;
    e.LifetimeMax = 1.4f;
    e.SpeedMin = 1.0f;
    e.SpeedMax = 3.0f;
    e.Spread = 80.0f;
    // Half the longer side, so a 6 by 4 footprint gives the dust a radius of 3.
    e.EmitRadius = std::max(b.Footprint.x, b.Footprint.y) * 0.5f;
    e.Gravity = -0.6f;
    e.Drag = 1.2f;
    e.StartSize = 0.9f;
    e.EndSize = 1.8f;
    e.StartColor = Color::Rgb(0xd9cbb0, 220);
    e.EndColor = Color::Rgb(0xbfb29a, 0);
    return o;
}

// The street runs from behind the player's monster to past the enemy's.
constexpr float STREET_LENGTH = 40.0f, STREET_MIDDLE = 2.5f;

void AddStreet(Scene& scene, GameObject& city, const StageTemplateData& data, size_t index,
               const glm::mat4& area) {
    GameObject& o = scene.CreateObject("Road" + std::to_string(index), &city);
    // The street's middle is an area point, and the area's matrix carries it into the city. This
    // holds because the city and the areas' parent both sit unmoved under the root.
    o.GetTransform().SetLocalPosition(glm::vec3(area * glm::vec4(0, 0, STREET_MIDDLE, 1)));
    o.GetTransform().SetLocalRotation(glm::quat_cast(glm::mat3(area)));
    auto& road = o.AddComponent<RoadStrip>();
    const StageStreet& street = data.Street;
    road.Length = STREET_LENGTH;
    road.Width = street.Width;
    road.Pavement = street.Pavement;
    road.Lines = street.Lines;
    // Crossings are given along the area's z, while the road counts from its own middle: one at 5
    // becomes 2.5.
    for (float z : street.Crossings) road.Crossings.push_back(z - STREET_MIDDLE);
    road.Asphalt = data.Road;
    road.KerbColor = street.Kerb;
    road.PavementColor = street.PavementColor;
    road.PaintColor = street.Paint;
}

void AddProps(Scene& scene, GameObject& city, const StageTemplateData& data, size_t index,
              const glm::mat4& area) {
    if (data.Props.empty()) return;
    GameObject& holder = scene.CreateObject("Props" + std::to_string(index), &city);
    // The fourth column of the matrix is the area's origin; with the turn below, prop positions
    // can stay local to the area.
    holder.GetTransform().SetLocalPosition(glm::vec3(area[3]));
    holder.GetTransform().SetLocalRotation(glm::quat_cast(glm::mat3(area)));
    // One material a colour, shared by the props that wear it.
    std::vector<std::shared_ptr<Material>> paints;
    for (size_t i = 0; i < data.Props.size(); ++i) {
        const StageProp& p = data.Props[i];
        GameObject& o = scene.CreateObject("Prop" + std::to_string(i), &holder);
        o.GetTransform().SetLocalPosition(p.Position);
        o.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(p.Yaw), glm::vec3(0, 1, 0)));
        auto& prop = o.AddComponent<StreetProp>();
        prop.PropKind = p.Kind;
        auto same = std::find_if(paints.begin(), paints.end(),
                                 [&](const auto& m) { return m->BaseColor == p.Paint; });
        // Inserting can move the vector's storage, so the iterator is replaced by the one insert
        // returns. Props painted red, blue and red end up with two materials.
        if (same == paints.end()) same = paints.insert(paints.end(), Material::Make(p.Paint));
        prop.SharedMaterial = *same;
    }
}

// Water along the right of the street, held back by a quay wall at the pavement's edge.
void AddWaterfront(Scene& scene, GameObject& sea, const StageTemplateData& data, size_t index,
                   const glm::mat4& area) {
    float edge = data.Street.HalfWidth();
    GameObject& water = scene.CreateObject("Water" + std::to_string(index), &sea);
    // Half of the 80 wide plane is 40, so the water starts right at the pavement's edge, and along
    // the street it runs from -17.5, where the street begins, to 62.5.
    water.GetTransform().SetLocalPosition(
        glm::vec3(area * glm::vec4(edge + 40.0f, 0.005f, STREET_MIDDLE + 20.0f, 1)));
    water.GetTransform().SetLocalRotation(glm::quat_cast(glm::mat3(area)));
    auto& plane = water.AddComponent<GroundPlane>();
    plane.SharedMaterial = Material::Make(*data.Sea);
    plane.AlternateColor = Shading::Lighten(*data.Sea, 0.12f);
    plane.TilePattern = GroundPlane::Pattern::Stripes;
    plane.Size = {80, 80};
    plane.TileSize = 2.0f;
    plane.Overlay = true;
    GameObject& quay = scene.CreateObject("Quay" + std::to_string(index), &sea);
    // Shifted by half its 0.4 width, so the quay's inner face lines up with the edge.
    quay.GetTransform().SetLocalPosition(
        glm::vec3(area * glm::vec4(edge + 0.2f, 0.0f, STREET_MIDDLE, 1)));
    quay.GetTransform().SetLocalRotation(glm::quat_cast(glm::mat3(area)));
    auto& wall = quay.AddComponent<BoxShape>();
    wall.Size = {0.4f, 0.5f, STREET_LENGTH};
    wall.Offset = {0, -0.1f, 0};
    wall.CornerRadius = 0.05f;
    wall.SharedMaterial = Material::Make(Color::Rgb(0xb8b2a6));
}

}  // namespace

GameObject& BuildStageTemplate(Scene& scene, const StageTemplateData& data, GameObject* parent) {
    GameObject& root = scene.CreateObject(data.Name, parent);
    // Switched off before anything is added, so the template is not live while it is being built.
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
        // The open sea lies beyond the far edge of the city and, past a quay, along each
        // street; all of it is hidden with the city for a rampage.
        GameObject& seaObject = scene.CreateObject("Sea", &root);
        GameObject& open = scene.CreateObject("OpenSea", &seaObject);
        // Reaches from z = 65 to 125 and so overlaps the ground, which ends at 80; the lift of
        // 0.01 puts it just above.
        open.GetTransform().SetLocalPosition({0, 0.01f, 95});
        auto& water = open.AddComponent<GroundPlane>();
        water.SharedMaterial = Material::Make(*data.Sea);
        water.AlternateColor = Color::Lerp(*data.Sea, Color{}, 0.12f);
        water.TilePattern = GroundPlane::Pattern::Stripes;
        water.Size = {200, 60};
        water.TileSize = 3.0f;
        water.Overlay = true;
        stage.sea = &seaObject;
    }
    // One counter runs through the scenery and all areas, so no two buildings share a seed: three
    // scenery blocks take 1 to 3 and the first area starts at 4. Adding a block shifts the seeds
    // of those after it.
    uint32_t seed = 1;
    for (const StageBuilding& b : data.Scenery) AddBuilding(scene, city, b, seed++, false);

    GameObject& areas = scene.CreateObject("Areas", &root);
    for (size_t i = 0; i < data.Areas.size(); ++i) {
        const StageArea& a = data.Areas[i];
        GameObject& area = scene.CreateObject("Area" + std::to_string(i), &areas);
        area.GetTransform().SetLocalPosition(a.Origin);
        area.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(a.Yaw), glm::vec3(0, 1, 0)));
        // The street and its props belong to the city, so that a rampage backdrop hides them.
        glm::mat4 frame = glm::translate(glm::mat4(1.0f), a.Origin) *
                          glm::mat4_cast(area.GetTransform().LocalRotation());
        AddStreet(scene, city, data, i, frame);
        AddProps(scene, city, data, i, frame);
        // The sea object exists only when the data has a sea colour, which AddWaterfront reads
        // without checking.
        if (stage.sea) AddWaterfront(scene, *stage.sea, data, i, frame);
        // BattlePosition::SetCityHolder climbs two parents to find the area, so this level between
        // area and position has to stay.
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
        // The order of the areas becomes the index that SetBattlePosition takes.
        stage.battlePositions.push_back(&position);
        GameObject& buildings = scene.CreateObject("Buildings", &area);
        for (const StageBuilding& b : a.Buildings) AddBuilding(scene, buildings, b, seed++, true);
    }

    // Both start at the root and are moved under a position when the stage sets one.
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
