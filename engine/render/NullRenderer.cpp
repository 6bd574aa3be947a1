/*
 * Hands out texture ids and tallies commands, triangles and vertices without drawing a pixel.
 * BeginFrame zeroes the tallies, and each Draw adds to them until the next BeginFrame.
 */
#include "engine/render/NullRenderer.h"

namespace klonky {

TextureId NullRenderer::CreateTexture(int width, int height, const uint32_t* /*rgbaPixels*/) {
    if (width <= 0 || height <= 0) return 0;
    // Ids count up from 1, because 0 means no texture.
    TextureId id = nextTexture++;
    textures[id] = {width, height};
    return id;
}

void NullRenderer::UpdateTexture(TextureId /*texture*/, const uint32_t* /*rgbaPixels*/) {}

void NullRenderer::DestroyTexture(TextureId texture) {
    textures.erase(texture);
}

void NullRenderer::BeginFrame(Color clear) {
    lastClear = clear;
    counts.commands = counts.triangles = counts.vertices = 0;
}

void NullRenderer::Draw(const DrawList& list) {
    counts.commands += list.Commands().size();
    counts.triangles += list.Indices().size() / 3;
    counts.vertices += list.Vertices().size();
}

}  // namespace klonky
