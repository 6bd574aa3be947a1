#pragma once
// Glyphs for labels: measured and rasterised once per font, size and character, packed into
// atlas pages that go to the renderer as textures, plus the texture of the inline icons.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Font.h"

namespace klonky {

class Renderer;

struct Glyph {
    float advance = 0.0f;
    int page = -1;                            // atlas page; -1 for a glyph with no ink (a space)
    int x = 0, y = 0, width = 0, height = 0;  // in the page
    int left = 0, top = 0;                    // from the pen on the baseline
};

// What text layout needs of fonts; tests can give fixed metrics.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    virtual const Glyph& GetGlyph(FontStyle style, int pixelSize, char32_t codepoint) = 0;
    virtual FontMetrics Metrics(FontStyle style, int pixelSize) = 0;
    virtual int Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) = 0;
};

// A texel as the renderer takes it (0xRRGGBBAA, straight alpha).
constexpr uint32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return Color{r, g, b, a}.Packed();
}

class TextSystem : public GlyphSource {
  public:
    static constexpr int PAGE_SIZE = 1024;

    TextSystem();  // throws when no font is installed (see FontLibrary)
    ~TextSystem() override;
    TextSystem(const TextSystem&) = delete;
    TextSystem& operator=(const TextSystem&) = delete;

    const Glyph& GetGlyph(FontStyle style, int pixelSize, char32_t codepoint) override;
    FontMetrics Metrics(FontStyle style, int pixelSize) override;
    int Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) override;

    // Textures are made when a renderer is attached; without one (unit tests) they are 0.
    void AttachRenderer(Renderer* renderer);
    // Sends pages that gained glyphs since the last call.
    void Upload();
    TextureId PageTexture(int page) const;
    TextureId IconTexture() const { return iconTexture; }
    // The icon's place in the icon texture, as texture coordinates.
    static RectF IconUv(int icon);

    size_t GlyphCount() const { return glyphs.size(); }
    // Bumped whenever glyphs are rasterised: cheap evidence that nothing was shaped.
    uint64_t RasterCount() const { return rasterCount; }
    FontLibrary& Fonts() { return *fonts; }

  private:
    struct Page {
        std::vector<uint32_t> pixels;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
        TextureId texture = 0;
        bool dirty = false;
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    void ReleaseTextures();

    std::unique_ptr<FontLibrary> fonts;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::unordered_map<uint32_t, FontMetrics> metrics;
    std::vector<Page> pages;
    Renderer* renderer = nullptr;
    TextureId iconTexture = 0;
    uint64_t rasterCount = 0;
};

}  // namespace klonky
