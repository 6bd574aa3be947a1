/*
 * Draws a tower block as a rounded prism with windows laid over its sides, and sinks it into the
 * ground when it is knocked down. DrawWorld either replays the kept drawing or calls Build, which
 * takes the cached outline from LocalGeometry, draws the body, and then puts panes, sills and
 * bands on the sides DrawPrism reported as visible. Fall only moves the transform; it is Build's
 * cut at GroundLevel that makes the sinking part vanish. Build refills the member buffers (faces,
 * scratch, paneVertices, paneIndices) on each run, so nothing in them may be relied on between
 * draws.
 */
#include "engine/world/BuildingModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Prism.h"
#include "engine/world/Shading.h"

namespace klonky {
namespace {

struct StyleColors {
    Color wall, roof, trim, lit, dark;
    // Windows across a side 2.4 world units wide; Build scales this to the real width.
    int columns;
    // Share of a window cell left as bare wall on each side of the pane.
    float inset;
};

StyleColors ColorsFor(BuildingModel::Style style, uint32_t seed) {
    // Rows follow the order of the Style enum, which indexes them directly: a new or moved style
    // needs its row here as well as its case below.
    static constexpr Color WALLS[5][3] = {
        {Color::Rgb(0x8fd3e8), Color::Rgb(0xa7c7ff), Color::Rgb(0x9be3d0)},
        {Color::Rgb(0xffd08a), Color::Rgb(0xffb4a2), Color::Rgb(0xf7e59a)},
        {Color::Rgb(0xff8fab), Color::Rgb(0xffa86b), Color::Rgb(0xc6a0ff)},
        {Color::Rgb(0xdde6f2), Color::Rgb(0xc3d3e6), Color::Rgb(0xe6ddf2)},
        {Color::Rgb(0xe0765a), Color::Rgb(0xcf6b55), Color::Rgb(0xd9845e)},
    };
    int s = static_cast<int>(style);
    Color wall = WALLS[s][seed % 3];
    switch (style) {
        case BuildingModel::Style::Office:
            return {wall,
                    Shading::Lighten(wall, 0.35f),
                    Color::Rgb(0xffffff),
                    Color::Rgb(0xfff3a6),
                    Color::Rgb(0x3d6fb8),
                    4,
                    0.12f};
        case BuildingModel::Style::Apartment:
            return {wall,
                    Color::Rgb(0xe86f5a),
                    Color::Rgb(0xfff6e6),
                    Color::Rgb(0xffe27a),
                    Color::Rgb(0x4a5f9e),
                    3,
                    0.2f};
        case BuildingModel::Style::Shop:
            return {wall,
                    Color::Rgb(0xfff6e6),
                    Color::Rgb(0xffffff),
                    Color::Rgb(0xfff3a6),
                    Color::Rgb(0x5b4a9e),
                    2,
                    0.18f};
        case BuildingModel::Style::Tower:
            return {wall,
                    Color::Rgb(0xb6c8e0),
                    Color::Rgb(0x7f93b5),
                    Color::Rgb(0xdff6ff),
                    Color::Rgb(0x3a5d9c),
                    5,
                    0.08f};
        case BuildingModel::Style::Brick:
            return {wall,
                    Color::Rgb(0x8a8fa8),
                    Color::Rgb(0xf3e3d3),
                    Color::Rgb(0xffd86b),
                    Color::Rgb(0x3b3f6b),
                    3,
                    0.2f};
    }
    return {wall, wall, wall, wall, wall, 3, 0.2f};
}

// Mixes the bits so that neighbouring inputs give unrelated results. It is a pure function, so a
// block gets the same windows and roof box at every redraw, which a draw from Random would not
// give.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

float BuildingModel::SortDepth(const WorldView& view) const {
    // Sort on the middle of the block, not its foot: tall blocks sort with their bulk.
    return view.Depth(glm::vec3(transform().LocalToWorld() * glm::vec4(0, Height() * 0.5f, 0, 1)));
}

void BuildingModel::KnockDown(float delay) {
    if (falling || fallen) return;
    // Set before the delay runs, so a second KnockDown during the wait is ignored, and DrawWorld
    // already stops keeping the drawing.
    falling = true;
    StartRoutine(Fall(delay));
}

Routine BuildingModel::Fall(float delay) {
    if (delay > 0.0f) co_await Seconds(delay);
    Random& random = Random::Cosmetic();
    float lean = random.Range(-0.25f, 0.25f);
    Transform& t = transform();
    // Each frame's lean is applied to this starting rotation, not to the last frame's, so the tilt
    // grows to `lean` radians and does not compound.
    glm::quat start = t.LocalRotation();
    float sunk = 0.0f;
    // Sinking is measured in the parent's units, hence the local scale. A default block is 5 * 0.8
    // + 0.25 = 4.25 high and takes about 1.2 seconds at 3.5 units a second.
    float height = Height() * t.LocalScale().y;
    while (sunk < height) {
        float dt = Time::DeltaTime();
        sunk += 3.5f * dt;
        glm::vec3 jitter{random.Range(-1.0f, 1.0f) * 2.0f * dt, -3.5f * dt,
                         random.Range(-1.0f, 1.0f) * 0.1f * dt};
        t.SetLocalPosition(t.LocalPosition() + jitter);
        // The last step may carry `sunk` past the height; the cap keeps the lean from
        // overshooting.
        float k = std::min(1.0f, sunk / height);
        t.SetLocalRotation(start * glm::angleAxis(lean * k, glm::vec3(0, 0, 1)));
        co_await NextFrame();
    }
    // The flags change before the object is deactivated, so whatever that sets off already sees a
    // fallen block.
    falling = false;
    fallen = true;
    gameObject().SetActive(false);
}

// Rebuilds only when the footprint or seed differs from the cached one. The cache starts with a
// footprint of -1, which no real block has, so the first call builds.
const BuildingModel::Geometry& BuildingModel::LocalGeometry() {
    if (geometry.footprint == Footprint && geometry.seed == Seed) return geometry;
    geometry.footprint = Footprint;
    geometry.seed = Seed;
    glm::vec2 half = Footprint * 0.5f;
    RoundedFootprint(half, std::min(half.x, half.y) * 0.12f, 2, geometry.outline,
                     &geometry.flatEdges);
    // Two pairs of decimal digits of the hash place the roof box within the middle half of the
    // roof. If h ends in 1234 and half is 1.2, x is (0.34 - 0.5) * 1.2 = -0.192 and z is (0.12 -
    // 0.5) * 1.2 = -0.456.
    uint32_t h = Hash(Seed * 31u + 7u);
    glm::vec2 at{(static_cast<float>(h % 100) / 100.0f - 0.5f) * half.x,
                 (static_cast<float>((h / 100) % 100) / 100.0f - 0.5f) * half.y};
    // The box's half-size is a quarter of the shorter half side, so even at the largest offset it
    // stays within the footprint.
    RoundedFootprint(glm::vec2(0.3f, 0.3f) * std::min(half.x, half.y) / 1.2f, 0.1f, 2,
                     geometry.roofBox);
    for (auto& p : geometry.roofBox) p += at;
    return geometry;
}

void BuildingModel::DrawWorld(const WorldView& view, DrawList& list) {
    glm::mat4 toWorld = transform().LocalToWorld();
    // A falling block moves every frame: keeping its drawing would only cost a copy.
    if (falling) return Build(view, toWorld, list);
    // Each public field that Build reads has to be in Look; one left out could change without the
    // kept drawing being redone.
    Look look{BuildingStyle, Floors, FloorHeight, Footprint, Seed, GroundLevel};
    kept.Draw(view, toWorld, GetMaterial(), look, list,
              [&](DrawList& into) { Build(view, toWorld, into); });
}

void BuildingModel::Build(const WorldView& view, const glm::mat4& toWorld, DrawList& list) {
    // The ground cut below is converted to the block's own units: with GroundLevel 0, base.y -2
    // and a y scale of 2, y0 is 1.
    glm::vec3 base = glm::vec3(toWorld[3]);
    float scaleY = glm::length(glm::vec3(toWorld[1]));
    float height = Height();
    // What is below the ground is cut away.
    float y0 = std::max(0.0f, (GroundLevel - base.y) / std::max(scaleY, 1e-4f));
    if (y0 >= height) return;
    constexpr float ROOF_BOX_HEIGHT = 0.35f;
    float ppu =
        view.PixelsPerUnit(view.Depth(glm::vec3(toWorld * glm::vec4(0, height * 0.5f, 0, 1))));
    float outlineWidth = Shading::OutlineWidth(ppu, 0.06f);
    glm::vec2 half = Footprint * 0.5f;
    // A block wholly off the output, outline and all, is not built at all.
    if (view.BoxOffScreen(toWorld, {-half.x, y0, -half.y},
                          {half.x, height + ROOF_BOX_HEIGHT, half.y}, outlineWidth + 1.0f))
        return;
    const Geometry& local = LocalGeometry();
    const Material& m = GetMaterial();
    StyleColors colors = ColorsFor(BuildingStyle, Seed);
    Color wall = m.Apply(colors.wall);
    PrismLook look{wall, m.Apply(colors.roof), Shading::OUTLINE, outlineWidth};
    faces.clear();
    DrawPrism(view, list, toWorld, local.outline, y0, height, look, &faces);

    // Windows, a floor at a time, on the flat sides we can see.
    constexpr float SILL = 0.012f;
    // Height() is 0.25 more than this; that strip carries the band under the roof.
    float floorsTop = FloorHeight * static_cast<float>(Floors);
    std::vector<glm::vec2>& screen = scratch;
    // The panes, glints, sills and bands of the whole block go out as one batch, in order.
    paneVertices.clear();
    paneIndices.clear();
    // Corners go round the quad, giving triangles 0-1-2 and 0-2-3, offset by the vertices already
    // in the batch.
    auto addQuad = [&](const std::array<glm::vec2, 4>& q, Color color) {
        auto first = static_cast<uint32_t>(paneVertices.size());
        for (glm::vec2 p : q) paneVertices.push_back({p, color, {}});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) paneIndices.push_back(first + i);
    };
    for (const PrismFace& face : faces) {
        // Only the straight sides carry windows; the narrow faces that round the corners are
        // skipped.
        if (std::find(local.flatEdges.begin(), local.flatEdges.end(), face.edge) ==
            local.flatEdges.end())
            continue;
        // Everything on a side lies within it, sills reaching a little below. Wholly in front
        // of the camera, its points go to view space by interpolating the corners (the view
        // transform is affine); otherwise each quad is clipped as it comes.
        PrismFace inView = face;
        for (glm::vec3& c : inView.corners) c = view.ToView(c);
        const glm::vec3 reach[4] = {inView.At(0, -SILL), inView.At(1, -SILL), inView.corners[2],
                                    inView.corners[3]};
        bool inFront = std::all_of(std::begin(reach), std::end(reach),
                                   [&](glm::vec3 v) { return v.z > view.NearClip(); });
        if (inFront) {
            glm::vec2 outline[4];
            for (int k = 0; k < 4; ++k) outline[k] = view.ViewToScreen(reach[k]);
            if (view.PointsOffScreen(outline, 1.0f)) continue;
        }
        // Fills `quad` with screen corners, v0 edge first, and returns false when there is nothing
        // to draw, in which case `quad` must not be used.
        auto quadAt = [&](float u0, float v0, float u1, float v1, std::array<glm::vec2, 4>& quad) {
            const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            if (inFront) {
                for (int k = 0; k < 4; ++k)
                    quad[k] = view.ViewToScreen(inView.At(uv[k].x, uv[k].y));
            } else {
                // ProjectPolygon takes world points, so this path uses `face` and not `inView`.
                glm::vec3 q[4];
                for (int k = 0; k < 4; ++k) q[k] = face.At(uv[k].x, uv[k].y);
                view.ProjectPolygon(q, screen);
                // Clipping at the near plane can leave fewer or more than four points; addQuad
                // needs exactly four, so such a quad is dropped.
                if (screen.size() != 4) return false;
                std::copy(screen.begin(), screen.end(), quad.begin());
            }
            return !view.PointsOffScreen(quad, 1.0f);
        };
        float faceLight = Shading::Light(face.normal);
        float width = glm::length(face.corners[1] - face.corners[0]);
        // Width is in world units, so a scaled-up block gets more windows, not wider ones. An
        // Office side 1.8 wide gets 4 * 1.8 / 2.4 = 3 columns.
        int columns = std::max(
            1, static_cast<int>(std::round(static_cast<float>(colors.columns) * width / 2.4f)));
        float cellU = 1.0f / static_cast<float>(columns);
        Color sillColor = m.Apply(Shading::Scale(colors.trim, faceLight));
        Color darkGlass = m.Apply(Shading::Scale(colors.dark, faceLight));
        // Not scaled by faceLight: lit windows glow equally on shaded and sunny sides.
        Color litGlass = m.Apply(colors.lit);
        Color glintColor = m.Apply(Color{255, 255, 255, 60});
        std::array<glm::vec2, 4> quad;
        for (int floor = 0; floor < Floors; ++floor) {
            float fy0 = FloorHeight * static_cast<float>(floor), fy1 = fy0 + FloorHeight;
            if (fy1 <= y0) continue;
            bool shopFront = BuildingStyle == Style::Shop && floor == 0;
            for (int c = 0; c < columns; ++c) {
                // Seed, floor, column and edge all enter the hash, so each side has its own
                // pattern of lit windows.
                uint32_t h = Hash(Seed * 7919u +
                                  static_cast<uint32_t>(floor * 131 + c * 17 + face.edge * 1009));
                // With 4 columns and an inset of 0.12, column 1 spans 0.25 * 1.12 = 0.28 to 0.25 *
                // 1.88 = 0.47 of the side.
                float u0 = cellU * (static_cast<float>(c) + colors.inset),
                      u1 = cellU * (static_cast<float>(c + 1) - colors.inset);
                // Fractions of the full height. On a default block, floor 1 starts at 0.8, so its
                // pane runs from 1.0 / 4.25 = 0.235 to 1.44 / 4.25 = 0.339.
                float v0 = (fy0 + FloorHeight * (shopFront ? 0.05f : 0.25f)) / height;
                float v1 = (fy0 + FloorHeight * 0.8f) / height;
                // A pane partly below the ground is trimmed to the cut; one wholly below it is
                // skipped along with its sill.
                if (v0 * height < y0) v0 = y0 / height;
                if (v1 <= v0) continue;
                // The two low bits are both zero for about one window in four.
                bool lit = (h & 3u) == 0u;
                if (quadAt(u0, v0, u1, v1, quad)) {
                    addQuad(quad, lit ? litGlass : darkGlass);
                    // A glint across the pane, and a sill under it.
                    if (!lit) {
                        std::array<glm::vec2, 4> glint = {
                            quad[3], glm::mix(quad[3], quad[2], 0.35f),
                            glm::mix(quad[0], quad[1], 0.1f), quad[0]};
                        addQuad(glint, glintColor);
                    }
                }
                // Tested apart from the pane, so a sill still shows when its pane is off the
                // output.
                if (quadAt(u0 - cellU * 0.04f, v0 - SILL, u1 + cellU * 0.04f, v0, quad))
                    addQuad(quad, sillColor);
            }
        }
        // A band under the roof.
        float b0 = floorsTop / height;
        if (b0 * height >= y0 && quadAt(0, b0, 1, 1, quad))
            addQuad(quad, m.Apply(Shading::Scale(colors.trim, faceLight * 0.95f)));
    }
    list.AddTriangles(paneVertices, paneIndices);
    // Rooftop: a water tank or a box, when the roof is in view.
    if (view.CameraPosition().y > base.y + height * scaleY) {
        PrismLook top{m.Apply(colors.trim), m.Apply(Shading::Lighten(colors.trim, 0.2f)),
                      Shading::OUTLINE, look.outlineWidth * 0.6f};
        DrawPrism(view, list, toWorld, local.roofBox, height, height + ROOF_BOX_HEIGHT, top);
    }
}

}  // namespace klonky
