#pragma once
// Draws the world under the UI: every active shape of the scene as the active camera sees
// it, in painter's order (by layer, then far to near, ties in the order the shapes joined
// the scene).
#include <vector>

#include "engine/render/Presentation.h"

namespace klonky {

class Scene;
class WorldShape;

class WorldPass : public DrawPass {
  public:
    // Registers with the presentation for as long as it lives.
    WorldPass(Presentation& presentation, Scene& scene);
    ~WorldPass() override;
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    int DrawOrder() const override { return 0; }
    void Draw(DrawList& list, glm::ivec2 outputSize) override;
    // How many shapes the last frame drew.
    size_t DrawnCount() const { return drawn; }

  private:
    Presentation& presentation;
    Scene& scene;
    struct Item {
        int layer;
        float depth;
        size_t order;
        WorldShape* shape;
    };
    std::vector<Item> items;
    size_t drawn = 0;
};

}  // namespace klonky
