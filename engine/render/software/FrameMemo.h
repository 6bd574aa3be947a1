#pragma once
// What a frame was drawn from: its DrawList (copied), clear colour and the textures' state.
// A frame drawn from the same again comes out pixel for pixel the same, so the renderer can
// keep the last picture instead of drawing it again: a screen where nothing moves costs a
// comparison, not a raster.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace klonky {

class FrameMemo {
  public:
    // Keeps a copy; the storage is reused, so after the first frames this allocates nothing.
    void Remember(const DrawList& list, Color clear, uint64_t textureGeneration);
    bool Matches(const DrawList& list, Color clear, uint64_t textureGeneration) const;

    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const uint32_t> Indices() const { return indices; }
    std::span<const DrawCommand> Commands() const { return commands; }

  private:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    Color clear;
    uint64_t textureGeneration = 0;
};

}  // namespace klonky
