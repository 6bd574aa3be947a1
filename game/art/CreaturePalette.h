#pragma once
// Colours of the five monster colour types, indexed as the game orders them: 0 red, 1 blue,
// 2 green, 3 yellow, 4 purple. Out-of-range indices wrap, so any index gives a palette.
#include "engine/render/Color.h"

namespace klonky {

struct CreaturePalette {
    Color Body;
    Color Dark;    // patterns, the far limbs
    Color Light;   // belly, highlights
    Color Accent;  // horns, claws, spikes
    Color Cheek;
};

inline constexpr int COLOUR_TYPE_COUNT = 5;

CreaturePalette PaletteFor(int colourType);

}  // namespace klonky
