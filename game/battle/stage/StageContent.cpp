/*
 * Turns the stage JSON into StageTemplateData, keeping a default wherever an optional field is
 * absent. LoadStageContent parses the document and passes each stage to ReadStage, which hands the
 * nested parts to the smaller readers. Those take the defaults as a parameter and return the
 * result, so they share no state except the set of names used to catch duplicates. Values are used
 * straight after their checks, so the readers depend on Fail throwing and not returning.
 */
#include "game/battle/stage/StageContent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "engine/content/ContentObject.h"

namespace klonky {
namespace {

// The fallback is used whole or not at all: a field that is present is read as three numbers,
// never merged with the fallback one component at a time.
glm::vec3 ReadVec3(const ContentObject& o, std::string_view field, glm::vec3 fallback) {
    if (!o.Has(field)) return fallback;
    auto [x, y, z] = o.Numbers<3>(field);
    return {x, y, z};
}

// An absent field gives the fallback, but a present one that is malformed is an error and does not
// fall back.
Color ReadColor(const ContentObject& o, std::string_view field, Color fallback) {
    if (!o.Has(field)) return fallback;
    const nlohmann::json& v = o.Json()[std::string(field)];
    // A value that is not a string becomes empty text, which fails the length check below and gets
    // the same message as a badly written colour.
    std::string text = v.is_string() ? v.get<std::string>() : "";
    // Every digit is checked: a sign or a space would otherwise pass for one.
    bool hex = text.size() == 7 && text[0] == '#' &&
               std::all_of(text.begin() + 1, text.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) o.Fail(field, "must be a colour like \"#4fb4ff\"");
    // Exactly six hex digits are left after the '#', so stoul cannot throw here and the result
    // fits in 24 bits: "#4fb4ff" becomes 0x4fb4ff.
    return Color::Rgb(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// Matches the exact spelling, case included, so "office" yields nullopt. A new style needs a row
// here and a larger array size.
std::optional<BuildingModel::Style> ParseStyle(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, BuildingModel::Style>, 5> STYLES{{
        {"Office", BuildingModel::Style::Office},
        {"Apartment", BuildingModel::Style::Apartment},
        {"Shop", BuildingModel::Style::Shop},
        {"Tower", BuildingModel::Style::Tower},
        {"Brick", BuildingModel::Style::Brick},
    }};
    for (const auto& [text, style] : STYLES)
        if (name == text) return style;
    return std::nullopt;
}

// Serves both an area's "buildings" and the stage's "scenery"; the caller's field name picks the
// list, and the output keeps its order.
std::vector<StageBuilding> ReadBuildings(const ContentObject& o, std::string_view field) {
    std::vector<StageBuilding> out;
    for (const ContentObject& b : o.OptionalObjects(field)) {
        b.RejectUnknownFields({"at", "style", "floors", "footprint"});
        StageBuilding building;
        building.Position = ReadVec3(b, "at", {});
        building.BuildingStyle =
            b.OptionalEnum("style", ParseStyle, "a building style", BuildingModel::Style::Office);
        building.Floors = b.Optional<int32_t>("floors", 5);
        // Both ends are allowed, so 1 and 30 pass.
        if (building.Floors < 1 || building.Floors > 30) b.Fail("floors", "must be from 1 to 30");
        // Written as three numbers like the other vectors, but only x and z count: [3, 0, 2] gives
        // a footprint of 3 by 2, and the y value is dropped without a check.
        glm::vec3 size = ReadVec3(b, "footprint", {2.4f, 0.0f, 2.4f});
        if (size.x <= 0 || size.z <= 0) b.Fail("footprint", "must be positive");
        building.Footprint = {size.x, size.z};
        out.push_back(building);
    }
    return out;
}

// The street parameter is a copy holding the defaults; each field given in the JSON overwrites its
// own member.
StageStreet ReadStreet(const ContentObject& o, StageStreet street) {
    o.RejectUnknownFields(
        {"width", "pavement", "markings", "crossings", "kerbColor", "pavementColor", "paintColor"});
    street.Width = o.Optional<float>("width", street.Width);
    if (street.Width < 2.0f || street.Width > 20.0f) o.Fail("width", "must be from 2 to 20");
    street.Pavement = o.Optional<float>("pavement", street.Pavement);
    if (street.Pavement < 0.0f || street.Pavement > 10.0f)
        o.Fail("pavement", "must be from 0 to 10");
    auto markings = [](std::string_view name) -> std::optional<RoadStrip::Markings> {
        if (name == "None") return RoadStrip::Markings::None;
        if (name == "Centre") return RoadStrip::Markings::Centre;
        if (name == "Lanes") return RoadStrip::Markings::Lanes;
        return std::nullopt;
    };
    street.Lines = o.OptionalEnum("markings", markings, "None, Centre or Lanes", street.Lines);
    if (o.Has("crossings")) {
        for (const nlohmann::json& z : o.List("crossings")) {
            if (!z.is_number()) o.Fail("crossings", "must list numbers (z along the area)");
            // Appends to what the incoming street already holds. The default street has no
            // crossings, so the result is just the listed ones.
            street.Crossings.push_back(z.get<float>());
        }
    }
    street.Kerb = ReadColor(o, "kerbColor", street.Kerb);
    street.PavementColor = ReadColor(o, "pavementColor", street.PavementColor);
    street.Paint = ReadColor(o, "paintColor", street.Paint);
    return street;
}

std::vector<StageProp> ReadProps(const ContentObject& o) {
    std::vector<StageProp> out;
    for (const ContentObject& p : o.OptionalObjects("props")) {
        p.RejectUnknownFields({"kind", "at", "yaw", "color"});
        StageProp prop;
        prop.Kind = p.Enum("kind", StreetProp::KindNamed, "a prop kind");
        prop.Position = ReadVec3(p, "at", {});
        prop.Yaw = p.Optional<float>("yaw", 0.0f);
        // Needs the kind read first, because the colour of a prop without "color" depends on it.
        prop.Paint = ReadColor(p, "color", StreetProp::DefaultPaint(prop.Kind));
        out.push_back(prop);
    }
    return out;
}

// Each placement falls back by itself: a camera block with only "training" leaves the other five
// as they came in.
StageCameraPlacements ReadCamera(const ContentObject& c, StageCameraPlacements p) {
    c.RejectUnknownFields(
        {"standard", "stageRight", "playerMonsterFront", "enemyMonsterFront", "training", "zero"});
    p.Standard = ReadVec3(c, "standard", p.Standard);
    p.StageRight = ReadVec3(c, "stageRight", p.StageRight);
    p.PlayerMonsterFront = ReadVec3(c, "playerMonsterFront", p.PlayerMonsterFront);
    p.EnemyMonsterFront = ReadVec3(c, "enemyMonsterFront", p.EnemyMonsterFront);
    p.Training = ReadVec3(c, "training", p.Training);
    p.Zero = ReadVec3(c, "zero", p.Zero);
    return p;
}

// The names set is shared by all stages of one load, so a repeated name fails at the second stage
// that uses it.
StageTemplateData ReadStage(ContentObject& s, std::set<std::string>& names) {
    StageTemplateData stage;
    stage.Name = s.Required<std::string>("name");
    // Set as soon as the name is known, ahead of the other checks, so that their errors can say
    // which stage they concern.
    s.Label(stage.Name);
    s.RejectUnknownFields({"name", "skyTop", "skyHorizon", "ground", "groundAlternate", "road",
                           "sea", "movesCanMiss", "camera", "areas", "scenery", "street", "props"});
    if (!names.insert(stage.Name).second) s.Fail("name", "is used by another stage");
    stage.SkyTop = ReadColor(s, "skyTop", stage.SkyTop);
    stage.SkyHorizon = ReadColor(s, "skyHorizon", stage.SkyHorizon);
    stage.Ground = ReadColor(s, "ground", stage.Ground);
    stage.GroundAlternate = ReadColor(s, "groundAlternate", stage.GroundAlternate);
    stage.Road = ReadColor(s, "road", stage.Road);
    // Whether the field is present decides if the stage has a sea at all, so Sea stays empty
    // without it. The {} fallback is never reached after this Has check.
    if (s.Has("sea")) stage.Sea = ReadColor(s, "sea", {});
    stage.MovesCanMiss = s.Optional<bool>("movesCanMiss", true);
    // Must come before the areas, which take their default camera position from it.
    if (s.Has("camera")) stage.Camera = ReadCamera(s.Object("camera"), stage.Camera);
    std::vector<ContentObject> areas = s.Objects("areas");
    if (areas.empty()) s.Fail("areas", "must list at least one battle area");
    for (const ContentObject& o : areas) {
        o.RejectUnknownFields(
            {"origin", "yaw", "positionYaw", "lookPoint", "cameraPosition", "buildings"});
        StageArea area;
        area.Origin = ReadVec3(o, "origin", {});
        area.Yaw = o.Optional<float>("yaw", 0.0f);
        area.PositionYaw = o.Optional<float>("positionYaw", 0.0f);
        area.LookPoint = ReadVec3(o, "lookPoint", area.LookPoint);
        // Without its own value an area uses the stage's standard placement, which is (-6.5, 3,
        // -2) unless the camera block changed it.
        area.CameraPosition = ReadVec3(o, "cameraPosition", stage.Camera.Standard);
        area.Buildings = ReadBuildings(o, "buildings");
        stage.Areas.push_back(std::move(area));
    }
    stage.Scenery = ReadBuildings(s, "scenery");
    if (s.Has("street")) stage.Street = ReadStreet(s.Object("street"), stage.Street);
    stage.Props = ReadProps(s);
    return stage;
}

}  // namespace

// Compares exact names and returns null when none matches. The pointer leads into Stages, so it is
// valid only while that vector lives and is not resized.
const StageTemplateData* StageContent::Find(const std::string& name) const {
    for (const StageTemplateData& stage : Stages)
        if (stage.Name == name) return &stage;
    return nullptr;
}

// An empty stage list is an error, so a returned StageContent holds at least one stage, in
// document order.
StageContent LoadStageContent(const std::filesystem::path& contentDir) {
    nlohmann::json document = Content::LoadJson(contentDir, StageContent::FILE);
    ContentObject root(document, {StageContent::FILE, ""});
    root.RejectUnknownFields({"stages"});
    StageContent content;
    std::set<std::string> names;
    std::vector<ContentObject> stages = root.Objects("stages");
    if (stages.empty()) root.Fail("stages", "must list at least one stage");
    for (ContentObject& s : stages) content.Stages.push_back(ReadStage(s, names));
    return content;
}

}  // namespace klonky
