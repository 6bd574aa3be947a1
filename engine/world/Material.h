#pragma once
// How a world object is coloured: a base colour, a tint multiplied over everything it draws,
// a glow mixed in by its alpha (status flashes, the rampage glow), named float parameters
// ("_Cutoff") and a texture offset for scrolling patterns. Shared between objects until one
// asks for its own copy.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace klonky {

struct Material {
    Color BaseColor{};
    Color Tint{};
    Color Glow{255, 255, 255, 0};
    glm::vec2 TextureOffset{0.0f};
    TextureId Texture = 0;

    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats.contains(name); }

    // A colour of this material's object, after tint and glow.
    Color Apply(Color c) const {
        Color tinted = c * Tint;
        Color mixed =
            Color::Lerp(tinted, Glow.WithAlpha(tinted.a), static_cast<float>(Glow.a) / 255.0f);
        return mixed;
    }
    Color Final() const { return Apply(BaseColor); }

    static std::shared_ptr<Material> Make(Color base) {
        auto m = std::make_shared<Material>();
        m->BaseColor = base;
        return m;
    }

  private:
    std::map<std::string, float> floats;
};

}  // namespace klonky
