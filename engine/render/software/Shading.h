#pragma once
// How a span's pixels get their colour: one colour, colour interpolated across the shape, or a
// texture times the colour (texel for texel where it maps 1:1, filtered where it is scaled).
// Triangles and rectangles share these, so both paths colour a pixel alike. Every attribute is
// sampled at pixel centres.
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/software/PixelOps.h"
#include "engine/render/software/SoftwareTexture.h"

namespace klonky::shading {

// An attribute over the screen: C at the setup's origin, changing by Dx and Dy per pixel.
// Left uninitialised by default: a setup is made for every shape, and zeroing planes it
// never reads is a measurable part of a small shape's cost.
struct Plane {
    float C, Dx, Dy;
};

// 0..255, rounded; NaN fails the first test and comes out 0.
inline uint32_t ToByte(float v) {
    v = v > 0.0f ? v : 0.0f;
    v = v < 255.0f ? v : 255.0f;
    return static_cast<uint32_t>(v + 0.5f);
}

struct Setup {
    enum class Kind { Solid, Ramp, Gouraud, TexelCopy, Filtered };  // Ramp: only alpha varies
    Kind Type = Kind::Solid;
    uint32_t Color = 0;         // the colour, or the texture's tint, when it does not vary
    bool VaryingColor = false;  // else Channels are unused
    bool FlatRows = false;      // colour varies only from row to row
    float OriginX = 0, OriginY = 0;
    Plane Channels[4];             // r, g, b, a in 0..255
    Plane U, V;                    // in texels (Filtered: texel centres at whole numbers)
    int OffsetX = 0, OffsetY = 0;  // TexelCopy: texel = pixel + offset
    const SoftwareTexture* Texture = nullptr;
};

// An attribute at pixel centre (x + 0.5, y + 0.5), set up once per shape so a span starts
// with two multiplies: the shaders below keep these by value, in registers, where fields read
// through the setup would be fetched again after every pixel written.
struct Gradient {
    float Base, Dx, Dy;
    Gradient() = default;
    Gradient(const Plane& p, const Setup& s)
        : Base(p.C + p.Dx * (0.5f - s.OriginX) + p.Dy * (0.5f - s.OriginY)), Dx(p.Dx), Dy(p.Dy) {}
    float At(int x, int y) const {
        return Base + Dx * static_cast<float>(x) + Dy * static_cast<float>(y);
    }
};

// Colour along a span, one pixel at a time.
class ColorWalk {
  public:
    explicit ColorWalk(const Setup& s) {
        for (int k = 0; k < 4; ++k) channel[k] = Gradient(s.Channels[k], s);
    }
#if defined(__SSE2__)
    // The four channels side by side, alpha first so they pack straight into 0xRRGGBBAA.
    void Start(int x, int y) {
        value = _mm_setr_ps(channel[3].At(x, y), channel[2].At(x, y), channel[1].At(x, y),
                            channel[0].At(x, y));
        step = _mm_setr_ps(channel[3].Dx, channel[2].Dx, channel[1].Dx, channel[0].Dx);
    }
    uint32_t Current() const {
        // max first: it turns NaN into 0, as ToByte does.
        const __m128 clamped = _mm_min_ps(_mm_max_ps(value, _mm_setzero_ps()), _mm_set1_ps(255.0f));
        const __m128i bytes = _mm_cvttps_epi32(_mm_add_ps(clamped, _mm_set1_ps(0.5f)));
        const __m128i words = _mm_packs_epi32(bytes, bytes);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
    void Next() {
        value = _mm_add_ps(value, step);
    }
#else
    void Start(int x, int y) {
        for (int k = 0; k < 4; ++k) value[k] = channel[k].At(x, y);
    }
    uint32_t Current() const {
        return pixel::Pack(ToByte(value[0]), ToByte(value[1]), ToByte(value[2]), ToByte(value[3]));
    }
    void Next() {
        for (int k = 0; k < 4; ++k) value[k] += channel[k].Dx;
    }
#endif

  private:
    Gradient channel[4];
#if defined(__SSE2__)
    __m128 value, step;
#else
    float value[4];
#endif
};

struct SolidShader {
    uint32_t Color;
    void operator()(uint32_t* row, int, int x0, int x1) const {
        pixel::FillSpan(row + x0, x1 - x0, Color);
    }
};

class GouraudShader {
  public:
    explicit GouraudShader(const Setup& s) : walk(s), flatRows(s.FlatRows) {}
    void operator()(uint32_t* row, int y, int x0, int x1) const {
        ColorWalk color = walk;
        color.Start(x0, y);
        if (flatRows) {
            pixel::FillSpan(row + x0, x1 - x0, color.Current());
            return;
        }
        // Blend is exact at alpha 0 and 255 too, and without the tests a fringe's ramp of
        // alphas costs no mispredicted branches.
        for (int x = x0; x < x1; ++x, color.Next()) {
            const uint32_t c = color.Current();
            row[x] = pixel::Blend(row[x], c, c & pixel::ALPHA);
        }
    }

