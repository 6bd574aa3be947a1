/*
 * Carries a model's local points to pixels through one pose and hands the resulting shapes to the
 * draw list. Polygons and lines send their points through P; ellipses send their centre through
 * it, but take the stretch on their radii and their turn from ScreenAngle. The pose and material
 * are kept state, so they must be set before the parts they should affect.
 */
#include "engine/world/CartoonPen.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Shading.h"

namespace klonky {

CartoonPen::CartoonPen(DrawList& l, glm::vec2 o, float u, float m)
    : list(l), origin(o), unit(u), mirror(m) {}

void CartoonPen::SetPose(float t, float sx, float sy, float sh) {
    tilt = t;
    cosT = std::cos(t);
    sinT = std::sin(t);
    stretch = {sx, sy};
    shake = sh;
}

glm::vec2 CartoonPen::P(glm::vec2 local) const {
    glm::vec2 s = local * stretch + glm::vec2(shake, 0.0f);
    // Leaning forward turns the top towards the facing side.
    glm::vec2 r{s.x * cosT + s.y * sinT, -s.x * sinT + s.y * cosT};
    // Local y runs up and screen y down, hence the minus: with unit 100 and no pose, (0, 1) lands
    // 100 pixels above the origin.
    return origin + unit * glm::vec2(mirror * r.x, -r.y);
}

float CartoonPen::ScreenAngle(float local) const {
    // The y flip reverses angles and mirroring reverses them again: tilt 0.2 and local 0.5 give
    // -0.3, or 0.3 mirrored. The half turn this leaves out does not show on an ellipse.
    return mirror * (tilt - local);
}

float CartoonPen::OutlineWidth() const {
    // Unit 100 gives 3.2 pixels; below about 47 the width stays 1.5, above about 219 it stays 7.
    return std::clamp(unit * 0.032f, 1.5f, 7.0f);
}

Color CartoonPen::Ink() const {
    // The tint's alpha still reaches the ink, so outlines fade along with the body.
    uint8_t alpha = materialOf ? materialOf->Tint.a : 255;
    return Shading::OUTLINE.WithAlpha(alpha);
}

void CartoonPen::OutlineBlob(glm::vec2 center, glm::vec2 radii, float angle, float grow) {
    float w = OutlineWidth() * grow;
    list.AddEllipse(P(center), radii * stretch * unit + glm::vec2(w), ScreenAngle(angle), Ink());
}

void CartoonPen::FillBlob(glm::vec2 center, glm::vec2 radii, float angle, Color color) {
    Color c = Paint(color);
    float a = ScreenAngle(angle);
    // The light sits at the screen's upper left whichever way the part is turned.
    glm::vec2 light{-0.38f, -0.42f};
    // The direction is turned back by the ellipse's angle, because the ellipse will turn it
    // forward again.
    glm::vec2 focus{light.x * std::cos(-a) - light.y * std::sin(-a),
                    light.x * std::sin(-a) + light.y * std::cos(-a)};
    list.AddShadedEllipse(P(center), radii * stretch * unit, a, Shading::Lighten(c, 0.22f),
                          Shading::Scale(c, 0.8f), focus);
}

void CartoonPen::FlatEllipse(glm::vec2 center, glm::vec2 radii, float angle, Color color) {
    list.AddEllipse(P(center), radii * stretch * unit, ScreenAngle(angle), color);
}

namespace {
// A pen is made for each drawing: its points live here, so their room lasts from frame to frame.
thread_local std::vector<glm::vec2> scratch;
}  // namespace

void CartoonPen::Polygon(std::span<const glm::vec2> local, Color color, bool outline) {
    scratch.clear();
    for (glm::vec2 p : local) scratch.push_back(P(p));
    list.AddConvexPolygon(scratch, color);
    if (outline) list.AddPolyline(scratch, OutlineWidth(), Ink(), true);
}

void CartoonPen::Line(std::span<const glm::vec2> local, float width, Color color) {
    scratch.clear();
    for (glm::vec2 p : local) scratch.push_back(P(p));
    list.AddPolyline(scratch, std::max(1.0f, width * unit), color, false);
}

}  // namespace klonky
