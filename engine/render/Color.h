/*
 * Colour arithmetic on bytes, each operation returning a new value: products round down, while
 * fades and blends add 0.5 to round to nearest.
 */
#pragma once
// 8-bit RGBA colour, the unit of every drawing call.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace klonky {

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    // The casts keep the low eight bits, so the top byte of `rgb` is ignored.
    static constexpr Color Rgb(uint32_t rgb, uint8_t alpha = 255) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                static_cast<uint8_t>(rgb), alpha};
    }
    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Multiplies every channel (tints, fades).
    constexpr Color operator*(Color o) const {
        // 255 leaves a channel unchanged; 128 times 128 gives 64.
        return {static_cast<uint8_t>(r * o.r / 255), static_cast<uint8_t>(g * o.g / 255),
                static_cast<uint8_t>(b * o.b / 255), static_cast<uint8_t>(a * o.a / 255)};
    }
    constexpr Color Faded(float opacity) const {
        float o = std::clamp(opacity, 0.0f, 1.0f);
        return {r, g, b, static_cast<uint8_t>(static_cast<float>(a) * o + 0.5f)};
    }
    // `t` is not clamped and must lie within 0 to 1, or a channel can leave the byte range.
    static constexpr Color Lerp(Color x, Color y, float t) {
        auto mix = [t](uint8_t p, uint8_t q) {
            return static_cast<uint8_t>(static_cast<float>(p) +
                                        (static_cast<float>(q) - static_cast<float>(p)) * t + 0.5f);
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }
    // 0xRRGGBBAA: the pixel layout of Renderer::CreateTexture.
    constexpr uint32_t Packed() const {
        // Widened before shifting, since a promoted byte is a signed int.
        return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
    }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace klonky
