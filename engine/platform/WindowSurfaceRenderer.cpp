#include "engine/platform/WindowSurfaceRenderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace klonky {

std::unique_ptr<WindowSurfaceRenderer> WindowSurfaceRenderer::ForWindow(SDL_Window* window) {
    // Left to itself SDL may back the surface with a GL texture, loading the very driver this
    // path exists to avoid; the system's own shared-memory images are what we want.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return nullptr;
    std::unique_ptr<WindowSurfaceRenderer> r(
        new WindowSurfaceRenderer(window, {surface->w, surface->h}));
    Log::Info("window: drawing with our rasterizer through the window surface");
    return r;
}

glm::ivec2 WindowSurfaceRenderer::WindowPixels() const {
    // The surface has the window's size in pixels; asking for it makes it anew after a resize.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface ? glm::ivec2(surface->w, surface->h) : software.OutputSize();
}

void WindowSurfaceRenderer::BeginFrame(Color clear) {
    software.Resize(WindowPixels());
    software.BeginFrame(clear);
}

void WindowSurfaceRenderer::EndFrame() {
    software.EndFrame();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const std::vector<uint32_t>& pixels = software.Pixels();
    const glm::ivec2 size = software.OutputSize();
    if (!surface || surface->w != size.x || surface->h != size.y ||
        pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y))
        return;  // resized meanwhile: the next frame is drawn at the new size
    // Our pixels are 0xRRGGBBAA words, which is SDL's packed RGBA8888.
    if (SDL_ConvertPixels(size.x, size.y, SDL_PIXELFORMAT_RGBA8888, pixels.data(), size.x * 4,
                          surface->format->format, surface->pixels, surface->pitch) != 0)
        return;
    SDL_UpdateWindowSurface(window);
}

bool PreferWindowSurface() {
    if (const char* asked = std::getenv("KLONKY_PRESENT")) {
        if (std::strcmp(asked, "surface") == 0) return true;
        if (std::strcmp(asked, "gpu") == 0) return false;
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

}  // namespace klonky
