#pragma once
// A texture of the software renderer: straight-alpha 0xRRGGBBAA texels, addressed with clamp
// to edge like the window's GPU textures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace klonky {

struct SoftwareTexture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Texels;

    uint32_t Texel(int x, int y) const {
        x = std::clamp(x, 0, Width - 1);
        y = std::clamp(y, 0, Height - 1);
        return Texels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }

    // Linear filtering at (x, y) in texel units, texel centres at whole numbers; weights in
    // 1/256ths, as a GPU's filter has a few bits of them.
    uint32_t Bilinear(float x, float y) const {
        // Past the edge every sample is the edge texel; NaN fails the first tests and lands
        // on the edge too.
        x = x > -1.0f ? x : -1.0f;
        y = y > -1.0f ? y : -1.0f;
        x = x < static_cast<float>(Width) ? x : static_cast<float>(Width);
        y = y < static_cast<float>(Height) ? y : static_cast<float>(Height);
        float fx = std::floor(x), fy = std::floor(y);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        auto wx = static_cast<uint32_t>((x - fx) * 256.0f + 0.5f), wy = static_cast<uint32_t>((y - fy) * 256.0f + 0.5f);
        uint32_t p00 = Texel(ix, iy), p10 = Texel(ix + 1, iy), p01 = Texel(ix, iy + 1), p11 = Texel(ix + 1, iy + 1);
        if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t top = ((p00 >> shift) & 0xff) * (256 - wx) + ((p10 >> shift) & 0xff) * wx;
            uint32_t bottom = ((p01 >> shift) & 0xff) * (256 - wx) + ((p11 >> shift) & 0xff) * wx;
            out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
        }
        return out;
    }
};

}  // namespace klonky
