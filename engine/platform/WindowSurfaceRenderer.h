#pragma once
// Our own rasterizer's frames shown through the window's surface, with no GL at all. Where
// the only GL is a software driver it is slower than our rasterizer, takes long to start and
// holds far more memory (its shader compiler alone), so there the window draws this way.
#include <memory>

#include "engine/render/software/SoftwareRenderer.h"

struct SDL_Window;

namespace klonky {

class WindowSurfaceRenderer : public Renderer {
  public:
    // Null, with SDL's error set, when the window has no surface.
    static std::unique_ptr<WindowSurfaceRenderer> ForWindow(SDL_Window* window);

    TextureId CreateTexture(int width, int height, const uint32_t* rgbaPixels) override {
        return software.CreateTexture(width, height, rgbaPixels);
    }
    void UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) override {
        software.UpdateTexture(texture, rgbaPixels);
    }
    void DestroyTexture(TextureId texture) override { software.DestroyTexture(texture); }
    // Follows the window's size in pixels before drawing.
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override { software.Draw(list); }
    // Copies the frame into the window's surface and shows it.
    void EndFrame() override;
    glm::ivec2 OutputSize() const override { return software.OutputSize(); }
    bool SaveScreenshot(const std::filesystem::path& file) override {
        return software.SaveScreenshot(file);
    }

  private:
    WindowSurfaceRenderer(SDL_Window* shownIn, glm::ivec2 size) : window(shownIn), software(size) {}
    glm::ivec2 WindowPixels() const;

    SDL_Window* window;
    SoftwareRenderer software;
};

// Whether this machine's GL would be a software driver: KLONKY_PRESENT=surface or =gpu
// decides; otherwise no GPU render node (/dev/dri/renderD*) means no hardware GL.
bool PreferWindowSurface();

}  // namespace klonky
