#pragma once
// The inline icons (see Icon) painted in code into one sheet texture, so rich text and
// picture widgets need no asset files.
#include <cstdint>
#include <vector>

#include "engine/ui/RichText.h"

namespace klonky {

inline constexpr int ICON_CELL = 96;  // pixels per icon
inline constexpr int ICON_COLUMNS = 8;
inline constexpr int ICON_ROWS = (ICON_COUNT + ICON_COLUMNS - 1) / ICON_COLUMNS;

// RGBA pixels (PackRgba) of the sheet, ICON_CELL*ICON_COLUMNS wide and ICON_CELL*ICON_ROWS
// high; icon N sits in row N / ICON_COLUMNS, column N % ICON_COLUMNS.
std::vector<uint32_t> PaintIconSheet();

}  // namespace klonky
