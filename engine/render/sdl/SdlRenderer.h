#pragma once
// The SDL drawing backend: one DrawList a frame through SDL_RenderGeometry, for a window
// (accelerated, vsync) or for an offscreen software surface that needs no display at all.
// Both run the same drawing code, so a headless screenshot looks like the window.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace klonky {

class SdlRenderer : public Renderer {
  public:
    // Accelerated with vsync when the system offers it, else whatever SDL can do.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    // Software rendering into an RGBA surface of this size; works with no video subsystem.
    static std::unique_ptr<SdlRenderer> Offscreen(glm::ivec2 size);
    // Use ForWindow or Offscreen; the tag keeps construction to them.
    struct Private {};
    explicit SdlRenderer(Private) {}
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override;
    void UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    glm::ivec2 OutputSize() const override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // The last finished frame, 0xRRGGBBAA, row-major (opaque: alpha is always 255).
    std::vector<uint32_t> ReadPixels();
    // The driver promised vsync (the front-end still checks that it keeps the promise).
    bool PromisesVSync() const { return vsync; }

  private:
    void Submit(const DrawList& list);

    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen only; owned
    SDL_Window* window = nullptr;    // window only; not owned
    bool vsync = false;
    struct TextureEntry {
        SDL_Texture* texture;
        int width;
        int height;
    };
    std::unordered_map<TextureId, TextureEntry> textures;
    TextureId nextTexture = 1;
    // The window's back buffer is gone after present, so a window screenshot draws the last
    // list again; the Presentation keeps that list until its next frame.
    const DrawList* lastList = nullptr;
    Color lastClear;
    std::vector<uint32_t> rebased;  // one command's indices, relative to its first vertex
    bool geometryFailed = false;
};

}  // namespace klonky
