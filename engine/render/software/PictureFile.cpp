/*
 * Decodes an image held in memory with SDL_image, converts it to one pixel format and copies it
 * into a Picture that owns its pixels.
 */
#include "engine/render/software/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace klonky {

std::optional<Picture> DecodePicture(std::string_view bytes) {
    // SDL takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return std::nullopt;
    // The 1 makes SDL_image close the source, even when decoding fails.
    SDL_Surface* decoded = IMG_Load_RW(source, 1);
    if (!decoded) return std::nullopt;
    // SDL's RGBA8888 is the same packed 0xRRGGBBAA word the renderers take.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return std::nullopt;
    Picture picture{rgba->w, rgba->h, {}};
    picture.Pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    const auto* row = static_cast<const unsigned char*>(rgba->pixels);
    // Surface rows may be padded, so the source advances by pitch while the destination stays
    // tightly packed.
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch)
        std::memcpy(&picture.Pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)], row,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace klonky
