/*
 * Looks up fixed colours in two compile-time tables and keeps no state between calls. A colour
 * type gives a palette whatever its number, while a name may give nothing, which the caller has to
 * handle.
 */
#include "game/art/CreaturePalette.h"

#include <array>
#include <utility>

namespace klonky {

CreaturePalette PaletteFor(int colourType) {
    // Each row fills Body, Dark, Light, Accent and Cheek by position, so swapping rows or entries
    // changes colours without a compile error.
    static constexpr CreaturePalette PALETTES[COLOUR_TYPE_COUNT] = {
        {Color::Rgb(0xf2584a), Color::Rgb(0xb8323a), Color::Rgb(0xffc1a8), Color::Rgb(0xffe08a),
         Color::Rgb(0xff8f8f)},
        {Color::Rgb(0x3f9bff), Color::Rgb(0x2561c9), Color::Rgb(0xbde6ff), Color::Rgb(0xfff1b8),
         Color::Rgb(0xff9fc2)},
        {Color::Rgb(0x55c95f), Color::Rgb(0x2c8f45), Color::Rgb(0xd2f7b5), Color::Rgb(0xffd36b),
         Color::Rgb(0xff9f8a)},
        {Color::Rgb(0xffcf2e), Color::Rgb(0xe08b00), Color::Rgb(0xfff4b3), Color::Rgb(0xff7b54),
         Color::Rgb(0xff8f6b)},
        {Color::Rgb(0xa566ff), Color::Rgb(0x6b3fd1), Color::Rgb(0xe6d6ff), Color::Rgb(0x8ff0d0),
         Color::Rgb(0xff9fd6)},
    };
    // A C++ remainder keeps the sign of the dividend, so the count is added before the second
    // remainder: -1 becomes 4, and 7 becomes 2.
    int i = ((colourType % COLOUR_TYPE_COUNT) + COLOUR_TYPE_COUNT) % COLOUR_TYPE_COUNT;
    return PALETTES[i];
}

std::optional<Color> SecondColourNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Color>, 14> SECONDS = {{
        {"Cream", Color::Rgb(0xfff1c9)},
        {"White", Color::Rgb(0xf4f6ff)},
        {"Navy", Color::Rgb(0x2b2d6e)},
        {"Charcoal", Color::Rgb(0x3a3a48)},
        {"Brown", Color::Rgb(0x7a4a2a)},
        {"Pink", Color::Rgb(0xff8fb8)},
        {"Teal", Color::Rgb(0x1fb3a6)},
        {"Mint", Color::Rgb(0x9ff2c8)},
        {"Orange", Color::Rgb(0xff9a2e)},
        {"Gold", Color::Rgb(0xffd23f)},
        {"Sky", Color::Rgb(0x8fd3ff)},
        {"Crimson", Color::Rgb(0xc21f3a)},
        {"Lilac", Color::Rgb(0xc9a6ff)},
        {"Lime", Color::Rgb(0xc6f04a)},
    }};
    // The match is exact and case-sensitive, so "cream" finds nothing.
    for (const auto& [n, c] : SECONDS)
        if (n == name) return c;
    return std::nullopt;
}

}  // namespace klonky
