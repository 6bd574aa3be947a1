#pragma once
// What a still shape drew, replayed while nothing it is drawn from has changed:
// the view, the shape's world matrix (its parents' included), the colours of its material and
// the shape's own parameters (`Params`, compared with ==). Only a shape whose drawing follows
// from those alone may keep it: one that animates with time must draw afresh.
#include <optional>
#include <utility>

#include "engine/render/DrawList.h"
#include "engine/world/Material.h"
#include "engine/world/WorldView.h"

namespace klonky {

template <typename Params>
class KeptDrawing {
  public:
    KeptDrawing() = default;
    // A copied shape draws afresh: its triangles are its own.
    KeptDrawing(const KeptDrawing&) {}
    KeptDrawing& operator=(const KeptDrawing&) {
        kept.reset();
        captured = false;
        return *this;
    }

    // Draws through `draw(DrawList&)`, or replays the last drawing when nothing changed.
    template <typename DrawFn>
    void Draw(const WorldView& view, const glm::mat4& toWorld, const Material& material,
              Params params, DrawList& list, DrawFn&& draw) {
        Key key{view.Made(),      toWorld,          material.BaseColor,
                material.Tint,    material.Glow,    material.TextureOffset,
                material.Texture, std::move(params)};
        if (kept && *kept == key) {
            // Keeping costs a copy: it pays only once the shape holds still a second frame.
            if (!captured) {
                triangles.Clear();
                draw(triangles);
                captured = true;
            }
            list.Append(triangles);
            return;
        }
        kept = std::move(key);
        captured = false;
        draw(list);
    }

  private:
    struct Key {
        WorldView::Projection view;
        glm::mat4 toWorld;
        Color base, tint, glow;
        glm::vec2 textureOffset;
        TextureId texture;
        Params params;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> kept;  // what the shape was last drawn from
    bool captured = false;    // whether `triangles` holds that drawing
    DrawList triangles;
};

}  // namespace klonky
