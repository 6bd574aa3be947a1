/*
 * Wraps the caller's pixels in a temporary SDL surface and has SDL_image encode that to disk,
 * logging SDL's reason when either step fails. Rows must be tightly packed, since the pitch is
 * given as width * 4.
 */
#include "engine/render/software/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"

namespace klonky {

bool SavePng(const std::filesystem::path& file, const uint32_t* pixels, int width, int height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    // The surface only borrows the pixels; SDL's RGBA8888 is the same packed 0xRRGGBBAA word.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::Warning(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("screenshot: cannot write " + file.string() + ": " + IMG_GetError());
    // Frees only the surface; the pixels remain the caller's.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace klonky
