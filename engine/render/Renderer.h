#pragma once
// A drawing backend: textures and one DrawList a frame. Backends: SDL window (accelerated),
// our software rasterizer (headless, screenshots without a display), SDL's offscreen software
// surface (kept to compare against) and null (unit tests).
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>

#include "engine/render/DrawList.h"

namespace klonky {

class Renderer {
  public:
    virtual ~Renderer() = default;
    // RGBA8 pixels, row-major, width*height of them, each 0xRRGGBBAA (Color::Packed()) with
    // straight (not premultiplied) alpha: the backends blend source-over with it.
    virtual TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) = 0;
    virtual void UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Output size in pixels (the window's drawable size, HiDPI included).
    virtual glm::ivec2 OutputSize() const = 0;
    // Writes the last finished frame as PNG; false when this backend cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace klonky
