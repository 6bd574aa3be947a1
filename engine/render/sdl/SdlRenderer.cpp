/*
 * Draws DrawLists through an SDL renderer that targets either a window or an owned offscreen
 * surface; the two factories differ in setup, and Submit serves both. BeginFrame clears the
 * target, Draw submits the list and remembers its address, and EndFrame presents or flushes.
 * Texture ids map to SDL textures in a table that Submit consults for each textured command.
 * ReadPixels relies on the remembered list and clear colour to rebuild a window's frame, and
 * SaveScreenshot writes its result as PNG.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace klonky {

// Submit casts a pointer to Color into a pointer to SDL_Color, so a change to Color's size or to
// the place of its alpha must stop the build.
static_assert(sizeof(Color) == sizeof(SDL_Color) && offsetof(Color, a) == offsetof(SDL_Color, a),
              "vertex colours go to SDL as they are");

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    auto r = std::make_unique<SdlRenderer>(Private{});
    r->window = window;
    r->renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->renderer) {
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                     "), drawing in software");
        // Without flags SDL may pick any driver it has, software included.
        r->renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!r->renderer) return nullptr;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r->renderer, &info);
    // Read back from the renderer actually created, since the fallback above did not ask for
    // vsync.
    r->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("window: renderer ") + info.name +
              (r->vsync ? " with vsync" : " without vsync"));
    SDL_SetRenderDrawBlendMode(r->renderer, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(glm::ivec2 size) {
    auto r = std::make_unique<SdlRenderer>(Private{});
    // ARGB8888 is the format SDL's software blenders are quickest with.
    r->surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface) return nullptr;
    r->renderer = SDL_CreateSoftwareRenderer(r->surface);
    // An early return here still frees the surface, through the destructor of r.
    if (!r->renderer) return nullptr;
    SDL_SetRenderDrawBlendMode(r->renderer, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    // Order matters: textures belong to the renderer, which frees any still left when it is
    // destroyed, and the software renderer draws into the surface, so the surface goes last.
    for (auto& [id, entry] : textures) SDL_DestroyTexture(entry.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

TextureId SdlRenderer::CreateTexture(int width, int height, const uint32_t* rgbaPixels) {
    if (width <= 0 || height <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t) {
        Log::Warning(std::string("renderer: cannot create a texture: ") + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The pitch is in bytes, 4 per pixel: a 256 pixel wide texture has rows of 1024 bytes. With
    // null pixels the texture is created but nothing is uploaded until UpdateTexture.
    if (rgbaPixels) SDL_UpdateTexture(t, nullptr, rgbaPixels, width * 4);
    TextureId id = nextTexture++;
    textures[id] = {t, width, height};
    return id;
}

void SdlRenderer::UpdateTexture(TextureId texture, const uint32_t* rgbaPixels) {
    auto it = textures.find(texture);
    if (it == textures.end() || !rgbaPixels) return;
    SDL_UpdateTexture(it->second.texture, nullptr, rgbaPixels, it->second.width * 4);
}

// Unknown ids, 0 among them, are ignored, so destroying the same id twice is harmless.
void SdlRenderer::DestroyTexture(TextureId texture) {
    auto it = textures.find(texture);
    if (it == textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
}

void SdlRenderer::BeginFrame(Color clear) {
    lastClear = clear;
    // Until Draw runs again, ReadPixels on a window has no list to replay and yields just the
    // clear colour.
    lastList = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
}

void SdlRenderer::Submit(const DrawList& list) {
    const auto& vs = list.Vertices();
    const auto& is = list.Indices();
    if (vs.empty()) return;
    for (const DrawCommand& c : list.Commands()) {
        // The sum is widened to size_t because 32 bits could wrap: 4294967290 + 10 would become 4
        // and pass the check.
        if (c.indexCount == 0 || size_t{c.firstIndex} + c.indexCount > is.size()) continue;
        if (c.clipped) {
            // Rounds outwards so that partly covered edge pixels stay inside the clip: x = 10.4
            // with w = 5.2 ends at 15.6 and gives 10 to 16, a width of 6.
            int x0 = static_cast<int>(std::floor(c.clip.x)),
                y0 = static_cast<int>(std::floor(c.clip.y));
            int x1 = static_cast<int>(std::ceil(c.clip.x + c.clip.w)),
                y1 = static_cast<int>(std::ceil(c.clip.y + c.clip.h));
            SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer, &rect);
        } else {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        SDL_Texture* texture = nullptr;
        if (c.texture != 0) {
            auto it = textures.find(c.texture);
            if (it == textures.end()) continue;  // destroyed meanwhile: skip, don't draw white
            texture = it->second.texture;
        }
        // Each call gets only the vertices its own triangles use: SDL checks every vertex it is
        // given (and refuses a textured draw if any uv is outside 0..1), so handing it the
        // whole frame's array each time would cost the frame's size per command.
        const uint32_t* first = is.data() + c.firstIndex;
        // Indices 100, 102, 101 give base 100 and high 102; they are rebased to 0, 2, 1 and SDL
        // receives 3 vertices starting at number 100.
        const auto [low, high] = std::minmax_element(first, first + c.indexCount);
        const uint32_t base = *low;
        // Checked before any vertex pointer is formed; one index out of range drops the whole
        // command.
        if (*high >= vs.size()) continue;
        rebased.assign(first, first + c.indexCount);
        for (uint32_t& i : rebased) i -= base;
        const Vertex* v = vs.data() + base;
        // Position, colour and uv are read straight out of the interleaved Vertex array, each with
        // sizeof(Vertex) as its stride. Untextured commands pass no uv at all.
        if (SDL_RenderGeometryRaw(renderer, texture, &v->position.x, sizeof(Vertex),
                                  reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex),
                                  texture ? &v->uv.x : nullptr, sizeof(Vertex),
                                  static_cast<int>(*high - base + 1), rebased.data(),
                                  static_cast<int>(c.indexCount), sizeof(uint32_t)) != 0 &&
            !geometryFailed) {
            geometryFailed = true;  // once: a broken draw would otherwise flood the log every frame
            Log::Warning(std::string("renderer: a draw was refused: ") + SDL_GetError());
        }
    }
    // Keeps the last command's clip from carrying over into later drawing.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::Draw(const DrawList& list) {
    Submit(list);
    // Stored by address, not copied: the list must stay alive and unchanged for as long as
    // ReadPixels may replay it.
    lastList = &list;
}

// A window presents its back buffer. Offscreen there is nothing to present, but SDL batches draw
// calls, so the flush is what gets them into the surface.
void SdlRenderer::EndFrame() {
    if (window)
        SDL_RenderPresent(renderer);
    else
        SDL_RenderFlush(renderer);
}

glm::ivec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (surface) return {surface->w, surface->h};
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

std::vector<uint32_t> SdlRenderer::ReadPixels() {
    if (window) {
        // Draw the last frame again into the back buffer, read it, and leave it unpresented.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, lastClear.r, lastClear.g, lastClear.b, 255);
        SDL_RenderClear(renderer);
        // Goes through Submit again with the textures as they are now, so commands whose texture
        // has been destroyed since the frame are left out.
        if (lastList) Submit(*lastList);
    }
    glm::ivec2 size = OutputSize();
    std::vector<uint32_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    if (pixels.empty() || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888,
                                               pixels.data(), size.x * 4) != 0)
        return {};
    // Alpha is the lowest byte, so this makes each pixel opaque and leaves its colour alone:
    // 0x11223380 becomes 0x112233ff.
    for (uint32_t& p : pixels) p |= 0xffu;
    return pixels;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<uint32_t> pixels = ReadPixels();
    if (pixels.empty()) return false;
    glm::ivec2 size = OutputSize();
    // The surface borrows the vector's memory instead of copying it, so pixels must outlive shot;
    // SDL_FreeSurface leaves that memory to the vector.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32,
                                                           size.x * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!shot) return false;
    bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) Log::Warning("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace klonky
