/*
 * Paints one cartoon creature through a CartoonPen, in its own space with y up and the ground near
 * zero. DrawCreature has Layout turn the look and the facing into one Frame, and the part painters
 * hang everything from its centres and radii. Depth comes from call order alone: far limbs, crest,
 * body, markings, head, near limbs, then the face, each covering what came before. Movement comes
 * from the time and the pose passed in, and nothing is kept between calls. Turning is known by
 * amount only, so forward is towards positive x.
 */
#include "game/art/CreatureArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/world/Shading.h"

namespace klonky {
namespace {

using Look = MonsterLook;
constexpr float PI = std::numbers::pi_v<float>;
// The eye, mouth and tooth colours below go to the pen unchanged; GEM is the one that passes
// through pen.Paint first.
constexpr Color EYE_WHITE{255, 255, 255, 255};
constexpr Color IRIS = Color::Rgb(0x2a2340);
constexpr Color MOUTH = Color::Rgb(0x5a1f3a);
constexpr Color TONGUE = Color::Rgb(0xff6f8a);
constexpr Color TOOTH{255, 255, 250, 255};
constexpr Color SLIT_EYE = Color::Rgb(0xffe14a);
constexpr Color RAGE_IRIS = Color::Rgb(0xe8202a);
constexpr Color GEM = Color::Rgb(0x4ff0ff);

// The measurements every part is placed by, as centres (C) and radii (R). The head pair stays zero
// when hasHead is false, so test that before using it; the face pair is filled in either way, from
// the head or from the upper body.
struct Frame {
    glm::vec2 bodyC, bodyR;
    bool hasHead;
    glm::vec2 headC, headR;
    glm::vec2 faceC, faceR;
    float turn;  // 0 front .. 1 side
    bool back;
};

// Picks the base ellipse for the body, adjusts it for four legs, then stacks the head and the face
// on the result. A round body has its centre at 0.36 and a radius of 0.34, so it spans 0.02 to
// 0.70 in height. A round head on it gets its centre at 0.70 + 0.23 * 0.55 = 0.8265 and reaches
// down to about 0.60, which buries its lower edge in the body and leaves no gap at the neck.
Frame Layout(const Look& look, float side, float toward, bool fourLegged) {
    Frame f{};
    switch (look.Body) {
        case Look::BodyShape::Round:
            f.bodyC = {0, 0.36f}, f.bodyR = {0.36f, 0.34f};
            break;
        case Look::BodyShape::Pear:
            f.bodyC = {0, 0.32f}, f.bodyR = {0.41f, 0.31f};
            break;
        case Look::BodyShape::Tall:
            f.bodyC = {0, 0.40f}, f.bodyR = {0.27f, 0.38f};
            break;
        case Look::BodyShape::Wide:
            f.bodyC = {0, 0.30f}, f.bodyR = {0.48f, 0.28f};
            break;
        case Look::BodyShape::Blob:
            f.bodyC = {0, 0.32f}, f.bodyR = {0.42f, 0.31f};
            break;
    }
    // Lifts and flattens the body to make room for legs. The round body moves to a centre of 0.44
    // with a vertical radius of about 0.279, so its underside rises from 0.02 to about 0.16. This
    // has to come before top is taken, or the head would sit at the old height.
    if (fourLegged) {
        f.bodyC.y += 0.08f;
        f.bodyR.x *= 1.1f;
        f.bodyR.y *= 0.82f;
    }
    // The sign of side is dropped here, so left and right give the same Frame.
    f.turn = std::abs(side);
    // Slightly turned away still counts as front; past -0.35 the face, gem and belly are left out
    // and the tail moves in front of the body.
    f.back = toward < -0.35f;
    f.hasHead = look.Head != Look::HeadShape::OnBody;
    float top = f.bodyC.y + f.bodyR.y;
    switch (look.Head) {
        case Look::HeadShape::OnBody:
            break;
        case Look::HeadShape::Round:
            f.headR = {0.25f, 0.23f};
            break;
        case Look::HeadShape::Wide:
            f.headR = {0.31f, 0.2f};
            break;
        case Look::HeadShape::Snout:
            f.headR = {0.24f, 0.22f};
            break;
    }
    if (f.hasHead) {
        // Side-on, the head sits forward over the chest.
        f.headC = {f.turn * 0.12f, top + f.headR.y * 0.55f};
        f.faceC = f.headC;
        f.faceR = f.headR;
    } else {
        // Without a head the face takes the upper part of the body: on a round one its centre is
        // at 0.36 + 0.34 * 0.28, about 0.455.
        f.faceC = {0, f.bodyC.y + f.bodyR.y * 0.28f};
        f.faceR = f.bodyR * glm::vec2(0.8f, 0.6f);
    }
    // The face slides towards the side it looks to, staying on the body.
    f.faceC.x += f.turn * f.faceR.x * (f.hasHead ? 0.38f : 0.3f);
    return f;
}

// One step of a linear congruential generator. It advances the caller's state, and the unsigned
// multiply wraps by design. The lowest eight bits are dropped because in such a generator they
// repeat after very short runs.
uint32_t Next(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
// Keeps 16 bits and divides by their maximum, so both 0 and 1 can come out.
float Unit01(uint32_t& s) {
    return static_cast<float>(Next(s) & 0xffff) / 65535.0f;
}

// The angle raise is measured from hanging straight down: 0 gives the direction (0, -1), and a
// quarter turn gives (1, 0), straight forward. Long arms return early with three pieces; the other
// style is one short blob with a claw.
void DrawArm(CartoonPen& pen, const Look& look, glm::vec2 shoulder, float raise, Color color) {
    glm::vec2 dir{std::sin(raise), -std::cos(raise)};
    if (look.Limbs == Look::LimbStyle::Long) {
        // Upper arm and forearm as two shaded, rounded pieces, bent a little at the elbow.
        float bend = raise + 0.35f;
        glm::vec2 elbow = shoulder + dir * 0.16f;
        glm::vec2 hand = elbow + glm::vec2(std::sin(bend), -std::cos(bend)) * 0.16f;
        // These blobs are longest along their own x axis, so the direction's angle is used as it
        // is.
        float upper = std::atan2(dir.y, dir.x);
        float lower = std::atan2(hand.y - elbow.y, hand.x - elbow.x);
        // All three outlines go down before any fill. The fills then cover the ink where the
        // pieces overlap, and the arm reads as one shape without lines across the elbow and wrist.
        pen.OutlineBlob((shoulder + elbow) * 0.5f, {0.1f, 0.062f}, upper);
        pen.OutlineBlob((elbow + hand) * 0.5f, {0.1f, 0.056f}, lower);
        pen.OutlineBlob(hand, {0.075f, 0.075f});
        pen.FillBlob((shoulder + elbow) * 0.5f, {0.1f, 0.062f}, upper, color);
        pen.FillBlob((elbow + hand) * 0.5f, {0.1f, 0.056f}, lower, color);
        pen.FillBlob(hand, {0.075f, 0.075f}, 0.0f, color);
        return;
    }
    glm::vec2 center = shoulder + dir * 0.1f;
    // This blob is longest along y, unlike the long arm's pieces, hence the extra quarter turn:
    // hanging down gives -90 + 90 = 0 degrees, which leaves it upright.
    float angle = std::atan2(dir.y, dir.x) + PI * 0.5f;
    pen.Blob(center, {0.085f, 0.13f}, angle, color);
    // Little claws on the tip.
    glm::vec2 tip = shoulder + dir * 0.21f;
    pen.FlatEllipse(tip, {0.03f, 0.025f}, angle, pen.Paint(look.Colors.Accent));
}

// A limb drawn as a rounded solid: outline, a shadowed underside, the colour and a highlight
// along its upper edge.
void RoundTube(CartoonPen& pen, std::span<const glm::vec2> pts, float width, Color color) {
    const Color c = pen.Paint(color);
    pen.Line(pts, width + 0.035f, pen.Ink());
    pen.Line(pts, width, Shading::Scale(c, 0.78f));
    // Room for eight points. A longer limb would keep its outline and shadow but lose the colour
    // and highlight past the eighth, so enlarge this before passing more; the callers here pass
    // six.
    std::array<glm::vec2, 8> lit;
    size_t n = std::min(pts.size(), lit.size());
    // Shifting the narrower colour line up and to the left uncovers the shadow on the other side.
    // The shift is about 0.18 of the width and the line's half width 0.31, together just under one
    // half, so the colour stays inside the limb.
    for (size_t k = 0; k < n; ++k) lit[k] = pts[k] + glm::vec2(-width * 0.12f, width * 0.14f);
    pen.Line(std::span(lit.data(), n), width * 0.62f, c);
    // Added to the first shift, not replacing it: the highlight ends up at -0.2 and +0.24 of the
    // width.
    for (size_t k = 0; k < n; ++k) lit[k] += glm::vec2(-width * 0.08f, width * 0.1f);
    pen.Line(std::span(lit.data(), n), width * 0.2f, Shading::Lighten(c, 0.45f));
}

void DrawFoot(CartoonPen& pen, glm::vec2 at, float lift, Color color) {
    pen.Blob(at + glm::vec2(0.02f, lift), {0.13f, 0.075f}, 0.0f, color);
}

// The lift moves shin and foot together, so a raised leg slides up behind the body instead of
// folding. The foot's centre is 0.2 below top when the lift is zero.
void DrawLeg(CartoonPen& pen, glm::vec2 top, float lift, Color color) {
    pen.Blob(top + glm::vec2(0, -0.1f + lift), {0.085f, 0.12f}, 0.0f, color);
    pen.Blob(top + glm::vec2(0.03f, -0.2f + lift), {0.1f, 0.055f}, 0.0f, color);
}

// Draws two of the four tentacles per call: 0 and 2 for the far row, 1 and 3 for the near row.
// DrawCreature calls it once before the body and once after, which weaves the body between the
// rows.
void DrawTentacles(CartoonPen& pen, const Frame& f, float time, float curl, Color color,
                   bool farRow) {
    for (int i = 0; i < 4; ++i) {
        if ((i % 2 == 0) != farRow) continue;
        // The roots stand at -0.75, -0.25, 0.25 and 0.75 of the body's half width.
        float x = f.bodyC.x + f.bodyR.x * (-0.75f + 0.5f * static_cast<float>(i));
        std::array<glm::vec2, 6> pts;
        for (int k = 0; k < 6; ++k) {
            float s = static_cast<float>(k) / 5.0f;
            // The wave is scaled by s, so the root stays put and the tip swings the full 0.04. The
            // index shifts the phase, which keeps neighbours from moving in step. The curl below
            // grows with s squared and therefore bends mostly the tip.
            float wave =
                std::sin(time * 3.0f + static_cast<float>(i) * 1.7f + s * 3.0f) * 0.04f * s;
            pts[static_cast<size_t>(k)] = {x + wave + curl * 0.15f * s * s,
                                           f.bodyC.y - f.bodyR.y * 0.6f - s * 0.25f};
        }
        RoundTube(pen, pts, 0.08f, color);
        // A rounded tip instead of a square cut.
        pen.Blob(pts.back(), {0.045f, 0.045f}, 0, color);
    }
}

void DrawWing(CartoonPen& pen, const Frame& f, const Look& look, float flap, bool farWing) {
    // Three fanned feathers from a root on the back; the far wing peeks out on the other side.
    float dir = farWing ? -1.0f : 1.0f;
    // Seen from the front, the roots sit 0.6 of the half width out on opposite sides. As the
    // creature turns, that term fades and both meet at 0.35 behind the centre.
    glm::vec2 root =
        f.bodyC + glm::vec2(-f.bodyR.x * 0.35f * f.turn - (1.0f - f.turn) * dir * f.bodyR.x * 0.6f,
                            f.bodyR.y * 0.45f);
    Color color = farWing ? Shading::Scale(look.Second, 0.85f) : look.Second;
    float side = f.turn > 0.3f ? -1.0f : -dir;  // side-on both wings sweep back
    // A flap of 0 opens the lowest feather at 0.35 radians and a flap of 1 at 0.8; the other two
    // follow at fixed steps above it.
    float lift = 0.35f + 0.45f * flap;
    for (int k = 0; k < 3; ++k) {
        float a = lift + 0.35f * static_cast<float>(k);
        // Higher feathers are shorter: 0.26, 0.215 and 0.17.
        float len = 0.26f - 0.045f * static_cast<float>(k);
        glm::vec2 d{side * std::cos(a), std::sin(a) * 0.7f + 0.15f};
        glm::vec2 c = root + d * len * 0.75f;
        // For a wing sweeping to negative x the angle is taken from the mirrored direction and
        // then negated. That differs from the true angle by half a turn, which an ellipse does not
        // show, and it keeps the value within a quarter turn of zero.
        pen.Blob(c, {len * 0.62f, 0.075f},
                 std::atan2(d.y, d.x * (side < 0 ? -1.0f : 1.0f)) * (side < 0 ? -1.0f : 1.0f),
                 color);
    }
}

void DrawTail(CartoonPen& pen, const Frame& f, const Look& look, float time) {
    // From the front the root hides 0.35 of the half width behind the centre; side-on it moves out
    // to 0.9, near the rear edge.
    glm::vec2 base = f.bodyC + glm::vec2(-f.bodyR.x * (0.35f + 0.55f * f.turn), -f.bodyR.y * 0.45f);
    float sway = std::sin(time * 2.2f) * 0.05f;
    switch (look.Tail) {
        case Look::TailStyle::None:
            break;
        case Look::TailStyle::Round:
            pen.Blob(base + glm::vec2(-0.06f, 0.04f + sway), {0.09f, 0.09f}, 0, look.Colors.Light);
            break;
        case Look::TailStyle::Spiky: {
            // Only the tip, the second point, gets the sway, so the root stays fixed to the body.
            // The spike below takes part of the sway to follow it.
            std::array<glm::vec2, 4> tail = {
                base + glm::vec2(0.05f, 0.08f), base + glm::vec2(-0.32f, 0.16f + sway),
                base + glm::vec2(-0.22f, 0.04f), base + glm::vec2(0.04f, -0.06f)};
            pen.Polygon(tail, pen.Paint(look.Colors.Body));
            std::array<glm::vec2, 3> spike = {base + glm::vec2(-0.2f, 0.12f + sway * 0.6f),
                                              base + glm::vec2(-0.27f, 0.27f + sway),
                                              base + glm::vec2(-0.3f, 0.13f + sway)};
            pen.Polygon(spike, pen.Paint(look.Colors.Accent));
            break;
        }
        case Look::TailStyle::Long: {
            std::array<glm::vec2, 6> pts;
            for (int k = 0; k < 6; ++k) {
                float s = static_cast<float>(k) / 5.0f;
                // The sideways part grows evenly and the height with the square of s, so the tail
                // leaves the body level and turns upwards, ending 0.38 back and 0.3 up, plus the
                // sway.
                pts[static_cast<size_t>(k)] = base + glm::vec2(-0.38f * s, 0.3f * s * s + sway * s);
            }
            RoundTube(pen, pts, 0.075f, look.Colors.Body);
            pen.Blob(pts.back(), {0.06f, 0.06f}, 0, look.Colors.Accent);
            break;
        }
    }
}

// Stands on the head if there is one, otherwise on the body. It is drawn before both are filled,
// so the lower ends of the horns, ears and stalks vanish behind the silhouette. Raising topY much
// above 0.82 of the radius would show those ends floating.
void DrawCrest(CartoonPen& pen, const Frame& f, const Look& look, float time) {
    glm::vec2 c = f.hasHead ? f.headC : f.bodyC;
    glm::vec2 r = f.hasHead ? f.headR : f.bodyR;
    float topY = c.y + r.y * 0.82f;
    // Side-on, the far one of a pair hides behind the near one.
    float spreadL = r.x * (0.55f - 0.35f * f.turn), spreadR = r.x * (0.55f + 0.1f * f.turn);
    float cx = c.x + f.turn * r.x * 0.15f;
    const Color accent = look.Colors.Accent;
    switch (look.Crest) {
        case Look::CrestStyle::None:
            break;
        case Look::CrestStyle::Horns:
            // Minus one is the far one and comes first, so the near one overlaps it. The other
            // pairs below keep the same order.
            for (float s : {-1.0f, 1.0f}) {
                float x = cx + (s < 0 ? -spreadL : spreadR);
                std::array<glm::vec2, 3> horn = {glm::vec2(x - 0.06f, topY - 0.04f),
                                                 glm::vec2(x + 0.06f, topY - 0.04f),
                                                 glm::vec2(x + s * 0.07f, topY + 0.2f)};
                pen.Polygon(horn, pen.Paint(accent));
            }
            break;
        case Look::CrestStyle::CurlyHorns:
            for (float s : {-1.0f, 1.0f}) {
                float x = cx + (s < 0 ? -spreadL : spreadR) * 1.05f;
                std::array<glm::vec2, 6> curl;
                for (int k = 0; k < 6; ++k) {
                    // The angle sweeps 1.2 half turns, 216 degrees, while the radius shrinks from
                    // 0.11 to 0.05, which winds the horn inwards.
                    float a = PI * 0.5f + s * (static_cast<float>(k) / 5.0f) * PI * 1.2f;
                    float rr = 0.11f - 0.012f * static_cast<float>(k);
                    curl[static_cast<size_t>(k)] = {x + s * 0.1f + std::cos(a) * rr * s * -1.0f,
                                                    topY + std::sin(a) * rr};
                }
                // The same curve twice: the wider ink line leaves a rim of 0.015 on each side of
                // the coloured one.
                pen.Line(curl, 0.085f, pen.Ink());
                pen.Line(curl, 0.055f, pen.Paint(accent));
            }
            break;
        case Look::CrestStyle::Ears:
        case Look::CrestStyle::LongEars: {
            bool tall = look.Crest == Look::CrestStyle::LongEars;
            glm::vec2 er = tall ? glm::vec2(0.075f, 0.2f) : glm::vec2(0.1f, 0.1f);
            float wiggle = std::sin(time * 1.7f) * 0.06f;
            for (float s : {-1.0f, 1.0f}) {
                float x = cx + (s < 0 ? -spreadL : spreadR) * 1.1f;
                // The centre is only 0.6 of the ear's radius above topY, so the lower end reaches
                // below it and is covered by the head. For long ears that is 0.08.
                glm::vec2 at{x, topY + er.y * 0.6f};
                // Equal and opposite angles for the two ears, the wiggle included, so they move as
                // mirror images.
                float angle = -s * (tall ? 0.25f : 0.1f) + wiggle * s;
                pen.Blob(at, er, angle, look.Colors.Body);
                pen.FlatEllipse(at + glm::vec2(0, -er.y * 0.05f), er * 0.55f, angle,
                                pen.Paint(look.Colors.Cheek));
            }
            break;
        }
        case Look::CrestStyle::Spikes:
            for (int k = 0; k < 3; ++k) {
                float x = cx - r.x * 0.45f + r.x * 0.45f * static_cast<float>(k) - f.turn * 0.08f;
                // The middle spike is taller and stands 0.04 higher, following the curve of the
                // head.
                float h = k == 1 ? 0.2f : 0.14f;
                float y = topY + (k == 1 ? 0.04f : 0.0f) - 0.04f;
                std::array<glm::vec2, 3> spike = {glm::vec2(x - 0.08f, y), glm::vec2(x + 0.08f, y),
                                                  glm::vec2(x - 0.03f * f.turn, y + h)};
                pen.Polygon(spike, pen.Paint(accent));
            }
            break;
        case Look::CrestStyle::Antennae:
            for (float s : {-1.0f, 1.0f}) {
                float x = cx + (s < 0 ? -spreadL : spreadR) * 0.7f;
                // Using s as the phase sets the two knobs two radians apart, so they do not bob
                // together.
                float bob = std::sin(time * 3.0f + s) * 0.02f;
                std::array<glm::vec2, 3> stalk = {glm::vec2(x, topY - 0.03f),
                                                  glm::vec2(x + s * 0.04f, topY + 0.12f),
                                                  glm::vec2(x + s * 0.1f, topY + 0.22f + bob)};
                pen.Line(stalk, 0.05f, pen.Ink());
                pen.Line(stalk, 0.025f, pen.Paint(look.Colors.Dark));
                pen.Blob(stalk[2], {0.055f, 0.055f}, 0, accent);
            }
            break;
    }
}

// Runs after the body is filled and before the head is, so markings that reach up to the neck end
// behind the head.
void DrawPattern(CartoonPen& pen, const Frame& f, const Look& look) {
    const Color second = pen.Paint(look.Second);
    // A copy, so every call starts the sequence afresh and the spots stay in place from frame to
    // frame. An extra or missing Unit01 call in the loop would move all the spots after it.
    uint32_t seed = look.Seed;
    switch (look.Pattern) {
        case Look::PatternStyle::None:
        case Look::PatternStyle::Mask:  // on the face, drawn with it
            break;
        case Look::PatternStyle::Belly:
            if (!f.back)
                pen.FlatEllipse(f.bodyC + glm::vec2(f.turn * f.bodyR.x * 0.3f, -f.bodyR.y * 0.18f),
                                f.bodyR * glm::vec2(0.62f - 0.15f * f.turn, 0.62f), 0, second);
            break;
        case Look::PatternStyle::Spots:
            for (int k = 0; k < 6; ++k) {
                // The distance runs from 0.35 to 0.75 of the body's radius, keeping spots off the
                // very middle. The radius below runs from 0.04 to 0.075.
                float a = Unit01(seed) * 2.0f * PI, d = 0.35f + 0.4f * Unit01(seed);
                glm::vec2 at = f.bodyC + glm::vec2(std::cos(a), std::sin(a)) * f.bodyR * d;
                float r = 0.04f + 0.035f * Unit01(seed);
                pen.FlatEllipse(at, {r, r * 0.85f}, 0, second);
            }
            break;
        case Look::PatternStyle::Stripes:
            for (int k = 0; k < 3; ++k) {
                // Stripes sit at -0.55, -0.15 and 0.25 of the half width, and each starts lower
                // the further it is from the middle, as the back curves away.
                float x =
                    f.bodyC.x - f.bodyR.x * (0.55f - 0.4f * static_cast<float>(k)) - f.turn * 0.08f;
                float top = f.bodyC.y + f.bodyR.y * 0.9f - std::abs(x) * 0.3f;
                std::array<glm::vec2, 4> band = {
                    glm::vec2(x - 0.05f, top), glm::vec2(x + 0.05f, top + 0.01f),
                    glm::vec2(x + 0.035f, top - 0.22f), glm::vec2(x - 0.025f, top - 0.2f)};
                pen.Polygon(band, second, false);
            }
            break;
        case Look::PatternStyle::Patches:
            pen.FlatEllipse(f.bodyC + glm::vec2(-f.bodyR.x * 0.4f, f.bodyR.y * 0.25f),
                            f.bodyR * 0.3f, 0.4f, second);
            pen.FlatEllipse(f.bodyC + glm::vec2(f.bodyR.x * 0.35f, -f.bodyR.y * 0.4f),
                            f.bodyR * 0.22f, -0.3f, second);
            break;
        case Look::PatternStyle::Bands:
            // Rings round the body, each as wide as the body is at its height.
            for (float y : {-0.45f, 0.0f, 0.45f}) {
                // The half width of a unit circle at height y, taken in a little to stay inside
                // the outline. At 0.45 it is 0.893 * 0.96, about 0.86 of the body's half width.
                float half = std::sqrt(1.0f - y * y) * 0.96f;
                pen.FlatEllipse(f.bodyC + glm::vec2(0, f.bodyR.y * y - 0.01f),
                                {f.bodyR.x * half, 0.042f}, 0, second);
            }
            break;
    }
}

using Face = MonsterModel::Face;

// How one eye is drawn: the species' style, turned by `squeeze`, changed by the face.
struct EyeLook {
    // Factor on the eye's width: 1 seen from the front, smaller as the face turns away.
    float squeeze;
    // Shifts the iris forward, from 0 to 1; it is filled from the Frame's turn.
    float lookDir;
    Face face;
    bool shut;  // a blink
    bool angry, sleepy, slit;
    float side;  // -1 the far eye, 1 the near one: hurt eyes and brows point inwards
    // The body colour, already put through pen.Paint, so a lowered lid looks like skin.
    Color lid;
};

// Stunned, hurt and sleeping faces replace the eye completely and return, whatever the species'
// style. A blink comes next, and only then is an open eye built up: white, iris, glints, lid and
// brow, each over the last.
void DrawEye(CartoonPen& pen, glm::vec2 at, float r, const EyeLook& e) {
    glm::vec2 radii{r * e.squeeze, r * 1.08f};
    // Ink thickens with the eye but never drops below 0.024, which keeps small eyes readable: a
    // radius of 0.1 gives 0.03, while 0.062 would give 0.019 and is raised.
    const float ink = std::max(0.024f, r * 0.3f);
    switch (e.face) {
        case Face::Stun: {
            // Spirals: the world is still spinning.
            std::array<glm::vec2, 12> spiral;
            for (size_t k = 0; k < spiral.size(); ++k) {
                float s = static_cast<float>(k) / 11.0f;
                // Twelve points over 1.8 turns, about 59 degrees apart, with the distance from the
                // centre growing alongside the angle.
                float a = s * 3.6f * PI;
                spiral[k] = at + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y) * s;
            }
            pen.OutlineBlob(at, radii, 0.0f, 0.8f);
            pen.FlatEllipse(at, radii, 0, EYE_WHITE);
            pen.Line(spiral, ink * 0.8f, pen.Ink());
            return;
        }
        case Face::Hurt: {
            // Squeezed shut: a chevron pointing at the nose.
            float d = -e.side * radii.x * 0.8f;
            std::array<glm::vec2, 3> wince = {at + glm::vec2(-d, r * 0.55f), at + glm::vec2(d, 0),
                                              at + glm::vec2(-d, -r * 0.55f)};
            pen.Line(wince, ink, pen.Ink());
            return;
        }
        case Face::Sleep: {
            // Closed and relaxed: a lid line sagging downwards.
            std::array<glm::vec2, 3> lid = {at + glm::vec2(-radii.x, r * 0.1f),
                                            at + glm::vec2(0, -r * 0.3f),
                                            at + glm::vec2(radii.x, r * 0.1f)};
            pen.Line(lid, ink, pen.Ink());
            return;
        }
        case Face::Normal:
        case Face::Rampage:
            break;
    }
    if (e.shut) {
        // The middle is higher than the corners here, the reverse of the sleeping lid, so a blink
        // cannot be mistaken for sleep.
        std::array<glm::vec2, 3> arc = {at + glm::vec2(-radii.x, -r * 0.1f),
                                        at + glm::vec2(0, r * 0.35f),
                                        at + glm::vec2(radii.x, -r * 0.1f)};
        pen.Line(arc, ink, pen.Ink());
        return;
    }
    bool rage = e.face == Face::Rampage;
    pen.OutlineBlob(at, radii, 0.0f, 0.8f);
    pen.FlatEllipse(at, radii, 0, e.slit ? SLIT_EYE : EYE_WHITE);
    // Side-on the iris moves 0.4 of the radius forward; from the front a small 0.05 remains.
    glm::vec2 iris = at + glm::vec2(e.lookDir * r * 0.35f + r * 0.05f, -r * 0.1f);
    // Tested before slit, so a raging slit-eyed species gets the red iris, though on its own
    // yellow ground.
    if (rage) {
        // Burning red with a pin-point pupil.
        pen.FlatEllipse(iris, glm::vec2(r * 0.62f * e.squeeze, r * 0.7f), 0, RAGE_IRIS);
        pen.FlatEllipse(iris, glm::vec2(r * 0.2f * e.squeeze, r * 0.24f), 0, IRIS);
    } else if (e.slit) {
        pen.FlatEllipse(iris, glm::vec2(r * 0.16f * e.squeeze, r * 0.8f), 0, IRIS);
    } else {
        pen.FlatEllipse(iris, glm::vec2(r * 0.58f * e.squeeze, r * 0.66f), 0, IRIS);
    }
    // The glints are placed from the iris, so they travel with the gaze, and they come after it so
    // that it does not cover them.
    pen.FlatEllipse(iris + glm::vec2(-r * 0.2f, r * 0.25f), glm::vec2(r * 0.22f), 0, EYE_WHITE);
    pen.FlatEllipse(iris + glm::vec2(r * 0.2f, -r * 0.25f), glm::vec2(r * 0.09f), 0, EYE_WHITE);
    if (e.sleepy && !rage) {
        // A heavy upper lid: the top of the eye, cut off a little above its middle.
        constexpr int STEPS = 10;
        const float cut = 0.15f;
        // The arc starts and ends where the sine equals cut, so both ends lie at the same height
        // and the lid's lower edge is level. The factor 1.04 carries the cover slightly past the
        // eye's rim, hiding the white there.
        float a0 = std::asin(cut);
        std::array<glm::vec2, STEPS + 1> cover;
        for (int k = 0; k <= STEPS; ++k) {
            float a = a0 + (PI - 2.0f * a0) * static_cast<float>(k) / STEPS;
            cover[static_cast<size_t>(k)] =
                at + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y) * 1.04f;
        }
        pen.Polygon(cover, e.lid, false);
        std::array<glm::vec2, 2> edge = {cover.front(), cover.back()};
        pen.Line(edge, 0.022f, pen.Ink());
    }
    if (e.angry || rage) {
        // The brow slopes down towards the nose.
        float inner = e.side < 0 ? 1.0f : -1.0f;
        std::array<glm::vec2, 2> brow = {
            at + glm::vec2(-inner * r * 1.1f * e.squeeze, r * 1.4f),
            at + glm::vec2(inner * r * 0.9f * e.squeeze, r * (rage ? 0.8f : 0.95f))};
        pen.Line(brow, rage ? ink * 1.6f : 0.04f, pen.Ink());
    }
}

// Two tusks rising from the lower lip at the mouth's corners.
void DrawTusks(CartoonPen& pen, glm::vec2 mouth, float halfWidth, float lipY) {
    for (float s : {-0.8f, 0.8f}) {
        glm::vec2 base = mouth + glm::vec2(s * halfWidth, lipY);
        std::array<glm::vec2, 3> tusk = {base + glm::vec2(-0.024f, 0.0f),
                                         base + glm::vec2(0.024f, 0.0f),
                                         base + glm::vec2(s * 0.012f, 0.075f)};
        pen.Polygon(tusk, TOOTH, true);
    }
}

// The first match wins: sleep, then the stunned or hurt wobble, then the beak, then an open mouth,
// and last a closed smile. A beak therefore gives way to sleep and stun, but keeps its shape
// during a rampage and only opens wider.
void DrawMouth(CartoonPen& pen, const Look& look, const MonsterModel::Pose& pose, glm::vec2 mouth,
               float w, float turn) {
    const Face face = pose.face;
    // The pose can open the mouth further but not close it below the style's own gape of 0.45, or
    // below 0.7 in a rampage.
    float gape = std::max(pose.mouth, look.Mouth == Look::MouthStyle::Open ? 0.45f : 0.0f);
    if (face == Face::Rampage) gape = std::max(gape, 0.7f);
    if (face == Face::Sleep) {
        // A small round snore.
        pen.OutlineBlob(mouth, glm::vec2(w * 0.35f, w * 0.3f), 0, 0.6f);
        pen.FlatEllipse(mouth, glm::vec2(w * 0.35f, w * 0.3f), 0, MOUTH);
        return;
    }
    // A hurt face whose mouth is open by 0.3 or more skips the wobble and is drawn below as a wide
    // open mouth with teeth, unless it has a beak.
    if (face == Face::Stun || (face == Face::Hurt && gape < 0.3f)) {
        // A wobbly line.
        std::array<glm::vec2, 5> wave;
        for (int k = 0; k < 5; ++k) {
            float s = -1.0f + 0.5f * static_cast<float>(k);
            wave[static_cast<size_t>(k)] = mouth + glm::vec2(s * w, k % 2 == 0 ? 0.015f : -0.015f);
        }
        pen.Line(wave, 0.026f, pen.Ink());
        return;
    }
    if (look.Mouth == Look::MouthStyle::Beak) {
        // The beak's point moves from 0.12 to 0.22 forward as the head turns.
        float tip = 0.12f + 0.1f * turn;
        std::array<glm::vec2, 3> upper = {mouth + glm::vec2(-w, 0.04f),
                                          mouth + glm::vec2(w * 0.8f, 0.04f),
                                          mouth + glm::vec2(tip, -0.01f)};
        std::array<glm::vec2, 3> lower = {mouth + glm::vec2(-w * 0.7f, 0.0f - gape * 0.06f),
                                          mouth + glm::vec2(w * 0.6f, -gape * 0.06f),
                                          mouth + glm::vec2(tip * 0.7f, -0.05f - gape * 0.06f)};
        // The lower half goes first so the upper one overlaps it. Only the lower half drops with
        // the gape: 0.7 lowers it by 0.042.
        pen.Polygon(lower, pen.Paint(Shading::Scale(look.Colors.Accent, 0.85f)));
        pen.Polygon(upper, pen.Paint(look.Colors.Accent));
        return;
    }
    bool grin = look.Mouth == Look::MouthStyle::Grin;
    bool wide = grin || face == Face::Hurt;
    if (gape > 0.12f || wide) {
        // A grin counts as open even when the gape is zero, so a minimum of 0.25 gives it a half
        // height of 0.05 for the teeth and tongue.
        float open01 = std::max(gape, 0.25f);
        glm::vec2 radii{w * (wide ? 1.5f : 1.0f), 0.03f + 0.08f * open01};
        pen.OutlineBlob(mouth, radii, 0, 0.7f);
        pen.FlatEllipse(mouth, radii, 0, MOUTH);
        pen.FlatEllipse(mouth + glm::vec2(0, -radii.y * 0.45f), radii * glm::vec2(0.6f, 0.45f), 0,
                        TONGUE);
        bool fangs = look.Mouth == Look::MouthStyle::Fangs || face == Face::Rampage;
        // A wide mouth shows four teeth even on a fanged species; otherwise fangs or a rampage
        // show two.
        int teeth = wide ? 4 : (fangs ? 2 : 0);
        for (int k = 0; k < teeth; ++k) {
            // Places each tooth in the middle of its share of the central 60 percent: four stand
            // at -0.45, -0.15, 0.15 and 0.45 of the half width, two at -0.3 and 0.3.
            float x = mouth.x - radii.x * 0.6f +
                      radii.x * 1.2f * (static_cast<float>(k) + 0.5f) / static_cast<float>(teeth);
            std::array<glm::vec2, 3> tooth = {glm::vec2(x - 0.018f, mouth.y + radii.y * 0.9f),
                                              glm::vec2(x + 0.018f, mouth.y + radii.y * 0.9f),
                                              glm::vec2(x, mouth.y + radii.y * 0.9f - 0.04f)};
            pen.Polygon(tooth, TOOTH, false);
        }
        if (look.Mouth == Look::MouthStyle::Tusks) DrawTusks(pen, mouth, radii.x, -radii.y);
        return;
    }
    std::array<glm::vec2, 5> smile;
    for (int k = 0; k < 5; ++k) {
        float s = -1.0f + 0.5f * static_cast<float>(k);
        // A parabola: the middle lies at -0.025 and the corners at +0.01, which turns them up.
        smile[static_cast<size_t>(k)] = mouth + glm::vec2(s * w, -0.035f * (1.0f - s * s) + 0.01f);
    }
    pen.Line(smile, 0.028f, pen.Ink());
    if (look.Mouth == Look::MouthStyle::Fangs)
        for (float s : {-0.5f, 0.5f}) {
            glm::vec2 base = mouth + glm::vec2(s * w, -0.02f);
            std::array<glm::vec2, 3> fang = {base + glm::vec2(-0.02f, 0.0f),
                                             base + glm::vec2(0.02f, 0.0f),
                                             base + glm::vec2(0, -0.05f)};
            pen.Polygon(fang, TOOTH, true);
        }
    if (look.Mouth == Look::MouthStyle::Tusks) DrawTusks(pen, mouth, w, -0.02f);
}

// Works from back to front: mask, eyes, cheeks, mouth. Every size follows faceScale, so a creature
// whose face is on its body keeps its proportions.
void DrawFace(CartoonPen& pen, const Frame& f, const Look& look, const MonsterModel::Pose& pose,
              float time) {
    // A round head has a half width of 0.25 and scale 1. A face on a wide body would reach 0.384 /
    // 0.25, about 1.54, and is held at 1.3 so the eyes do not swell.
    const float faceScale = std::min(f.faceR.x / 0.25f, 1.3f);
    // The eyes close for 0.12 out of every 3.4 of time. The seed adds up to 9.96 to the clock, so
    // creatures with different seeds tend not to blink together.
    bool blink = std::fmod(time + static_cast<float>(look.Seed % 997) * 0.01f, 3.4f) < 0.12f;
    float spread = f.faceR.x * 0.44f;
    float eyeY = f.faceC.y + f.faceR.y * 0.12f;
    float r = 0.1f * faceScale;
    if (look.Pattern == Look::PatternStyle::Mask)
        pen.FlatEllipse({f.faceC.x, eyeY}, f.faceR * glm::vec2(0.92f, 0.36f), 0,
                        pen.Paint(look.Second));
    // Values are listed in the order EyeLook declares its fields, so a new field has to be added
    // in both places. Blinking is limited to the normal face: a raging eye stays open.
    const EyeLook base{1.0f,
                       f.turn,
                       pose.face,
                       blink && pose.face == Face::Normal,
                       look.Eyes == Look::EyeStyle::Angry,
                       look.Eyes == Look::EyeStyle::Sleepy,
                       look.Eyes == Look::EyeStyle::Slit,
                       1.0f,
                       pen.Paint(look.Colors.Body)};
    auto eye = [&](glm::vec2 at, float radius, float squeeze, float side, bool brows) {
        // Each eye works on a copy, so its squeeze and side do not carry over to the next one.
        EyeLook one = base;
        one.squeeze = squeeze;
        one.side = side;
        one.angry = one.angry && brows;
        DrawEye(pen, at, radius, one);
    };
    auto pair = [&](float radius, float y) {
        // Turned away, the far eye narrows and tucks behind the near one.
        float farX = f.faceC.x - spread * (1.0f - 0.55f * f.turn);
        float nearX = f.faceC.x + spread * (1.0f - 0.25f * f.turn);
        eye({farX, y}, radius, 1.0f - 0.45f * f.turn, -1.0f, true);
        eye({nearX, y}, radius, 1.0f - 0.1f * f.turn, 1.0f, true);
    };
    switch (look.Eyes) {
        case Look::EyeStyle::One:
            eye({f.faceC.x + f.turn * 0.03f, eyeY + 0.035f}, r * 1.4f, 1.0f - 0.3f * f.turn, 1.0f,
                false);
            break;
        case Look::EyeStyle::Three:
            pair(r * 0.82f, eyeY - 0.01f);
            eye({f.faceC.x + f.turn * 0.03f, eyeY + r * 1.5f}, r * 0.62f, 1.0f - 0.3f * f.turn,
                1.0f, false);
            break;
        default:
            pair(r, eyeY);
            break;
    }
    // Rosy cheeks.
    Color cheek = look.Colors.Cheek.WithAlpha(110);
    float cheekY = eyeY - r * 1.35f;
    pen.FlatEllipse({f.faceC.x + spread * 1.35f * (1.0f - 0.2f * f.turn), cheekY},
                    glm::vec2(0.05f, 0.03f) * faceScale, 0, cheek);
    // The far cheek is dropped once the head has turned enough to hide it.
    if (f.turn < 0.6f)
        pen.FlatEllipse({f.faceC.x - spread * 1.35f * (1.0f - 0.5f * f.turn), cheekY},
                        glm::vec2(0.05f, 0.03f) * faceScale, 0, cheek);

    // A big single eye pushes the mouth down a little.
    float mouthDrop = look.Eyes == Look::EyeStyle::One ? 0.6f : 0.45f;
    glm::vec2 mouth{f.faceC.x + f.turn * 0.03f, f.faceC.y - f.faceR.y * mouthDrop};
    DrawMouth(pen, look, pose, mouth, 0.09f * faceScale, f.turn);
}

// Rarer species are grander: a faceted gem on the chest from a rare up, and from an exotic
// up a pulsing glow behind them and a crown of horns.
void DrawAura(CartoonPen& pen, const Frame& f, const Look& look, float time) {
    if (look.Grandeur < Look::GLOW_GRANDEUR) return;
    // Swings the size by five percent either way.
    float pulse = 1.0f + 0.05f * std::sin(time * 3.0f);
    // Raised and stretched by the head, so the glow surrounds head and body together.
    glm::vec2 c = f.bodyC + glm::vec2(0, f.hasHead ? f.headR.y * 0.6f : 0.0f);
    glm::vec2 r = glm::vec2(f.bodyR.x + 0.2f, f.bodyR.y + (f.hasHead ? f.headR.y : 0.0f) + 0.2f);
    Color glow = pen.Paint(look.Colors.Accent);
    // The larger, fainter ellipse comes first; the brighter one inside it makes the glow fade
    // outwards in two steps.
    pen.FlatEllipse(c, r * 1.12f * pulse, 0, glow.WithAlpha(50));
    pen.FlatEllipse(c, r * 0.95f * pulse, 0, Shading::Lighten(glow, 0.5f).WithAlpha(70));
}

void DrawGem(CartoonPen& pen, const Frame& f, const Look& look) {
    // The chest cannot be seen from behind, so the gem is left out there.
    if (look.Grandeur < Look::GEM_GRANDEUR || f.back) return;
    glm::vec2 at = f.bodyC + glm::vec2(f.turn * f.bodyR.x * 0.3f, f.bodyR.y * 0.2f);
    float s = 0.065f;
    std::array<glm::vec2, 4> gem = {at + glm::vec2(0, s), at + glm::vec2(s * 0.8f, 0),
                                    at + glm::vec2(0, -s), at + glm::vec2(-s * 0.8f, 0)};
    pen.Polygon(gem, pen.Paint(GEM));
    // Fills part of the upper left facet with white, which makes the flat diamond look cut.
    std::array<glm::vec2, 3> glint = {at + glm::vec2(-s * 0.45f, 0), at + glm::vec2(0, s * 0.6f),
                                      at + glm::vec2(-s * 0.1f, s * 0.05f)};
    pen.Polygon(glint, EYE_WHITE, false);
}

// Unlike the crest, it is drawn after the head is filled, so its base lies over the forehead.
void DrawCrown(CartoonPen& pen, const Frame& f, const Look& look) {
    if (look.Grandeur < Look::GLOW_GRANDEUR) return;
    glm::vec2 c = f.hasHead ? f.headC : f.bodyC;
    glm::vec2 r = f.hasHead ? f.headR : f.bodyR;
    float y = c.y + r.y * 0.88f, x = c.x + f.turn * r.x * 0.2f, w = 0.15f;
    std::array<glm::vec2, 7> crown = {glm::vec2(x - w, y),
                                      glm::vec2(x - w * 1.1f, y + 0.16f),
                                      glm::vec2(x - w * 0.45f, y + 0.08f),
                                      glm::vec2(x, y + 0.22f),
                                      glm::vec2(x + w * 0.45f, y + 0.08f),
                                      glm::vec2(x + w * 1.1f, y + 0.16f),
                                      glm::vec2(x + w, y)};
    // Not convex: drawn as three spikes on a band.
    for (size_t k = 0; k < 3; ++k) {
        // Points 2 and 4 belong to two spikes each, so neighbours join without a gap. The last
        // index is 2 * 2 + 2 = 6, the end of the array.
        std::array<glm::vec2, 3> spike = {crown[k * 2], crown[k * 2 + 1], crown[k * 2 + 2]};
        pen.Polygon(spike, pen.Paint(look.Colors.Accent));
    }
    pen.FlatEllipse({x, y + 0.09f}, {0.03f, 0.03f}, 0, pen.Paint(GEM));
}

}  // namespace

