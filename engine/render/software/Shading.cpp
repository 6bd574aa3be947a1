#include "engine/render/software/Shading.h"

namespace klonky::shading {

void ChooseSampling(Setup& s) {
    // uv comes as floats: a glyph's scale is off 1 by a few ulps, far below this.
    constexpr float SCALE_SLACK = 1e-4f;
    auto near = [](float v, float target, float slack) { return std::fabs(v - target) < slack; };
    const bool oneToOne = near(s.U.Dx, 1, SCALE_SLACK) && near(s.U.Dy, 0, SCALE_SLACK) &&
                          near(s.V.Dx, 0, SCALE_SLACK) && near(s.V.Dy, 1, SCALE_SLACK);
    if (oneToOne && std::fabs(s.U.C) < 1e6f && std::fabs(s.V.C) < 1e6f) {
        // The texel under each pixel centre, x + 0.5 + ox, is texel x + floor(0.5 + ox). Where
        // ox is not whole (text centred on a half pixel) this keeps glyphs crisp, as the SDL
        // software renderer draws them, where a linear filter would smear them over two
        // pixels. The nudge settles centres that fall on a texel edge the same way every time.
        constexpr float TIE = 1.0f / 1024.0f;
        const float ox = s.U.C - s.OriginX, oy = s.V.C - s.OriginY;
        s.Type = Setup::Kind::TexelCopy;
        s.OffsetX = static_cast<int>(std::floor(0.5f + ox + TIE));
        s.OffsetY = static_cast<int>(std::floor(0.5f + oy + TIE));
        return;
    }
    s.Type = Setup::Kind::Filtered;
    s.U.C -= 0.5f;
    s.V.C -= 0.5f;
}

}  // namespace klonky::shading
