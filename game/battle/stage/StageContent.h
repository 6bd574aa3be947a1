#pragma once
// The stage templates as content: each city stage's colours, its camera placements, its
// battle areas (a position with its look point and camera spot, and the buildings around it
// that can fall), the street every area has and the props along it, and the scenery that
// stays up. Built into inactive template objects that a
// battle copies.
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/StreetProp.h"

namespace klonky {

class GameObject;
class Scene;

struct StageBuilding {
    glm::vec3 Position{0.0f};
    BuildingModel::Style BuildingStyle = BuildingModel::Style::Office;
    int Floors = 5;
    glm::vec2 Footprint{2.4f, 2.4f};
};

struct StageArea {
    glm::vec3 Origin{0.0f};
    float Yaw = 0.0f;                       // degrees about the vertical axis
    glm::vec3 LookPoint{0.0f, 1.2f, 2.5f};  // local to the position
    glm::vec3 CameraPosition{0.0f};         // the rig's default spot, local to the position
    std::vector<StageBuilding> Buildings;   // relative to the area's origin
    // The battle position's own turn in the area, so its standard camera, which looks at the
    // pair from their side, stands in the street instead of among the buildings.
    float PositionYaw = 0.0f;
};

// The street down the middle of each area, where the monsters stand (area-local, along z).
struct StageStreet {
    float Width = 6.0f;     // the carriageway
    float Pavement = 1.4f;  // each side
    RoadStrip::Markings Lines = RoadStrip::Markings::Centre;
    std::vector<float> Crossings;  // zebra crossings, z along the area
    Color Kerb = Color::Rgb(0xe6e2d8), PavementColor = Color::Rgb(0xcfc8b8),
          Paint = Color::Rgb(0xfdfbf2);
    float HalfWidth() const { return Width * 0.5f + 0.18f + Pavement; }
};

// A prop that every area of the stage has, placed in the area's frame.
struct StageProp {
    StreetProp::Kind Kind = StreetProp::Kind::Tree;
    glm::vec3 Position{0.0f};
    float Yaw = 0.0f;  // degrees
    Color Paint;
};

struct StageCameraPlacements {
    glm::vec3 Standard{-6.5f, 3.0f, -2.0f};
    glm::vec3 StageRight{6.5f, 3.0f, -2.0f};
    glm::vec3 PlayerMonsterFront{-1.6f, 1.6f, 2.6f};
    glm::vec3 EnemyMonsterFront{1.4f, 1.7f, 1.8f};
    glm::vec3 Training{-5.0f, 3.5f, -4.0f};
    glm::vec3 Zero{0.0f};
};

struct StageTemplateData {
    std::string Name;
    Color SkyTop = Color::Rgb(0x4fb4ff), SkyHorizon = Color::Rgb(0xd6f0ff);
    Color Ground = Color::Rgb(0x8edb6e), GroundAlternate = Color::Rgb(0x80d063);
    Color Road = Color::Rgb(0x5d6275);  // the asphalt
    // With a sea, the water also runs along the right of every area's street, past a quay.
    std::optional<Color> Sea;
    StageStreet Street;
    std::vector<StageProp> Props;
    bool MovesCanMiss = true;
    StageCameraPlacements Camera;
    std::vector<StageArea> Areas;
    std::vector<StageBuilding> Scenery;
};

struct StageContent {
    static constexpr const char* FILE = "stages/stages.json";
    std::vector<StageTemplateData> Stages;
    const StageTemplateData* Find(const std::string& name) const;
};

// Throws ContentError naming the file, the stage and the field.
StageContent LoadStageContent(const std::filesystem::path& contentDir);

// An inactive template object holding a CityBattleStage, under `parent` when given.
GameObject& BuildStageTemplate(Scene& scene, const StageTemplateData& data,
                               GameObject* parent = nullptr);

}  // namespace klonky
