#pragma once
// The system fonts the UI draws with, found through fontconfig and rasterised by FreeType.
// Only the backend file touches those libraries; everything else sees metrics and bitmaps.
#include <memory>
#include <string>
#include <vector>

namespace klonky {

enum class FontStyle { Regular = 0, Bold = 1 };

struct FontMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below the baseline (positive)
    int lineSkip = 0;  // baseline to baseline
};

// One glyph's coverage, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    std::vector<unsigned char> coverage;  // width*height, 0..255
};

class FontLibrary {
  public:
    // Finds DejaVu Sans and DejaVu Sans Bold; throws std::runtime_error with what to install
    // when no usable font is there.
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    FontMetrics Metrics(FontStyle style, int pixelSize);
    GlyphBitmap Render(FontStyle style, int pixelSize, char32_t codepoint);
    int Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint);
    const std::string& FilePath(FontStyle style) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace klonky
