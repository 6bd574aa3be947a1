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

    const uint32_t* Row(int y) const {
        return Texels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width);
    }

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
        auto wx = static_cast<uint32_t>((x - fx) * 256.0f + 0.5f),
             wy = static_cast<uint32_t>((y - fy) * 256.0f + 0.5f);
        uint32_t p00 = Texel(ix, iy), p10 = Texel(ix + 1, iy), p01 = Texel(ix, iy + 1),
                 p11 = Texel(ix + 1, iy + 1);
        if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t top = ((p00 >> shift) & 0xff) * (256 - wx) + ((p10 >> shift) & 0xff) * wx;
            uint32_t bottom = ((p01 >> shift) & 0xff) * (256 - wx) + ((p11 >> shift) & 0xff) * wx;
            out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
        }
        return out;
    }

    // The same filter at 16.16 fixed-point texel coordinates, two channels at a time: the
    // span loops' fast path. Coordinates a texel or more outside clamp like the float one.
    uint32_t Bilinear(int32_t fx, int32_t fy) const {
        constexpr uint32_t LANES = 0x00ff00ffu;
        const int x = fx >> 16, y = fy >> 16;
        const auto wx = static_cast<uint32_t>(fx >> 8) & 0xff,
                   wy = static_cast<uint32_t>(fy >> 8) & 0xff;
        const int x0 = std::clamp(x, 0, Width - 1), x1 = std::clamp(x + 1, 0, Width - 1);
        const uint32_t* r0 = Row(std::clamp(y, 0, Height - 1));
        const uint32_t* r1 = Row(std::clamp(y + 1, 0, Height - 1));
        const uint32_t p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
        auto lerp = [](uint32_t a, uint32_t b, uint32_t w) {
            return ((a * (256 - w) + b * w) >> 8) & LANES;
        };
        const uint32_t rb = lerp(lerp((p00 >> 8) & LANES, (p10 >> 8) & LANES, wx),
                                 lerp((p01 >> 8) & LANES, (p11 >> 8) & LANES, wx), wy);
        const uint32_t ga =
            lerp(lerp(p00 & LANES, p10 & LANES, wx), lerp(p01 & LANES, p11 & LANES, wx), wy);
        return (rb << 8) | ga;
    }
};

}  // namespace klonky
