#pragma once
// The five inline icons (coin, energy, gem, cooldown, star) painted in code into one strip
// texture, so rich text needs no asset files.
#include <cstdint>
#include <vector>

namespace klonky {

inline constexpr int ICON_CELL = 96;  // pixels per icon; the strip is 5 cells wide

// RGBA pixels (PackRgba) of the strip, ICON_CELL*5 wide and ICON_CELL high.
std::vector<uint32_t> PaintIconStrip();

}  // namespace klonky
