/*
 * Shows the campaign as a road of flags, one per tournament, and moves the map between them. The
 * camera stays put: flags, trails and scenery hang under one world holder, and shifting that
 * holder is what scrolls the map. Build creates everything, then SetDefaultTournament must set the
 * pins, colours and position for a showing. Drags, the arrows and the timed pan all end in
 * SetCurrentTournamentFlag, and Update then glides the chosen flag under the camera. The
 * tournaments are read live from the caller's list, which has to outlive the map.
 */
#include "game/campaign/MapRenderer.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/BuildingModel.h"
#include "engine/world/Camera.h"
#include "engine/world/DiscShape.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/RoadStrip.h"
#include "engine/world/SkyGradient.h"
#include "engine/world/SphereShape.h"
#include "engine/world/StreetProp.h"
#include "game/art/FlagModel.h"
#include "game/campaign/MapTile.h"
#include "game/campaign/PathRenderer.h"
#include "game/campaign/Tournament.h"
#include "game/campaign/Tournaments.h"

namespace klonky {
namespace {

constexpr Color COMPLETE_CLOTH = Color::Rgb(0x3fcf6e);
constexpr Color OPEN_CLOTH = Color::Rgb(0xf2584a);
constexpr Color LOCKED_CLOTH = Color::Rgb(0x9499a8);
constexpr Color PIN_COLOUR = Color::Rgb(0xffc83d);
constexpr Color PATH_COLOUR = Color::Rgb(0xffffff, 170);
constexpr Color COMPLETED_PATH_COLOUR = Color::Rgb(0xffc83d, 235);
// Every few flags the way on hops over the rooftops.
constexpr int AIR_PATH_EVERY = 4;

// Where flag `i` stands on the road: evenly along x, swinging from one side to the other.
glm::vec3 FlagSpot(int i) {
    // The sine takes 1.3 radians a flag, so the swing doesn't repeat evenly: flag 0 is at 0, flag
    // 1 at 0.96 of ROAD_WIND, flag 2 at 0.52 and flag 3 at -0.69.
    return {MapRenderer::FLAG_SPACING * static_cast<float>(i), 0.0f,
            MapRenderer::ROAD_WIND * std::sin(static_cast<float>(i) * 1.3f)};
}

// One piece of the endless city, centred on its origin: grass, the road's stretch, two blocks
// in a row behind the road and two lower ones in front, staggered, with trees and lamps along
// the pavements. Piece `k` varies the blocks so the repeat is not seen at a glance.
void BuildTile(Scene& scene, GameObject& tile, int k) {
    GameObject& grass = scene.CreateObject("Ground", &tile);
    grass.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    auto& ground = grass.AddComponent<GroundPlane>();
    ground.GetMaterial().BaseColor = Color::Rgb(0x8edb6e);
    ground.AlternateColor = Color::Rgb(0x80d063);
    ground.Size = {MapRenderer::TILE_WIDTH, 60.0f};
    ground.TileSize = MapRenderer::TILE_WIDTH / 2.0f;
    GameObject& roadObject = scene.CreateObject("Road", &tile);
    // A quarter turn about the vertical lays the strip along x, the way the flags run.
    roadObject.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& road = roadObject.AddComponent<RoadStrip>();
    road.Length = MapRenderer::TILE_WIDTH;
    road.Width = 5.0f;

    const BuildingModel::Style styles[] = {
        BuildingModel::Style::Office, BuildingModel::Style::Apartment, BuildingModel::Style::Shop,
        BuildingModel::Style::Tower, BuildingModel::Style::Brick};
    const float half = MapRenderer::TILE_WIDTH / 2.0f;
    for (int j = 0; j < 2; ++j) {
        // Numbers the block columns across all pieces: piece 0 has 0 and 1, piece 1 has 2 and 3.
        // Style, height and seed come from it, so a piece looks the same each time it is built.
        const int n = k * 2 + j;
        const float x = -half + half * static_cast<float>(j);
        for (int row = 0; row < 2; ++row) {
            const bool back = row == 0;
            GameObject& b = scene.CreateObject("Block" + std::to_string(j * 2 + row), &tile);
            // Columns start at the piece's left edge and its middle. Front blocks are shifted by
            // 2, and the back ones of odd columns stand 1.5 further off.
            b.GetTransform().SetLocalPosition(
                {x + (back ? 0.0f : 2.0f), 0.0f, back ? 6.5f + float(n % 2) * 1.5f : -6.5f});
            auto& model = b.AddComponent<BuildingModel>();
            model.BuildingStyle = styles[static_cast<size_t>((n * 3 + row) % 5)];
            // Back blocks have 3 to 8 floors, front ones 1 or 2, so the front row doesn't hide the
            // road. Column 2 gives 3 + 14 % 6 = 5 at the back and 1 in front.
            model.Floors = back ? 3 + (n * 7) % 6 : 1 + n % 2;
            model.Footprint = {3.0f, 2.6f};
            // No two blocks share a seed, as the row adds at most 5 to steps of 17.
            model.Seed = static_cast<uint32_t>(n * 17 + row * 5 + 3);
        }
    }
    auto prop = [&](const char* name, StreetProp::Kind kind, glm::vec3 at) {
        GameObject& object = scene.CreateObject(name, &tile);
        object.GetTransform().SetLocalPosition(at);
        auto& shape = object.AddComponent<StreetProp>();
        shape.PropKind = kind;
        shape.GetMaterial().BaseColor = StreetProp::DefaultPaint(kind);
    };
    prop("Tree", StreetProp::Kind::Tree, {-half + 2.0f, 0.0f, 4.4f});
    prop("Lamp", StreetProp::Kind::Lamp, {k % 2 == 0 ? 1.0f : -3.0f, 0.0f, -3.4f});
}

}  // namespace

const FieldList<MapRenderer>& MapRenderer::Fields() {
    static const FieldList<MapRenderer> fields{};
    return fields;
}

// Stores the address of `tournaments`, not a copy. An empty list is logged, and dragging, updating
// and choosing a tournament then return at once.
MapRenderer& MapRenderer::Build(Scene& scene, GameObject& parent,
                                const std::vector<Tournament*>& tournaments) {
    GameObject& root = scene.CreateObject("Map", &parent);
    MapRenderer& map = root.AddComponent<MapRenderer>();
    map.tournaments = &tournaments;
    GameObject& camera = scene.CreateObject("Camera", &root);
    // High and far enough back that the neighbouring flags show either side.
    camera.GetTransform().SetLocalPosition({0.0f, 15.0f, -15.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 1.5f});
    camera.AddComponent<Camera>().FieldOfView = 50.0f;
    map.cameraHolder = &camera;
    scene.CreateObject("Sky", &root).AddComponent<SkyGradient>();

    GameObject& holder = scene.CreateObject("World", &root);
    map.worldHolder = &holder;
    const int count = static_cast<int>(tournaments.size());
    // The scenery keeps going whichever way the map is dragged: a few pieces side by side,
    // each jumping to the far end as it drifts out past the near one.
    const float parallaxWidth = TILE_WIDTH * static_cast<float>(TILE_COUNT) / 2.0f;
    for (int k = 0; k < TILE_COUNT; ++k) {
        GameObject& tile = scene.CreateObject("Tile" + std::to_string(k), &holder);
        BuildTile(scene, tile, k);
        MapTile& piece = tile.AddComponent<MapTile>();
        // The pieces lie edge to edge around the origin: three of width W would start at -W, 0 and
        // W.
        piece.startPosition = {-parallaxWidth + TILE_WIDTH * (static_cast<float>(k) + 0.5f), 0.0f,
                               0.0f};
        piece.ParallaxWidth = parallaxWidth;
        piece.ResetPosition();
        map.tiles.push_back(&piece);
    }

    for (int i = 0; i < count; ++i) {
        TournamentFlag flag;
        flag.tournamentID = i;
        // -1 marks the missing neighbour at either end of the road.
        flag.left = i > 0 ? i - 1 : -1;
        flag.right = i + 1 < count ? i + 1 : -1;
        GameObject& object = scene.CreateObject("Flag" + std::to_string(i), &holder);
        object.GetTransform().SetLocalPosition(FlagSpot(i));
        object.AddComponent<DiscShape>().Radii = {0.9f, 0.9f};
        GameObject& pole = scene.CreateObject("Model", &object);
        flag.model = &pole.AddComponent<FlagModel>();
        flag.model->Height = 2.6f;
        GameObject& pin = scene.CreateObject("Pin", &object);
        pin.GetTransform().SetLocalPosition({0.0f, 3.4f, 0.0f});
        auto& ball = pin.AddComponent<SphereShape>();
        ball.Radius = 0.35f;
        ball.GetMaterial().BaseColor = PIN_COLOUR;
        pin.SetActive(false);
        flag.object = &object;
        flag.pin = &pin;
        // The last flag has no way on, so both its trail pointers stay null. Elsewhere both are
        // made together, so checking one is enough.
        if (flag.right >= 0) {
            // Flags 3, 7, 11 and so on get the air path.
            const bool air = i % AIR_PATH_EVERY == AIR_PATH_EVERY - 1;
            for (PathRenderer** path : {&flag.path, &flag.completedPath}) {
                const bool completed = path == &flag.completedPath;
                GameObject& trail = scene.CreateObject(
                    (completed ? "CompletedPath" : "Path") + std::to_string(i), &holder);
                // The trail sits under the holder at its own flag's spot, so flags and trails
                // share one set of coordinates and scroll together.
                trail.GetTransform().SetLocalPosition(FlagSpot(i));
                *path = &trail.AddComponent<PathRenderer>();
                (*path)->IsAirPath = air;
                (*path)->FootprintColor = completed ? COMPLETED_PATH_COLOUR : PATH_COLOUR;
            }
        }
        map.flags.push_back(flag);
    }
    if (map.flags.empty()) Log::Error("The map has no tournament to show");
    return map;
}

const Tournament& MapRenderer::TournamentOf(const TournamentFlag& flag) const {
    return *(*tournaments)[static_cast<size_t>(flag.tournamentID)];
}

const Tournament& MapRenderer::CurrentTournament() const {
    return TournamentOf(CurrentFlag());
}

// The first flag has no left neighbour and passes null to the unlock rule.
bool MapRenderer::Locked(const TournamentFlag& flag) const {
    const Tournament* left =
        flag.left >= 0 ? &TournamentOf(flags[static_cast<size_t>(flag.left)]) : nullptr;
    return !Tournaments::Unlocked(TournamentOf(flag), left);
}

bool MapRenderer::CurrentLocked() const {
    return Locked(CurrentFlag());
}

glm::vec3 MapRenderer::WorldPosition() const {
    return worldHolder->GetTransform().LocalPosition();
}

// Adding the two positions is enough because the holder is moved but never turned or scaled here.
glm::vec3 MapRenderer::FlagPosition(const TournamentFlag& flag) const {
    return WorldPosition() + flag.object->GetTransform().LocalPosition();
}

void MapRenderer::MoveTo(glm::vec3 position) {
    worldHolder->GetTransform().SetLocalPosition(position);
}

// An index out of range, or the current one, changes nothing and raises no event. Listeners to
// FlagChanged already see the new flag as current, though its pin is lit just after.
void MapRenderer::SetCurrentTournamentFlag(int index) {
    if (index < 0 || index >= static_cast<int>(flags.size()) || index == current) return;
    flags[static_cast<size_t>(current)].pin->SetActive(false);
    current = index;
    FlagChanged.Invoke();
    flags[static_cast<size_t>(current)].pin->SetActive(true);
}

void MapRenderer::GoToLeftTournament() {
    if (CanLeft()) SetCurrentTournamentFlag(CurrentFlag().left);
}

void MapRenderer::GoToRightTournament() {
    if (CanRight()) SetCurrentTournamentFlag(CurrentFlag().right);
}

// Passes the next flag's position, or null at the end of the road. Callers that grow a trail take
// false as the sign to stop.
bool MapRenderer::DrawPath(PathRenderer& path, const TournamentFlag& from, int maxSteps) const {
    if (from.right < 0) return path.GenerateMesh(nullptr, maxSteps);
    const TournamentFlag& to = flags[static_cast<size_t>(from.right)];
    const PathRenderer::Target target{to.object->GetTransform().LocalPosition(), to.tournamentID};
    return path.GenerateMesh(&target, maxSteps);
}

// Starts the completed trail of a flag growing from a single step; Update lengthens it from there.
// The last flag has no trail and is ignored.
void MapRenderer::ExtendPath(int index) {
    if (index < 0 || index >= static_cast<int>(flags.size())) return;
    if (!flags[static_cast<size_t>(index)].completedPath) return;
    extendFlag = index;
    extendSteps = 1;
    extendTimer = EXTEND_INTERVAL;
    if (!DrawPath(*flags[static_cast<size_t>(index)].completedPath,
                  flags[static_cast<size_t>(index)], extendSteps))
        extendFlag = -1;
}

// The flags' colours and paths read afresh: a completed tournament's way on is drawn in full.
void MapRenderer::RefreshFlags() {
    for (const TournamentFlag& flag : flags) {
        const Tournament& t = TournamentOf(flag);
        if (flag.path) {
            DrawPath(*flag.path, flag, INT_MAX);
            // Zero steps for a tournament still to be won, so a trail left from an earlier state
            // is redrawn too.
            DrawPath(*flag.completedPath, flag, t.Completed() ? INT_MAX : 0);
        }
        // Completed is asked first, so a won tournament keeps its colour whatever the unlock rule
        // says.
        flag.model->ClothColor = t.Completed()  ? COMPLETE_CLOTH
                                 : Locked(flag) ? LOCKED_CLOTH
                                                : OPEN_CLOTH;
        flag.model->ShowStar = t.Completed();
    }
}

// The full reset for a fresh showing: it cancels a drag, a pending pan and a growing trail.
// RefreshFlags runs before SetTournament because it draws completed trails in full, which would
// undo the short start of a growing one.
void MapRenderer::SetDefaultTournament(const Tournament* target, bool panToNextTournament) {
    if (flags.empty()) return;
    for (TournamentFlag& flag : flags) flag.pin->SetActive(false);
    current = 0;
    dragging = false;
    panTimer = -1.0f;
    extendFlag = -1;
    MoveTo(glm::vec3(0.0f));
    for (MapTile* tile : tiles) tile->ResetPosition();
    RefreshFlags();
    // Lit by hand, because choosing flag 0 while it is current returns early and would leave it
    // without a pin.
    flags.front().pin->SetActive(true);
    SetTournament(target, panToNextTournament);
}

// Jumps straight to the target, with no glide. With `pan` the trail to the next flag starts to
// grow, and after PAN_DELAY the map moves on along it. A target that isn't on the map leaves the
// current flag as it is.
void MapRenderer::SetTournament(const Tournament* target, bool pan) {
    if (flags.empty()) return;
    if (!target) {
        // Going backwards, the last match kept is the earliest tournament not completed. If all
        // are complete the target stays null.
        for (int i = static_cast<int>(flags.size()) - 1; i >= 0; --i) {
            const Tournament& t = TournamentOf(flags[static_cast<size_t>(i)]);
            if (!t.Completed()) target = &t;
        }
    }
    if (target) {
        for (size_t i = 0; i < flags.size(); ++i)
            if (&TournamentOf(flags[i]) == target) SetCurrentTournamentFlag(static_cast<int>(i));
    }
    // Shifting the world by the flag's negated position brings that flag to the origin.
    MoveTo(-CurrentFlag().object->GetTransform().LocalPosition());
    if (pan && CanRight()) {
        ExtendPath(current);
        panTimer = PAN_DELAY;
    }
}

void MapRenderer::OnDrag(glm::vec2 pointer) {
    if (flags.empty()) return;
    // Touching the map calls off a pending pan, so it can't pull away from the finger.
    panTimer = -1.0f;
    // The first position of a drag is just remembered; without it the map would jump by the
    // distance from where the last drag ended.
    if (!dragging) {
        dragging = true;
        lastPosition = pointer;
        return;
    }
    // Both axes are divided by the screen width, so a drag keeps its direction. Half the width
    // moves the map by half of DRAG_SCALE.
    const glm::vec2 d = (pointer - lastPosition) / screenWidth * DRAG_SCALE;
    glm::vec3 position = WorldPosition() + glm::vec3(d.x, 0.0f, d.y);
    // Limits the drag in depth; x has no limit here, and the glide in Update brings the map back
    // to a flag.
    position.z = std::clamp(position.z, minMapY, maxMapY);
    MoveTo(position);
    PickNearestFlag();
    lastPosition = pointer;
}

// Starts from the current flag and asks for a strictly smaller distance, so a tie keeps the
// current one.
void MapRenderer::PickNearestFlag() {
    int nearest = current;
    float best = glm::distance(FlagPosition(CurrentFlag()), cameraFocusPoint);
    for (size_t i = 0; i < flags.size(); ++i) {
        const float distance = glm::distance(FlagPosition(flags[i]), cameraFocusPoint);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    SetCurrentTournamentFlag(nearest);
}

void MapRenderer::Update() {
    if (flags.empty()) return;
    const float dt = Time::DeltaTime();
    // The interval is added rather than set, so time overrun in one frame counts towards the next
    // step. At most one step is taken a frame.
    if (extendFlag >= 0 && (extendTimer -= dt) <= 0.0f) {
        extendTimer += EXTEND_INTERVAL;
        extendSteps += EXTEND_STEPS;
        const TournamentFlag& flag = flags[static_cast<size_t>(extendFlag)];
        if (!DrawPath(*flag.completedPath, flag, extendSteps)) extendFlag = -1;
    }
    // A negative timer means no pan is waiting; crossing below zero fires the move once.
    if (panTimer >= 0.0f) {
        panTimer -= dt;
        if (panTimer < 0.0f) GoToRightTournament();
    }
    // The finger holds the map while dragging, so the glide waits.
    if (dragging) return;
    // The gap to the spot under the camera closes in proportion to its size.
    const glm::vec3 gap = FlagPosition(CurrentFlag()) - cameraFocusPoint;
    // Capped at 1 so a very long frame lands on the flag instead of passing it. A gap of 10 and a
    // frame of 0.02 seconds move the map by 0.2.
    const float step = std::min(dt, 1.0f);
    MoveTo(WorldPosition() - glm::vec3(gap.x * step, 0.0f, gap.z * step));
}

}  // namespace klonky
