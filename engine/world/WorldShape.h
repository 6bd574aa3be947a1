#pragma once
// The base of everything the world pass draws. A shape says where it sorts (a layer, then
// its view depth: far first, ties in the order they joined the scene) and draws itself in output
// pixels.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/world/Material.h"
#include "engine/world/WorldView.h"

namespace klonky {

class WorldShape : public Component {
  public:
    // Drawn before everything at a higher layer, whatever the depths.
    static constexpr int LAYER_SKY = -1000;
    static constexpr int LAYER_GROUND = -100;
    static constexpr int LAYER_ON_GROUND = -50;  // shadows, road marks
    static constexpr int LAYER_DEFAULT = 0;

    std::shared_ptr<Material> SharedMaterial = Material::Make({});

    // The material this object draws with (shared with its copies until InstantiateMaterial).
    Material& GetMaterial() { return *SharedMaterial; }
    const Material& GetMaterial() const { return *SharedMaterial; }
    // Gives this object its own copy, so recolouring it leaves the others alone.
    void InstantiateMaterial() { SharedMaterial = std::make_shared<Material>(*SharedMaterial); }

    virtual int SortLayer() const { return LAYER_DEFAULT; }
    virtual float SortDepth(const WorldView& view) const {
        return view.Depth(transform().Position());
    }
    virtual void DrawWorld(const WorldView& view, DrawList& list) = 0;

    // The world pass draws the scene's list of shapes.
    void JoinRegistries() override { scene().Registries().Add<WorldShape>(*this); }
    void LeaveRegistries() override { scene().Registries().Remove<WorldShape>(*this); }
};

template <typename Derived>
class Shape : public WorldShape {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace klonky
