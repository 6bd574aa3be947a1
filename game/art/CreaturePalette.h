#pragma once
// Colours of the five monster colour types, indexed as the game orders them: 0 red, 1 blue,
// 2 green, 3 yellow, 4 purple. Out-of-range indices wrap, so any index gives a palette.
// A species adds a second colour of its own, named from a small set that reads well over
// every type's colour.
#include <optional>
#include <string_view>

#include "engine/render/Color.h"

namespace klonky {

struct CreaturePalette {
    Color Body;
    Color Dark;    // the far limbs
    Color Light;   // highlights
    Color Accent;  // horns, claws, spikes
    Color Cheek;
};

inline constexpr int COLOUR_TYPE_COUNT = 5;

CreaturePalette PaletteFor(int colourType);

// "Cream", "Navy", "Teal", ...; none for an unknown name.
std::optional<Color> SecondColourNamed(std::string_view name);

}  // namespace klonky
