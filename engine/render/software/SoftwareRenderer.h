#pragma once
// Draws DrawLists into RGBA8 pixels in memory with our own rasterizer: the headless backend
// for frames that need pixels (screenshots), with no display and no SDL in the drawing.
// It follows the window's GPU conventions (pixel centres, top-left rule, straight-alpha
// source-over, linear filtering) so a headless screenshot looks like the window. A frame
// drawn from exactly what the last one was is not drawn again.
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/software/FrameMemo.h"
#include "engine/render/software/Rasterizer.h"
#include "engine/render/software/SoftwareTexture.h"

namespace klonky {

class SoftwareRenderer : public Renderer {
  public:
    explicit SoftwareRenderer(glm::ivec2 size);

    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    glm::ivec2 OutputSize() const override { return size; }
    // A new output size (a resized window); textures stay, the last frame is dropped.
    void Resize(glm::ivec2 newSize);
    // False before the first finished frame.
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // The last finished frame, 0xRRGGBBAA, row-major, opaque; empty before the first.
    const std::vector<uint32_t>& Pixels() const { return finished; }

  private:
    void StartDrawing();  // clears the buffer being drawn
    void Rasterize(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                   std::span<const DrawCommand> commands);

    glm::ivec2 size;
    // Drawing goes into one buffer while the other keeps the last finished frame for
    // screenshots; EndFrame swaps them, so nothing is copied.
    std::vector<uint32_t> drawing;
    std::vector<uint32_t> finished;
    bool frameDone = false;
    Rasterizer raster;
    std::unordered_map<TextureId, SoftwareTexture> textures;
    TextureId nextTexture = 1;
    uint64_t textureGeneration = 0;  // bumped by every texture change

    // This frame so far.
    Color frameClear;
    int drawsThisFrame = 0;
    bool started = false;    // the drawing buffer is cleared for it
    bool reusing = false;    // it is the last finished frame again: nothing to draw
    FrameMemo memo;          // what the last single-list frame was drawn from
    bool memoShown = false;  // ... and the finished buffer shows exactly that
};

}  // namespace klonky
