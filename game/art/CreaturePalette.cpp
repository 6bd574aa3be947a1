#include "game/art/CreaturePalette.h"

namespace klonky {

CreaturePalette PaletteFor(int colourType) {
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
    int i = ((colourType % COLOUR_TYPE_COUNT) + COLOUR_TYPE_COUNT) % COLOUR_TYPE_COUNT;
    return PALETTES[i];
}

}  // namespace klonky
