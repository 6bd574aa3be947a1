#include "game/battle/stage/StageContent.h"

#include <array>
#include <set>

#include "engine/content/Content.h"

namespace klonky {
namespace {

using nlohmann::json;

glm::vec3 ReadVec3(const json& o, std::string_view field, const ContentPlace& place, glm::vec3 fallback) {
    if (!o.contains(field)) return fallback;
    const json& v = o.at(std::string(field));
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        Content::Fail(place, field, "must be three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

Color ReadColor(const json& o, std::string_view field, const ContentPlace& place, Color fallback) {
    if (!o.contains(field)) return fallback;
    const json& v = o.at(std::string(field));
    std::string text = v.is_string() ? v.get<std::string>() : "";
    if (text.size() != 7 || text[0] != '#') Content::Fail(place, field, "must be a colour like \"#4fb4ff\"");
    try {
        size_t used = 0;
        uint32_t rgb = static_cast<uint32_t>(std::stoul(text.substr(1), &used, 16));
        if (used != 6) throw std::invalid_argument("hex");
        return Color::Rgb(rgb);
    } catch (const std::exception&) {
        Content::Fail(place, field, "must be a colour like \"#4fb4ff\"");
    }
}

BuildingModel::Style ReadStyle(const json& o, const ContentPlace& place) {
    static constexpr std::array<std::pair<const char*, BuildingModel::Style>, 5> STYLES{{
        {"Office", BuildingModel::Style::Office},
        {"Apartment", BuildingModel::Style::Apartment},
        {"Shop", BuildingModel::Style::Shop},
        {"Tower", BuildingModel::Style::Tower},
        {"Brick", BuildingModel::Style::Brick},
    }};
    std::string name = Content::OptionalString(o, "style", "Office", place);
    for (const auto& [text, style] : STYLES)
        if (name == text) return style;
    Content::Fail(place, "style", "\"" + name + "\" is not a building style");
}

std::vector<StageBuilding> ReadBuildings(const json& o, std::string_view field, const ContentPlace& place) {
    std::vector<StageBuilding> out;
    if (!o.contains(field)) return out;
    const json& list = Content::RequireArray(o, field, place);
    for (size_t i = 0; i < list.size(); ++i) {
        ContentPlace at{place.file, place.entry + "." + std::string(field) + "[" + std::to_string(i) + "]"};
        const json& b = list[i];
        if (!b.is_object()) Content::Fail(at, "", "must be an object");
        StageBuilding building;
        building.Position = ReadVec3(b, "at", at, {});
        building.BuildingStyle = ReadStyle(b, at);
        building.Floors = Content::OptionalInt(b, "floors", 5, at);
        if (building.Floors < 1 || building.Floors > 30) Content::Fail(at, "floors", "must be from 1 to 30");
        glm::vec3 size = ReadVec3(b, "footprint", at, {2.4f, 0.0f, 2.4f});
        if (size.x <= 0 || size.z <= 0) Content::Fail(at, "footprint", "must be positive");
        building.Footprint = {size.x, size.z};
        out.push_back(building);
    }
    return out;
}

}  // namespace

const StageTemplateData* StageContent::Find(const std::string& name) const {
    for (const StageTemplateData& stage : Stages)
        if (stage.Name == name) return &stage;
    return nullptr;
}

StageContent LoadStageContent(const std::filesystem::path& contentDir) {
    json doc = Content::LoadJson(contentDir, StageContent::FILE);
    ContentPlace top{StageContent::FILE, "stages"};
    StageContent content;
    std::set<std::string> names;
    const json& stages = Content::RequireArray(doc, "stages", top);
    if (stages.empty()) Content::Fail(top, "stages", "must list at least one stage");
    for (size_t i = 0; i < stages.size(); ++i) {
        const json& s = stages[i];
        ContentPlace place{StageContent::FILE, "stages[" + std::to_string(i) + "]"};
        if (!s.is_object()) Content::Fail(place, "", "must be an object");
        StageTemplateData stage;
        stage.Name = Content::RequireString(s, "name", place);
        place.entry += " (" + stage.Name + ")";
        if (!names.insert(stage.Name).second) Content::Fail(place, "name", "is used by another stage");
        stage.SkyTop = ReadColor(s, "skyTop", place, stage.SkyTop);
        stage.SkyHorizon = ReadColor(s, "skyHorizon", place, stage.SkyHorizon);
        stage.Ground = ReadColor(s, "ground", place, stage.Ground);
        stage.GroundAlternate = ReadColor(s, "groundAlternate", place, stage.GroundAlternate);
        stage.Road = ReadColor(s, "road", place, stage.Road);
        if (s.contains("sea")) stage.Sea = ReadColor(s, "sea", place, {});
        stage.MovesCanMiss = Content::OptionalBool(s, "movesCanMiss", true, place);
        if (s.contains("camera")) {
            const json& c = Content::RequireObject(s, "camera", place);
            ContentPlace at{place.file, place.entry + ".camera"};
            StageCameraPlacements& p = stage.Camera;
            p.Standard = ReadVec3(c, "standard", at, p.Standard);
            p.StageRight = ReadVec3(c, "stageRight", at, p.StageRight);
            p.PlayerMonsterFront = ReadVec3(c, "playerMonsterFront", at, p.PlayerMonsterFront);
            p.EnemyMonsterFront = ReadVec3(c, "enemyMonsterFront", at, p.EnemyMonsterFront);
            p.Training = ReadVec3(c, "training", at, p.Training);
            p.Zero = ReadVec3(c, "zero", at, p.Zero);
        }
        const json& areas = Content::RequireArray(s, "areas", place);
        if (areas.empty()) Content::Fail(place, "areas", "must list at least one battle area");
        for (size_t a = 0; a < areas.size(); ++a) {
            ContentPlace at{place.file, place.entry + ".areas[" + std::to_string(a) + "]"};
            const json& o = areas[a];
            if (!o.is_object()) Content::Fail(at, "", "must be an object");
            StageArea area;
            area.Origin = ReadVec3(o, "origin", at, {});
            area.Yaw = Content::OptionalFloat(o, "yaw", 0.0f, at);
            area.LookPoint = ReadVec3(o, "lookPoint", at, area.LookPoint);
            area.CameraPosition = ReadVec3(o, "cameraPosition", at, stage.Camera.Standard);
            area.Buildings = ReadBuildings(o, "buildings", at);
            stage.Areas.push_back(std::move(area));
        }
        stage.Scenery = ReadBuildings(s, "scenery", place);
        content.Stages.push_back(std::move(stage));
    }
    return content;
}

}  // namespace klonky
