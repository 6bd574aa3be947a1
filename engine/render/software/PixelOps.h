#pragma once
// Source-over blending of straight-alpha colour, and the span loops every fill ends in.
// Pixels are 0xRRGGBBAA words. The four bytes go through the same math, the source's alpha
// byte standing in as 255, so the destination alpha comes out as a + dstA * (1 - a) while
// the colour comes out as src * a + dst * (1 - a).
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace klonky::pixel {

constexpr uint32_t ALPHA = 0xffu;
constexpr uint32_t LANES = 0x00ff00ffu;

constexpr uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r << 24) | (g << 16) | (b << 8) | a;
}

// x / 255, rounded, for x up to 255 * 255.
constexpr uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same on the two 16-bit lanes of a word at once.
constexpr uint32_t Div255Lanes(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & LANES)) >> 8) & LANES;
}

constexpr uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t s = src | ALPHA, ia = 255 - a;
    uint32_t rb = Div255Lanes(((s >> 8) & LANES) * a + ((dst >> 8) & LANES) * ia);
    uint32_t ga = Div255Lanes((s & LANES) * a + (dst & LANES) * ia);
    return (rb << 8) | ga;
}

inline void BlendPixel(uint32_t& dst, uint32_t src) {
    uint32_t a = src & ALPHA;
    if (a == 255)
        dst = src;
    else if (a != 0)
        dst = Blend(dst, src, a);
}

// Texture times vertex colour, channel by channel (the tint of glyphs and images).
constexpr uint32_t Modulate(uint32_t texel, uint32_t color) {
    if (color == 0xffffffffu) return texel;
    // Glyph atlases are white with coverage in alpha: only the alpha needs a multiply.
    if ((texel | ALPHA) == 0xffffffffu)
        return (color & ~ALPHA) | Div255((texel & ALPHA) * (color & ALPHA));
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= Div255(((texel >> shift) & 0xff) * ((color >> shift) & 0xff)) << shift;
    return out;
}

// n pixels of one colour: plain writes when opaque, nothing when clear.
inline void FillSpan(uint32_t* dst, int n, uint32_t src) {
    uint32_t a = src & ALPHA;
    if (a == 0 || n <= 0) return;
    if (a == 255) {
        int i = 0;
#if defined(__SSE2__)
        // Written out: inlined into some span loops the compiler's fill came out one pixel a
        // store.
        const __m128i four = _mm_set1_epi32(static_cast<int>(src));
        for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
#endif
        for (; i < n; ++i) dst[i] = src;
        return;
    }
    const uint32_t s = src | ALPHA;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time on 16-bit lanes; the same rounding as Blend, so results agree.
    const __m128i zero = _mm_setzero_si128();
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i sa =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(s)), zero),
                                      _mm_set1_epi16(static_cast<short>(a))),
                      _mm_set1_epi16(128));
    for (; i + 4 <= n; i += 4) {
        __m128i* p = reinterpret_cast<__m128i*>(dst + i);
        __m128i d = _mm_loadu_si128(p);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia), sa);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia), sa);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = Blend(dst[i], s, a);
}

}  // namespace klonky::pixel
