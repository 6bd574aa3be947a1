// The one UI file that talks to fontconfig and SDL_ttf.
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

namespace klonky {
namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

struct ConfigFreer {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternFreer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

// The file fontconfig picks for "DejaVu Sans" in the given weight; empty when none.
std::string FindFont(FcConfig* config, bool bold) {
    std::unique_ptr<FcPattern, PatternFreer> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions have to run before the match: the first applies the configured rules, the
    // second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternFreer> match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return {};
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    // FcFontMatch returns the closest font it has, not necessarily the one asked for, so the
    // family is checked; another family gets a warning but is still used.
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family &&
        std::string(reinterpret_cast<char*>(family)).find("DejaVu") == std::string::npos)
        Log::Warning(std::string("DejaVu Sans is not installed; drawing text with ") +
                     reinterpret_cast<char*>(family));
    // The string belongs to match, so it is copied into the result before match is destroyed.
    return reinterpret_cast<char*>(file);
}

}  // namespace

// Owns the open fonts, keyed by style and clamped pixel size. files is indexed by FontStyle, so
// Regular must stay 0 and Bold 1.
struct FontLibrary::Impl {
    std::string files[2];
    std::map<std::pair<int, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts;
    bool ownsTtf = false;

    // Opens a font on first use and returns the cached one afterwards. The map keeps ownership, so
    // callers must not close the pointer. Sizes are clamped first, so 0 and 1 share one entry.
    TTF_Font* Get(FontStyle style, int pixelSize) {
        pixelSize = std::clamp(pixelSize, 1, 512);
        auto key = std::make_pair(static_cast<int>(style), pixelSize);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second.get();
        TTF_Font* font = TTF_OpenFont(files[static_cast<int>(style)].c_str(), pixelSize);
        if (!font)
            throw std::runtime_error("cannot open the font " + files[static_cast<int>(style)] +
                                     ": " + TTF_GetError());
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(font, 1);
        fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
        return font;
    }
};

FontLibrary::FontLibrary() : impl(std::make_unique<Impl>()) {
    std::unique_ptr<FcConfig, ConfigFreer> config(FcInitLoadConfigAndFonts());
    if (!config) throw std::runtime_error("fontconfig could not load its configuration");
    impl->files[0] = FindFont(config.get(), false);
    impl->files[1] = FindFont(config.get(), true);
    if (impl->files[0].empty() && impl->files[1].empty())
        throw std::runtime_error(
            "no font found for the UI: install the package fonts-dejavu-core (DejaVu Sans)");
    // One style may be missing; it borrows the other's file, so after this both paths are filled.
    if (impl->files[0].empty()) impl->files[0] = impl->files[1];
    if (impl->files[1].empty()) impl->files[1] = impl->files[0];
    // SDL_ttf is started only if it is not running yet, and ownsTtf remembers that, so the
    // destructor does not stop a library started elsewhere.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("SDL_ttf did not start: ") + TTF_GetError());
        impl->ownsTtf = true;
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running. Left to the destruction of impl, they
    // would be closed after TTF_Quit.
    impl->fonts.clear();
    if (impl->ownsTtf) TTF_Quit();
}

const std::string& FontLibrary::FilePath(FontStyle style) const {
    return impl->files[static_cast<int>(style)];
}

FontMetrics FontLibrary::Metrics(FontStyle style, int pixelSize) {
    TTF_Font* font = impl->Get(style, pixelSize);
    // SDL_ttf reports the descent as a negative number, while FontMetrics wants it positive: -5
    // becomes 5.
    return {TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

int FontLibrary::Kerning(FontStyle style, int pixelSize, char32_t previous, char32_t codepoint) {
    return TTF_GetFontKerningSizeGlyphs32(impl->Get(style, pixelSize), previous, codepoint);
}

// Cuts one glyph down to its inked box. If the metrics fail, everything stays zero; the later
// early returns keep the advance, so the pen can still move when there is nothing to draw.
GlyphBitmap FontLibrary::Render(FontStyle style, int pixelSize, char32_t codepoint) {
    TTF_Font* font = impl->Get(style, pixelSize);
    GlyphBitmap glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    glyph.advance = static_cast<float>(advance);
    if (codepoint == U' ' || maxX <= minX || maxY <= minY) return glyph;
    std::unique_ptr<SDL_Surface, SurfaceFreer> rendered(
        TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255}));
    if (!rendered) return glyph;
    // alphaAt reads 32-bit pixels with alpha in the top byte, so the format is fixed here first.
    std::unique_ptr<SDL_Surface, SurfaceFreer> surface(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return glyph;
    // The surface spans the font's full height from its ascent, starting at the pen (or at
    // the glyph's left edge when it reaches left of the pen). Keep only the inked box.
    const int originX = std::min(0, minX);
    const int ascent = TTF_FontAscent(font);
    // The box starts inverted, so a surface with no ink fails the test after the loop and leaves
    // the bitmap empty.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    SDL_LockSurface(surface.get());
    auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<unsigned char>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        // With minX -2 the surface starts 2 pixels left of the pen, so ink in column 0 gives left
        // -2. For the top, ascent 20 with the first ink in row 6 gives 14.
        glyph.left = originX + x0;
        glyph.top = ascent - y0;
        glyph.coverage.resize(static_cast<size_t>(glyph.width * glyph.height));
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage[static_cast<size_t>(y * glyph.width + x)] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(surface.get());
    return glyph;
}

}  // namespace klonky