// Works out the anchors once, then paints from far to near. The order of the calls is the only
// depth there is, so moving one changes what covers what.
void DrawCreature(CartoonPen& pen, const CreatureParams& params) {
    const Look& look = params.look;
    const MonsterModel::Pose& pose = params.pose;
    bool fourLegged = look.Limbs == Look::LimbStyle::FourLegged;
    Frame f = Layout(look, params.side, params.toward, fourLegged);
    const Color body = look.Colors.Body;
    // Far limbs are darker, which sets them apart from the body where they overlap.
    const Color farColor = Shading::Scale(body, 0.82f);
    bool arms = look.Limbs == Look::LimbStyle::Stubby || look.Limbs == Look::LimbStyle::Long;

    // Both shoulders close in on the middle as the creature turns: the near one from 0.92 to 0.22
    // of the half width, the far one from -0.92 to -0.12.
    glm::vec2 shoulderNear{f.bodyC.x + f.bodyR.x * (0.92f - 0.7f * f.turn),
                           f.bodyC.y + f.bodyR.y * 0.1f};
    glm::vec2 shoulderFar{f.bodyC.x - f.bodyR.x * (0.92f - 0.8f * f.turn),
                          f.bodyC.y + f.bodyR.y * 0.15f};
    glm::vec2 footNear{f.bodyR.x * (0.45f - 0.2f * f.turn) + 0.05f * f.turn, 0.06f};
    glm::vec2 footFar{-f.bodyR.x * (0.45f - 0.35f * f.turn), 0.07f};
    // Brings the sine into 0 to 1, then lets the near arm's pose lift the wings a little as well,
    // so the result can go outside that range.
    float flap = std::sin(params.time * 5.0f) * 0.5f + 0.5f + pose.armNear * 0.2f;

    DrawAura(pen, f, look, params.time);
    // Seen from the front the tail is behind the body, so it comes early; seen from behind it is
    // nearest and waits until body and head are done.
    if (!f.back) DrawTail(pen, f, look, params.time);
    // Far side first: it is behind the body.
    if (look.Limbs == Look::LimbStyle::Winged) DrawWing(pen, f, look, flap, true);
    if (look.Limbs == Look::LimbStyle::Tentacles)
        DrawTentacles(pen, f, params.time, pose.armFar, farColor, true);
    // Both legs go in before the body, which hides their tops, and no near foot follows later.
    // Creatures with tentacles get no feet at all.
    if (fourLegged) {
        DrawLeg(pen, {f.bodyC.x - f.bodyR.x * 0.55f + 0.06f, f.bodyC.y - f.bodyR.y * 0.5f},
                pose.footFar, farColor);
        DrawLeg(pen, {f.bodyC.x + f.bodyR.x * 0.55f + 0.06f, f.bodyC.y - f.bodyR.y * 0.5f},
                pose.footNear, farColor);
    } else if (look.Limbs != Look::LimbStyle::Tentacles) {
        DrawFoot(pen, footFar, pose.footFar, farColor);
    }
    if (arms) DrawArm(pen, look, shoulderFar, pose.armFar, farColor);

    DrawCrest(pen, f, look, params.time);
    // Body and head share one silhouette: both outlines, then both fills.
    pen.OutlineBlob(f.bodyC, f.bodyR);
    // Three bumps along the ground, at -0.55, 0 and 0.55 of the half width, make the hem of a
    // blob. The fill loop below repeats these positions, so change both together or the ink will
    // no longer match the colour.
    if (look.Body == Look::BodyShape::Blob)
        for (int k = 0; k < 3; ++k)
            pen.OutlineBlob(
                {f.bodyC.x - f.bodyR.x * 0.55f + f.bodyR.x * 0.55f * static_cast<float>(k), 0.07f},
                {0.09f, 0.07f});
    if (f.hasHead) pen.OutlineBlob(f.headC, f.headR);
    pen.FillBlob(f.bodyC, f.bodyR, 0.0f, body);
    if (look.Body == Look::BodyShape::Blob)
        for (int k = 0; k < 3; ++k)
            pen.FillBlob(
                {f.bodyC.x - f.bodyR.x * 0.55f + f.bodyR.x * 0.55f * static_cast<float>(k), 0.07f},
                {0.09f, 0.07f}, 0, body);
    DrawPattern(pen, f, look);
    DrawGem(pen, f, look);
    // Filled after the pattern and the gem, so the head covers whatever of them reaches up to it.
    if (f.hasHead) pen.FillBlob(f.headC, f.headR, 0.0f, body);
    DrawCrown(pen, f, look);
    // The snout slides from 0.15 to 0.9 of the head's half width as it turns, nearly to the edge
    // in profile. It comes before DrawFace, which puts the mouth on top of it.
    if (f.hasHead && look.Head == Look::HeadShape::Snout && !f.back) {
        glm::vec2 snout =
            f.headC + glm::vec2(f.headR.x * (0.15f + 0.75f * f.turn), -f.headR.y * 0.4f);
        pen.Blob(snout, {0.13f, 0.09f}, 0, look.Colors.Light);
        pen.FlatEllipse(snout + glm::vec2(0.04f + 0.04f * f.turn, 0.03f), {0.022f, 0.016f}, 0,
                        pen.Ink());
        pen.FlatEllipse(snout + glm::vec2(-0.04f + 0.04f * f.turn, 0.03f), {0.022f, 0.016f}, 0,
                        pen.Ink());
    }
    if (f.back) DrawTail(pen, f, look, params.time);

    // Near side.
    if (look.Limbs == Look::LimbStyle::Tentacles)
        DrawTentacles(pen, f, params.time, pose.armNear, body, false);
    else if (!fourLegged)
        DrawFoot(pen, footNear, pose.footNear, body);
    if (look.Limbs == Look::LimbStyle::Winged) DrawWing(pen, f, look, flap, false);
    // The near arm passes in front of the body and head, but the face is still drawn after it, so
    // a raised arm does not hide the eyes.
    if (arms) DrawArm(pen, look, shoulderNear, pose.armNear, body);
    if (!f.back) {
        DrawFace(pen, f, look, pose, params.time);
    }
}

}  // namespace klonky
