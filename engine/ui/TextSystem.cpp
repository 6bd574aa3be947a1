/*
 * Rasterises glyphs on first use, packs them into atlas pages held in memory, and mirrors those
 * pages to renderer textures. GetGlyph looks in its cache, asks Place for room, writes the pixels
 * and marks the page dirty; Upload then sends dirty pages, so it has to run after layout and
 * before drawing for new glyphs to show. Because the pixels stay in memory, glyphs can be made
 * without a renderer, and AttachRenderer can rebuild the textures for a new one.
 */
#include "engine/ui/TextSystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/Icons.h"
#include "engine/ui/RichText.h"

namespace klonky {
namespace {

// Style sits from bit 56, size from bit 32 and the code point below, so sizes must stay under 2^24
// to keep keys distinct. Style value 0, size 16 and 'A' give 0x1000000041.
uint64_t GlyphKey(FontStyle style, int pixelSize, char32_t codepoint) {
    return (uint64_t{static_cast<uint32_t>(style)} << 56) |
           (uint64_t{static_cast<uint32_t>(pixelSize)} << 32) | uint64_t{codepoint};
}

constexpr int GLYPH_PADDING = 1;  // keeps bilinear sampling from bleeding between glyphs

}  // namespace

TextSystem::TextSystem() : fonts(std::make_unique<FontLibrary>()) {}

// Calls into the attached renderer, which must therefore still exist here or have been detached
// with AttachRenderer(nullptr).
TextSystem::~TextSystem() {
    ReleaseTextures();
}

void TextSystem::ReleaseTextures() {
    if (!renderer) return;
    for (Page& page : pages)
        if (page.texture) renderer->DestroyTexture(page.texture);
    if (iconTexture) renderer->DestroyTexture(iconTexture);
    // Zeroed ids keep a second call from destroying the same textures again; the page pixels are
    // kept.
    for (Page& page : pages) page.texture = 0;
    iconTexture = 0;
}

void TextSystem::AttachRenderer(Renderer* r) {
    if (r == renderer) return;
    // Runs while renderer is still the old one, which owns these textures.
    ReleaseTextures();
    renderer = r;
    if (!renderer) return;
    // Painting the sheet takes a good part of start-up; it never changes, so a process that
    // makes several UIs (bot battles, tests) paints it once.
    static const std::vector<uint32_t> icons = PaintIconSheet();
    iconTexture =
        renderer->CreateTexture(ICON_CELL * ICON_COLUMNS, ICON_CELL * ICON_ROWS, icons.data());
    for (Page& page : pages) {
        page.texture = renderer->CreateTexture(PAGE_SIZE, PAGE_SIZE, page.pixels.data());
        // The new texture was created from the current pixels, so nothing is left to send.
        page.dirty = false;
    }
}

void TextSystem::Upload() {
    if (!renderer) return;
    for (Page& page : pages) {
        if (!page.dirty) continue;
        renderer->UpdateTexture(page.texture, page.pixels.data());
        page.dirty = false;
    }
}

// Page numbers outside the atlas, ICON_PAGE among them, give 0.
TextureId TextSystem::PageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(pages.size())
               ? pages[static_cast<size_t>(page)].texture
               : 0;
}

// Cells are numbered row by row: with 8 columns, icon 10 would sit in column 2 of row 1.
RectF TextSystem::IconUv(int icon) {
    const int index = std::clamp(icon, 0, ICON_COUNT - 1);
    const float w = 1.0f / ICON_COLUMNS, h = 1.0f / ICON_ROWS;
    return {w * static_cast<float>(index % ICON_COLUMNS),
            h * static_cast<float>(index / ICON_COLUMNS), w, h};
}

// Fills pages in shelves from left to right, trying just the newest page. A 10 by 12 glyph takes a
// cell of 12 by 14, so the first lands at 1, 1 and the next at 13, 1. On failure the output
// arguments stay untouched.
bool TextSystem::Place(int width, int height, int& pageIndex, int& x, int& y) {
    int w = width + GLYPH_PADDING * 2, h = height + GLYPH_PADDING * 2;
    if (w > PAGE_SIZE || h > PAGE_SIZE) return false;
    // Changes the page as well as testing it: a full shelf is closed and the next begins below its
    // tallest cell.
    auto fits = [&](Page& p) {
        if (p.shelfX + w > PAGE_SIZE) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        return p.shelfY + h <= PAGE_SIZE;
    };
    if (pages.empty() || !fits(pages.back())) {
        Page page;
        // Transparent white rather than black, so blending at a glyph's edge changes its alpha and
        // doesn't darken it.
        page.pixels.assign(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE, PackRgba(255, 255, 255, 0));
        if (renderer)
            page.texture = renderer->CreateTexture(PAGE_SIZE, PAGE_SIZE, page.pixels.data());
        pages.push_back(std::move(page));
    }
    Page& p = pages.back();
    pageIndex = static_cast<int>(pages.size()) - 1;
    x = p.shelfX + GLYPH_PADDING;
    y = p.shelfY + GLYPH_PADDING;
    p.shelfX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
}

const Glyph& TextSystem::GetGlyph(FontStyle style, int pixelSize, char32_t codepoint) {
    uint64_t key = GlyphKey(style, pixelSize, codepoint);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    ++rasterCount;
    GlyphBitmap bitmap = fonts->Render(style, pixelSize, codepoint);
    Glyph glyph;
    glyph.advance = bitmap.advance;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    if (bitmap.width > 0 && Place(bitmap.width, bitmap.height, glyph.page, glyph.x, glyph.y)) {
        // Fetched after Place, which may append to pages and move its elements.
        Page& page = pages[static_cast<size_t>(glyph.page)];
        for (int row = 0; row < bitmap.height; ++row)
            for (int col = 0; col < bitmap.width; ++col) {
                unsigned char a = bitmap.coverage[static_cast<size_t>(row * bitmap.width + col)];
                page.pixels[static_cast<size_t>((glyph.y + row) * PAGE_SIZE + glyph.x + col)] =
                    PackRgba(255, 255, 255, a);
            }
        page.dirty = true;
    }
    // Glyphs that got no place are cached too, so they aren't rasterised again.
    return glyphs.emplace(key, glyph).first->second;
}

FontMetrics TextSystem::Metrics(FontStyle style, int pixelSize) {
    // Sizes must stay below 65536, or they would run into the style bits.
    uint32_t key = (static_cast<uint32_t>(style) << 16) | static_cast<uint32_t>(pixelSize);
    if (auto it = metrics.find(key); it != metrics.end()) return it->second;
    return metrics.emplace(key, fonts->Metrics(style, pixelSize)).first->second;
}

int TextSystem::Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) {
    return fonts->Kerning(style, pixelSize, previous, codepoint);
}

}  // namespace klonky
