#pragma once
// Pictures read from encoded bytes (PNG, JPEG and the other formats SDL_image knows) into
// 0xRRGGBBAA pixels, the layout Renderer::CreateTexture takes.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace klonky {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;  // row-major, Width * Height of them
};

// None when the bytes are not a picture SDL_image can decode.
std::optional<Picture> DecodePicture(std::string_view bytes);

}  // namespace klonky
