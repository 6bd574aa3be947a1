#pragma once
// A house advert's picture, decoded: RGBA8 pixels, row-major, each 0xRRGGBBAA, the layout
// Renderer::CreateTexture takes, so any view can make a texture of it.
#include <cstdint>
#include <vector>

namespace klonky {

struct HouseAdPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

}  // namespace klonky
