#pragma once
// The renderer for unit tests and fast headless runs: draws nothing, counts what it was given.
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace klonky {

class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(glm::ivec2 outputSize = {540, 960}) : size(outputSize) {}

    struct Counts {
        uint64_t frames = 0;
        size_t commands = 0;   // of the last frame
        size_t triangles = 0;  // of the last frame
        size_t vertices = 0;   // of the last frame
    };

    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override { ++counts.frames; }
    glm::ivec2 OutputSize() const override { return size; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }

    void SetOutputSize(glm::ivec2 s) { size = s; }
    const Counts& GetCounts() const { return counts; }
    size_t LiveTextures() const { return textures.size(); }
    bool HasTexture(TextureId id) const { return textures.contains(id); }
    Color LastClear() const { return lastClear; }

  private:
    glm::ivec2 size;
    Counts counts;
    Color lastClear;
    std::unordered_map<TextureId, glm::ivec2> textures;
    TextureId nextTexture = 1;
};

}  // namespace klonky