  private:
    ColorWalk walk;
    bool flatRows;
};

// One colour, its alpha varying: a fringe's fade.
class RampShader {
  public:
    explicit RampShader(const Setup& s)
        : alpha(s.Channels[3], s), rgb(s.Color & ~pixel::ALPHA), flatRows(s.FlatRows) {}
    void operator()(uint32_t* row, int y, int x0, int x1) const {
        float a = alpha.At(x0, y);
        if (flatRows) {
            pixel::FillSpan(row + x0, x1 - x0, rgb | ToByte(a));
            return;
        }
        for (int x = x0; x < x1; ++x, a += alpha.Dx) row[x] = pixel::Blend(row[x], rgb, ToByte(a));
    }

  private:
    Gradient alpha;
    uint32_t rgb;
    bool flatRows;
};

struct TexelCopyShader {
    const Setup& S;
    void operator()(uint32_t* row, int y, int x0, int x1) const {
        const SoftwareTexture& t = *S.Texture;
        const int ty = y + S.OffsetY, tx0 = x0 + S.OffsetX, tx1 = x1 + S.OffsetX;
        if (S.VaryingColor || ty < 0 || ty >= t.Height || tx0 < 0 || tx1 > t.Width) {
            ColorWalk color(S);
            color.Start(x0, y);
            for (int x = x0; x < x1; ++x, color.Next()) {
                const uint32_t tint = S.VaryingColor ? color.Current() : S.Color;
                pixel::BlendPixel(row[x], pixel::Modulate(t.Texel(x + S.OffsetX, ty), tint));
            }
            return;
        }
        // The common case, a glyph: one tint, the span inside the texture.
        const uint32_t* src = t.Row(ty) + tx0;
        uint32_t* dst = row + x0;
        const uint32_t tint = S.Color, tintAlpha = tint & pixel::ALPHA,
                       tintRgb = tint & ~pixel::ALPHA;
        for (int i = 0, n = x1 - x0; i < n; ++i) {
            const uint32_t texel = src[i], coverage = texel & pixel::ALPHA;
            if (coverage == 0) continue;
            const uint32_t c = (texel | pixel::ALPHA) != 0xffffffffu ? pixel::Modulate(texel, tint)
                               : tintAlpha == 255                    ? tintRgb | coverage
                                                  : tintRgb | pixel::Div255(coverage * tintAlpha);
            pixel::BlendPixel(dst[i], c);
        }
    }
};

struct FilteredShader {
    const Setup& S;
    void operator()(uint32_t* row, int y, int x0, int x1) const {
        const SoftwareTexture& t = *S.Texture;
        const float dx = static_cast<float>(x0) + 0.5f - S.OriginX,
                    dy = static_cast<float>(y) + 0.5f - S.OriginY;
        float u = S.U.C + S.U.Dx * dx + S.U.Dy * dy, v = S.V.C + S.V.Dx * dx + S.V.Dy * dy;
        const auto n = static_cast<float>(x1 - x0);
        const float uEnd = u + S.U.Dx * n, vEnd = v + S.V.Dx * n;
        // (Textures past 16k texels would overflow the fixed-point coordinates.)
        auto near = [](float a, int size) {
            return size < 16384 && a > -2.0f && a < static_cast<float>(size) + 2.0f;
        };
        if (!S.VaryingColor && near(u, t.Width) && near(uEnd, t.Width) && near(v, t.Height) &&
            near(vEnd, t.Height)) {
            // In or about the texture all along: step in 16.16 fixed point.
            constexpr float FIXED = 65536.0f;
            auto fu = static_cast<int32_t>(u * FIXED), fv = static_cast<int32_t>(v * FIXED);
            const auto du = static_cast<int32_t>(S.U.Dx * FIXED),
                       dv = static_cast<int32_t>(S.V.Dx * FIXED);
            for (int x = x0; x < x1; ++x, fu += du, fv += dv)
                pixel::BlendPixel(row[x], pixel::Modulate(t.Bilinear(fu, fv), S.Color));
            return;
        }
        ColorWalk color(S);
        color.Start(x0, y);
        for (int x = x0; x < x1; ++x, u += S.U.Dx, v += S.V.Dx, color.Next()) {
            const uint32_t tint = S.VaryingColor ? color.Current() : S.Color;
            pixel::BlendPixel(row[x], pixel::Modulate(t.Bilinear(u, v), tint));
        }
    }
};

// Calls fn with the shader the setup asks for (each a distinct type, so the span loop around
// it is compiled once per kind).
template <class Fn>
void WithShader(const Setup& s, Fn&& fn) {
    switch (s.Type) {
        case Setup::Kind::Solid:
            fn(SolidShader{s.Color});
            break;
        case Setup::Kind::Ramp:
            fn(RampShader(s));
            break;
        case Setup::Kind::Gouraud:
            fn(GouraudShader(s));
            break;
        case Setup::Kind::TexelCopy:
            fn(TexelCopyShader{s});
            break;
        case Setup::Kind::Filtered:
            fn(FilteredShader{s});
            break;
    }
}

// Chooses between copying and filtering once U and V (in texels, texel centres at .5) are
// set: a texture drawn at its own size (glyphs, icons at 1:1) is copied texel for texel;
// scaled, it is filtered.
void ChooseSampling(Setup& s);

}  // namespace klonky::shading
