/*
 * Draws each species' face in software and keeps the result as a texture, keyed by species id.
 * Portrait answers from the map when it can; otherwise DrawPixels poses the one shared model,
 * rasterises it into a pixel buffer and cuts that to a disc, and the renderer on show makes a
 * texture of it. DrawPixels itself needs no renderer. Textures are tied to the renderer that made
 * them, and a change of renderer empties the map.
 */
#include "game/collection/PortraitCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/render/Presentation.h"
#include "engine/render/software/Rasterizer.h"
#include "game/art/MonsterModel.h"
#include "game/battle/hud/MonsterPortrait.h"
#include "game/collection/CollectionLook.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterBreed.h"

namespace klonky {
namespace {

// Far below the city, where no battle camera looks.
constexpr glm::vec3 STUDIO{0, -5000, 0};

}  // namespace

const FieldList<PortraitCache>& PortraitCache::Fields() {
    static const FieldList<PortraitCache> fields{};
    return fields;
}

PortraitCache* PortraitCache::Instance() {
    return Singleton<PortraitCache>::Registered();
}

void PortraitCache::Awake() {
    Singleton<PortraitCache>::Register(this);
}

void PortraitCache::OnDestroy() {
    // Textures are destroyed only while their own renderer is still the one on show. Otherwise the
    // stored pointer may refer to a renderer that is gone, so it is only compared, and the ids are
    // simply dropped.
    if (renderer && Presentation::Instance() &&
        &Presentation::Instance()->GetRenderer() == renderer)
        for (auto& [id, texture] : textures) renderer->DestroyTexture(texture);
    textures.clear();
    Singleton<PortraitCache>::Unregister(this);
}

// Made on first use and then shared by all species; DrawPixels sets its Look before every drawing.
// Being a child of the cache's object, it belongs to the same part of the scene.
MonsterModel& PortraitCache::Sitter() {
    if (!sitter) {
        GameObject& studio = scene().CreateObject("PortraitStudio", &gameObject());
        studio.GetTransform().SetLocalPosition(STUDIO);
        sitter = &studio.AddComponent<MonsterModel>();
        // Drawn only into the textures, never by the world.
        studio.SetActive(false);
    }
    return *sitter;
}

std::vector<uint32_t> PortraitCache::DrawPixels(const Monster& species) {
    const Color backing = TypeColour(species.Type());
    // The whole square starts in the type's colour, so that colour shows wherever no triangle
    // lands.
    std::vector<uint32_t> pixels(SIZE * SIZE, backing.Packed());
    MonsterModel& model = Sitter();
    model.Look = species.Species().Look;
    // The draw list is a member used again for each face, so the previous species' triangles must
    // be cleared first.
    scratch.Clear();
    model.DrawWorld(PortraitCamera(model, {SIZE, SIZE}), scratch);
    Rasterizer raster;
    raster.SetTarget(pixels.data(), SIZE, SIZE);
    raster.SetTexture(nullptr);
    const auto& vertices = scratch.Vertices();
    const auto& indices = scratch.Indices();
    for (const DrawCommand& command : scratch.Commands()) {
        // The models are flat shaded; a textured part would need the renderer's textures.
        if (command.texture != 0) continue;
        // A command that reaches past the index list is cut to its end. The loop then takes whole
        // triples only: seven indices give two triangles and the last is ignored.
        size_t end =
            std::min<size_t>(indices.size(), size_t{command.firstIndex} + command.indexCount);
        for (size_t i = command.firstIndex; i + 3 <= end; i += 3) {
            // A triangle with an index beyond the vertex list is skipped, as reading it would run
            // outside the array.
            if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
                indices[i + 2] >= vertices.size())
                continue;
            raster.Triangle(vertices[indices[i]], vertices[indices[i + 1]],
                            vertices[indices[i + 2]]);
        }
    }
    // A soft-edged disc: clear outside, a white rim just inside the edge.
    const float centre = SIZE * 0.5f, radius = SIZE * 0.5f - 1.0f, rim = 5.0f;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            uint32_t& p = pixels[static_cast<size_t>(y) * SIZE + static_cast<size_t>(x)];
            // Distance is taken from the pixel's middle, hence the 0.5. With SIZE 160 the centre
            // is 80 and the radius 79, so the white rim covers distances from 74 up to 79.
            float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (d >= radius - rim && d < radius) p = Color::Rgb(0xffffff).Packed();
            // Coverage falls from 1 to 0 over one pixel across the edge: full at 78.5, half at 79,
            // nothing from 79.5 on. The low byte of a packed pixel is its alpha, so the colour
            // above it is kept.
            float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            p = (p & 0xffffff00u) | static_cast<uint32_t>(cover * 255.0f);
        }
    }
    return pixels;
}

TextureId PortraitCache::Portrait(const Monster& species) {
    Presentation* presentation = Presentation::Instance();
    if (!presentation) return 0;
    Renderer& current = presentation->GetRenderer();
    // Textures belong to one renderer; a new one starts the cache again.
    if (renderer != &current) {
        // The old ids mean nothing to the new renderer, so they are forgotten without being
        // destroyed through it. This must come before the lookup, or a stale id could be returned.
        textures.clear();
        renderer = &current;
    }
    auto found = textures.find(species.Id());
    if (found != textures.end()) return found->second;
    std::vector<uint32_t> pixels = DrawPixels(species);
    TextureId texture = current.CreateTexture(SIZE, SIZE, pixels.data());
    textures.emplace(species.Id(), texture);
    return texture;
}

}  // namespace klonky
