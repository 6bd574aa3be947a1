/*
 * Keeps a copy of the last frame's inputs and tells whether a new frame has the same ones.
 * Remember overwrites the whole copy, and Matches compares against it, going from single values
 * and sizes to commands, indices and finally vertices.
 */
#include "engine/render/software/FrameMemo.h"

#include <algorithm>
#include <cstring>

namespace klonky {
namespace {

// Vertices compare as bytes; that needs them to have no padding.
static_assert(sizeof(Vertex) == 5 * sizeof(float),
              "Vertex is position, colour and uv, nothing else");

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    auto sameRect = [](RectF p, RectF q) {
        return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
    };
    // The rectangle of an unclipped command has no effect, so a difference there is ignored.
    return a.texture == b.texture && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
           a.clipped == b.clipped && (!a.clipped || sameRect(a.clip, b.clip));
}

}  // namespace

void FrameMemo::Remember(const DrawList& list, Color c, uint64_t generation) {
    vertices.assign(list.Vertices().begin(), list.Vertices().end());
    indices.assign(list.Indices().begin(), list.Indices().end());
    commands.assign(list.Commands().begin(), list.Commands().end());
    clear = c;
    textureGeneration = generation;
}

bool FrameMemo::Matches(const DrawList& list, Color c, uint64_t generation) const {
    const auto& vs = list.Vertices();
    const auto& is = list.Indices();
    const auto& cs = list.Commands();
    // Cheapest differences first.
    if (c != clear || generation != textureGeneration || vs.size() != vertices.size() ||
        is.size() != indices.size() || cs.size() != commands.size())
        return false;
    // This form of std::equal takes its length from cs alone, so the size check above has to come
    // first.
    if (!std::equal(cs.begin(), cs.end(), commands.begin(), SameCommand)) return false;
    // An empty vector may hand out a null pointer, which memcmp must not be given.
    if (!is.empty() && std::memcmp(is.data(), indices.data(), is.size() * sizeof(uint32_t)) != 0)
        return false;
    return vs.empty() || std::memcmp(vs.data(), vertices.data(), vs.size() * sizeof(Vertex)) == 0;
}

}  // namespace klonky
