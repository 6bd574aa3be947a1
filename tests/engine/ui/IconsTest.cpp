#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ui/Icons.h"
#include "engine/ui/TextSystem.h"

namespace klonky {
namespace {

// Every icon is painted into its own cell: solid enough to read at a small size and unlike
// every other one.
TEST(Icons, EachIconIsPaintedInItsOwnCellAndNoTwoAreAlike) {
    const std::vector<uint32_t> sheet = PaintIconSheet();
    const int width = ICON_CELL * ICON_COLUMNS;
    ASSERT_EQ(sheet.size(), static_cast<size_t>(width * ICON_CELL * ICON_ROWS));
    std::set<std::vector<uint32_t>> seen;
    for (int icon = 0; icon < ICON_COUNT; ++icon) {
        RectF uv = TextSystem::IconUv(icon);
        int left = static_cast<int>(uv.x * static_cast<float>(width) + 0.5f);
        int top = static_cast<int>(uv.y * static_cast<float>(ICON_CELL * ICON_ROWS) + 0.5f);
        std::vector<uint32_t> cell;
        int opaque = 0;
        for (int y = 0; y < ICON_CELL; ++y)
            for (int x = 0; x < ICON_CELL; ++x) {
                uint32_t texel = sheet[static_cast<size_t>((top + y) * width + left + x)];
                cell.push_back(texel);
                opaque += (texel & 0xffu) > 128;  // alpha: the low byte
            }
        EXPECT_GT(opaque, ICON_CELL * ICON_CELL / 5) << "icon " << icon;
        EXPECT_TRUE(seen.insert(cell).second) << "icon " << icon << " repeats another";
    }
}

}  // namespace
}  // namespace klonky
