/*
 * Paints a sheet of small pictures into a pixel array, one square cell per icon. PaintIconSheet
 * asks Painting for an icon's list of layers, evaluates them at the pixel centres of its cell and
 * blends them in list order with Over, so a later layer covers an earlier one. The functions that
 * build the lists draw nothing themselves; they combine a few shape and colour functions.
 * Coordinates run from 0 to 1 across the cell with y pointing down, and no state is kept between
 * calls.
 */
#include "engine/ui/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <numbers>
#include <span>

#include "engine/render/Color.h"
#include "engine/ui/RichText.h"

namespace klonky {
namespace {

// Icons are painted as layers of signed distance fields (negative inside), in cell units
// 0..1, each blended over the ones before with one pixel of soft edge: crisp and cheap.
using Field = std::function<float(glm::vec2)>;
// field decides how much of a pixel the layer covers, and color is asked at the same point. Both
// capture by value, so they outlive the locals of the function that built them.
struct Layer {
    Field field;
    std::function<Color(glm::vec2)> color;
};

// Projects p onto the line and clamps t, so beyond an end the distance is to that end point. From
// (0,0) to (1,0), p (1.3,0.4) gives t 1 and distance 0.5.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Takes the size from the nearest edge and the sign from counting crossings to the right of p, an
// odd count meaning inside. The winding of the points does not matter. With no points the loop is
// skipped and the result is 1e9, far outside.
float PolygonField(glm::vec2 p, std::span<const glm::vec2> points) {
    bool inside = false;
    float best = 1e9f;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        glm::vec2 a = points[i], b = points[j];
        // A vertex level with p counts as not above it for both edges that share it, so a ray
        // through the vertex is counted consistently. Horizontal edges fail the first test, which
        // keeps the division from being by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        best = std::min(best, SegmentDistance(p, a, b));
    }
    return inside ? -best : best;
}

Field Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
// Subtracting grow moves the edge outwards by that much and rounds the corners; outlines are made
// this way from the same points as the fill.
Field Polygon(std::vector<glm::vec2> points, float grow = 0.0f) {
    return
        [points = std::move(points), grow](glm::vec2 p) { return PolygonField(p, points) - grow; };
}
// The round ends reach r past a and b: the coin's bar from 0.36 to 0.64 with r 0.045 is drawn from
// 0.315 to 0.685.
Field Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; };
}
std::function<Color(glm::vec2)> Flat(uint32_t rgb) {
    return [c = Color::Rgb(rgb)](glm::vec2) { return c; };
}
// The blend spans the whole cell, not the shape. A disc from y 0.20 to 0.80 shows only the middle
// of it, from 20 to 80 percent.
std::function<Color(glm::vec2)> Vertical(uint32_t top, uint32_t bottom) {
    return [a = Color::Rgb(top), b = Color::Rgb(bottom)](glm::vec2 p) {
        return Color::Lerp(a, b, std::clamp(p.y, 0.0f, 1.0f));
    };
}

// Width of the dark rim in cell units. The grown shape has to come before its fill in the list, so
// that the fill leaves just the rim showing.
constexpr float OUTLINE = 0.055f;

std::vector<Layer> Coin() {
    glm::vec2 c{0.5f, 0.5f};
    return {
        {Circle(c, 0.44f + OUTLINE), Flat(0x7A4300)},
        {Circle(c, 0.44f), Vertical(0xFFE27A, 0xF2A100)},
        {Circle(c, 0.30f), Vertical(0xE89400, 0xFFD45C)},
        {Circle(c, 0.25f), Vertical(0xFFD95E, 0xF5B000)},
        {Capsule({0.5f, 0.36f}, {0.5f, 0.64f}, 0.045f), Flat(0xC97800)},
        {Capsule({0.26f, 0.40f}, {0.36f, 0.24f}, 0.035f),
         [](glm::vec2) {
             return Color{255, 255, 240, 200};
         }},
    };
}

std::vector<Layer> Energy() {
    std::vector<glm::vec2> bolt = {{0.60f, 0.05f}, {0.20f, 0.55f}, {0.46f, 0.55f}, {0.36f, 0.95f},
                                   {0.82f, 0.40f}, {0.55f, 0.40f}, {0.70f, 0.05f}};
    return {
        {Polygon(bolt, OUTLINE), Flat(0x6B3200)},
        {Polygon(bolt), Vertical(0xFFF59A, 0xFF9F00)},
        {Capsule({0.56f, 0.16f}, {0.40f, 0.40f}, 0.03f),
         [](glm::vec2) {
             return Color{255, 255, 255, 190};
         }},
    };
}

// The facets overlap and depend on their order: the table covers the top of the gem and the crown
// the middle of the table. The base colour stays visible below the table, right of the left facet.
std::vector<Layer> Gem() {
    std::vector<glm::vec2> outline = {
        {0.28f, 0.14f}, {0.72f, 0.14f}, {0.93f, 0.38f}, {0.50f, 0.92f}, {0.07f, 0.38f}};
    std::vector<glm::vec2> table = {{0.28f, 0.14f}, {0.72f, 0.14f}, {0.93f, 0.38f}, {0.07f, 0.38f}};
    std::vector<glm::vec2> left = {{0.07f, 0.38f}, {0.36f, 0.38f}, {0.50f, 0.92f}};
    std::vector<glm::vec2> crown = {{0.36f, 0.14f}, {0.64f, 0.14f}, {0.70f, 0.38f}, {0.30f, 0.38f}};
    return {
        {Polygon(outline, OUTLINE), Flat(0x0B3A78)},
        {Polygon(outline), Flat(0x2AA8F5)},
        {Polygon(left), Flat(0x1676D6)},
        {Polygon(table), Flat(0x7FDBFF)},
        {Polygon(crown), Flat(0xC9F3FF)},
        {Capsule({0.20f, 0.34f}, {0.30f, 0.22f}, 0.025f),
         [](glm::vec2) {
             return Color{255, 255, 255, 220};
         }},
    };
}

std::vector<Layer> Cooldown() {
    glm::vec2 c{0.5f, 0.52f};
    const float pi = std::numbers::pi_v<float>;
    // The elapsed wedge: twelve o'clock round to four.
    Field wedge = [=](glm::vec2 p) {
        glm::vec2 d = p - c;
        // y grows downwards, hence -d.y. A point right of the centre gives a quarter turn; one to
        // the left gives minus a quarter, which the next line turns into three quarters.
        float angle = std::atan2(d.x, -d.y);  // clockwise from twelve
        if (angle < 0) angle += 2 * pi;
        float inWedge = angle <= pi * 2.0f / 3.0f ? -1.0f : 1.0f;
        // Inside or outside the angle is a fixed -0.02 or 0.02, not a distance, so the two
        // straight sides change abruptly and only the round side follows a real distance.
        return std::max(glm::length(d) - 0.30f, inWedge * 0.02f);
    };
    // Both outlines come before both fills. Were the disc's outline painted after the button's
    // fill, it would cover most of it, since it reaches up to y 0.065.
    return {
        {Capsule({0.5f, 0.08f}, {0.5f, 0.12f}, 0.07f + OUTLINE), Flat(0x14234F)},
        {Circle(c, 0.40f + OUTLINE), Flat(0x14234F)},
        {Capsule({0.5f, 0.08f}, {0.5f, 0.12f}, 0.07f), Flat(0x5FA8FF)},
        {Circle(c, 0.40f), Vertical(0x7CC0FF, 0x2F6FE0)},
        {Circle(c, 0.31f), Flat(0xF5F8FF)},
        {wedge, Flat(0xB9DCFF)},
        {Capsule(c, {0.5f, 0.30f}, 0.035f), Flat(0x14234F)},
        {Capsule(c, {0.67f, 0.60f}, 0.035f), Flat(0x14234F)},
        {Circle(c, 0.05f), Flat(0xFF5A5A)},
    };
}

std::vector<Layer> Star() {
    std::vector<glm::vec2> star;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? 0.46f : 0.20f;
        // Starts at -pi/2, straight up because y points down, and steps 36 degrees. Point 4 lands
        // at y 0.54 + 0.46 * 0.81 = 0.91, so with its top at 0.08 the star fills the cell evenly
        // although its middle is at 0.54.
        float a = -pi / 2 + static_cast<float>(i) * pi / 5;
        star.push_back({0.5f + r * std::cos(a), 0.54f + r * std::sin(a)});
    }
    std::vector<glm::vec2> shine = star;
    for (glm::vec2& p : shine)
        p = glm::vec2(0.5f, 0.54f) + (p - glm::vec2(0.5f, 0.54f)) * 0.55f +
            glm::vec2(-0.03f, -0.04f);
    return {
        {Polygon(star, OUTLINE), Flat(0x8A4500)},
        {Polygon(star), Vertical(0xFFF07A, 0xFFB200)},
        {Polygon(shine),
         [](glm::vec2) {
             return Color{255, 255, 230, 110};
         }},
    };
}

// The smaller distance wins, so overlapping parts act as one shape. Growing the union gives one
// rim around the whole figure, with no line where the parts meet.
Field Union(Field a, Field b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
// A field cut to where p.y is below (larger than) `y`: the liquid in a bottle.
Field Below(Field shape, float y) {
    // The larger value wins, which keeps only points inside both. For y 0.5, a point at 0.6 gets
    // -0.1 from the cut and stays if the shape holds it; one at 0.4 gets 0.1 and is out.
    return [=](glm::vec2 p) { return std::max(shape(p), y - p.y); };
}
std::function<Color(glm::vec2)> Tinted(Color c) {
    return [c](glm::vec2) { return c; };
}
constexpr Color SHINE{255, 255, 255, 200};

std::vector<Layer> Skull() {
    Field head =
        Union(Circle({0.5f, 0.42f}, 0.34f), Capsule({0.36f, 0.70f}, {0.64f, 0.70f}, 0.13f));
    auto grown = [head](glm::vec2 p) { return head(p) - OUTLINE; };
    return {
        {grown, Flat(0x2A1240)},
        {head, Vertical(0xFFFFFF, 0xC8BFE8)},
        {Circle({0.37f, 0.45f}, 0.095f), Flat(0x3B1D66)},
        {Circle({0.63f, 0.45f}, 0.095f), Flat(0x3B1D66)},
        {Polygon({{0.5f, 0.56f}, {0.45f, 0.65f}, {0.55f, 0.65f}}), Flat(0x3B1D66)},
        {Capsule({0.43f, 0.74f}, {0.43f, 0.82f}, 0.018f), Flat(0x3B1D66)},
        {Capsule({0.57f, 0.74f}, {0.57f, 0.82f}, 0.018f), Flat(0x3B1D66)},
        {Capsule({0.30f, 0.22f}, {0.40f, 0.15f}, 0.035f), Tinted(SHINE)},
    };
}

// A letter Z as three strokes, `size` wide, top-left at `at`.
std::vector<Layer> Zed(glm::vec2 at, float size, float width) {
    glm::vec2 tr = at + glm::vec2(size, 0), bl = at + glm::vec2(0, size),
              br = at + glm::vec2(size, size);
    Field z = Union(Union(Capsule(at, tr, width), Capsule(tr, bl, width)), Capsule(bl, br, width));
    auto grown = [z](glm::vec2 p) { return z(p) - OUTLINE; };
    return {{grown, Flat(0x1A2466)}, {z, Vertical(0xE4EEFF, 0x8FA8FF)}};
}

std::vector<Layer> Sleep() {
    std::vector<Layer> layers;
    // Each row is x, y, size and stroke width. The letters shrink as they climb to the right.
    for (auto [x, y, size, width] :
         {std::array{0.08f, 0.50f, 0.36f, 0.06f}, std::array{0.50f, 0.26f, 0.24f, 0.05f},
          std::array{0.76f, 0.08f, 0.15f, 0.04f}}) {
        std::vector<Layer> z = Zed({x, y}, size, width);
        layers.insert(layers.end(), z.begin(), z.end());
    }
    return layers;
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner, int points) {
    std::vector<glm::vec2> star;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = -pi / 2 + static_cast<float>(i) * pi / static_cast<float>(points);
        star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return star;
}

std::vector<Layer> Stun() {
    // A dizzy orbit with stars on it.
    Field orbit = [](glm::vec2 p) {
        glm::vec2 d = (p - glm::vec2(0.5f, 0.58f)) / glm::vec2(1.0f, 0.42f);
        // Dividing y by 0.42 made the ellipse a circle of radius 0.38; multiplying by 0.42 brings
        // the value back to cell units vertically. The band is 0.03 to each side at top and
        // bottom, but 0.03 / 0.42 = 0.07 at the left and right.
        return std::abs(glm::length(d) - 0.38f) * 0.42f - 0.03f;
    };
    std::vector<Layer> layers = {
        {[orbit](glm::vec2 p) { return orbit(p) - OUTLINE * 0.7f; }, Flat(0x5A3A00)},
        {orbit, Flat(0xFFE9A8)}};
    for (auto [x, y, r] : {std::array{0.20f, 0.42f, 0.20f}, std::array{0.78f, 0.50f, 0.17f},
                           std::array{0.50f, 0.80f, 0.15f}}) {
        std::vector<glm::vec2> star = StarPoints({x, y}, r, r * 0.45f, 5);
        layers.push_back({Polygon(star, OUTLINE * 0.8f), Flat(0x6B3A00)});
        layers.push_back({Polygon(star), Vertical(0xFFF59A, 0xFFB000)});
    }
    return layers;
}

std::vector<glm::vec2> ShieldPoints(float scale) {
    std::vector<glm::vec2> points = {{0.14f, 0.16f}, {0.50f, 0.06f}, {0.86f, 0.16f},
                                     {0.84f, 0.52f}, {0.50f, 0.94f}, {0.16f, 0.52f}};
    // Scales about (0.5, 0.48), so the smaller copy sits inside the larger: at 0.68 the top point
    // moves from y 0.06 to 0.19.
    for (glm::vec2& p : points) p = glm::vec2(0.5f, 0.48f) + (p - glm::vec2(0.5f, 0.48f)) * scale;
    return points;
}

std::vector<Layer> Shield() {
    return {
        {Polygon(ShieldPoints(1.0f), OUTLINE), Flat(0x0E2A6B)},
        {Polygon(ShieldPoints(1.0f)), Vertical(0x8FD0FF, 0x2F6FE0)},
        {Polygon(ShieldPoints(0.68f)), Vertical(0xD8F0FF, 0x6AB0FF)},
        {Capsule({0.5f, 0.24f}, {0.5f, 0.74f}, 0.05f), Flat(0x2F6FE0)},
        {Capsule({0.26f, 0.24f}, {0.38f, 0.18f}, 0.03f), Tinted(SHINE)},
    };
}

// Two lobes and a triangle whose growth of 0.02 rounds the tip and takes it from 0.90 to 0.92.
// Heart and HeartBlock share this field, so a change here alters both.
Field HeartField() {
    return Union(Union(Circle({0.31f, 0.38f}, 0.22f), Circle({0.69f, 0.38f}, 0.22f)),
                 Polygon({{0.12f, 0.48f}, {0.88f, 0.48f}, {0.5f, 0.90f}}, 0.02f));
}

std::vector<Layer> Heart() {
    Field heart = HeartField();
    return {
        {[heart](glm::vec2 p) { return heart(p) - OUTLINE; }, Flat(0x6E0A1E)},
        {heart, Vertical(0xFF8A9A, 0xE8213F)},
        {Capsule({0.5f, 0.36f}, {0.5f, 0.66f}, 0.06f), Flat(0xFFFFFF)},
        {Capsule({0.35f, 0.51f}, {0.65f, 0.51f}, 0.06f), Flat(0xFFFFFF)},
        {Capsule({0.20f, 0.32f}, {0.28f, 0.24f}, 0.035f), Tinted(SHINE)},
    };
}

std::vector<Layer> HeartBlock() {
    Field heart = HeartField();
    Field slash = Capsule({0.16f, 0.16f}, {0.84f, 0.84f}, 0.07f);
    // The bar's outline comes after the heart's fill, so the bar keeps a dark rim where it crosses
    // the heart.
    return {
        {[heart](glm::vec2 p) { return heart(p) - OUTLINE; }, Flat(0x3A2030)},
        {heart, Vertical(0xD9A0AA, 0x9C5A66)},
        {[slash](glm::vec2 p) { return slash(p) - OUTLINE; }, Flat(0x3A2030)},
        {slash, Flat(0xE8384F)},
    };
}

// A fat arrow pointing up or down, in the stat's colours.
std::vector<Layer> Arrow(bool up, uint32_t light, uint32_t dark) {
    std::vector<glm::vec2> arrow = {{0.5f, 0.06f},  {0.92f, 0.50f}, {0.67f, 0.50f}, {0.67f, 0.93f},
                                    {0.33f, 0.93f}, {0.33f, 0.50f}, {0.08f, 0.50f}};
    if (!up)
        for (glm::vec2& p : arrow) p.y = 1.0f - p.y;
    glm::vec2 shineFrom = up ? glm::vec2{0.24f, 0.44f} : glm::vec2{0.40f, 0.14f};
    glm::vec2 shineTo = up ? glm::vec2{0.44f, 0.22f} : glm::vec2{0.40f, 0.40f};
    // The gradient is swapped for a down arrow, so the light end is at the tip either way.
    return {
        {Polygon(arrow, OUTLINE), Flat(0x1B1B33)},
        {Polygon(arrow), up ? Vertical(light, dark) : Vertical(dark, light)},
        {Capsule(shineFrom, shineTo, 0.035f), Tinted(SHINE)},
    };
}

std::vector<Layer> Speaker() {
    std::vector<glm::vec2> cone = {{0.10f, 0.36f}, {0.30f, 0.36f}, {0.54f, 0.14f},
                                   {0.54f, 0.86f}, {0.30f, 0.64f}, {0.10f, 0.64f}};
    auto wave = [](float r) -> Field {
        return [r](glm::vec2 p) {
            // A ring 0.035 to each side of radius r. The max on the next line keeps only what lies
            // right of x 0.64, leaving an arc.
            float ring = std::abs(glm::length(p - glm::vec2(0.46f, 0.5f)) - r) - 0.035f;
            return std::max(ring, 0.64f - p.x);
        };
    };
    Field waves = Union(wave(0.24f), wave(0.38f));
    return {
        {Polygon(cone, OUTLINE), Flat(0x12163F)},
        {[waves](glm::vec2 p) { return waves(p) - OUTLINE; }, Flat(0x12163F)},
        {Polygon(cone), Vertical(0x8FA0FF, 0x3A48C8)},
        {waves, Vertical(0x8FA0FF, 0x3A48C8)},
    };
}

// Everything is placed along the direction from tip to hilt, so the two must differ. Grip and
// pommel go on beyond hilt, to 0.19 + 0.06 = 0.25, and the outline adds 0.055; callers have to
// leave that much room in the cell.
std::vector<Layer> SwordAt(glm::vec2 tip, glm::vec2 hilt) {
    glm::vec2 along = glm::normalize(hilt - tip), across{-along.y, along.x};
    glm::vec2 guard = hilt - along * 0.02f;
    Field blade = Capsule(tip, guard, 0.07f);
    Field cross = Capsule(guard - across * 0.15f, guard + across * 0.15f, 0.045f);
    Field grip = Capsule(hilt, hilt + along * 0.14f, 0.045f);
    Field pommel = Circle(hilt + along * 0.19f, 0.06f);
    Field all = Union(Union(blade, cross), Union(grip, pommel));
    return {
        {[all](glm::vec2 p) { return all(p) - OUTLINE; }, Flat(0x1E2233)},
        {blade, Vertical(0xFFFFFF, 0xA8B4D0)},
        {Capsule(tip + along * 0.05f, guard - along * 0.05f, 0.018f), Flat(0x7C88A8)},
        {grip, Flat(0x8A4B1F)},
        {cross, Vertical(0xFFE27A, 0xE89400)},
        {pommel, Vertical(0xFFE27A, 0xE89400)},
    };
}

std::vector<Layer> Sword() {
    return SwordAt({0.84f, 0.16f}, {0.34f, 0.66f});
}

// The second sword is added whole, outline included, so it lies on top and its rim separates the
// two where they cross.
std::vector<Layer> Swords() {
    std::vector<Layer> layers = SwordAt({0.86f, 0.14f}, {0.36f, 0.64f});
    std::vector<Layer> other = SwordAt({0.14f, 0.14f}, {0.64f, 0.64f});
    layers.insert(layers.end(), other.begin(), other.end());
    return layers;
}

std::vector<Layer> Burst() {
    std::vector<glm::vec2> outer = StarPoints({0.5f, 0.5f}, 0.47f, 0.27f, 8);
    std::vector<glm::vec2> inner = StarPoints({0.5f, 0.5f}, 0.28f, 0.15f, 8);
    return {
        {Polygon(outer, OUTLINE), Flat(0x6B1400)},
        {Polygon(outer), Vertical(0xFF9A3D, 0xE8300F)},
        {Polygon(inner), Vertical(0xFFF59A, 0xFFB000)},
    };
}

std::vector<Layer> Target() {
    glm::vec2 c{0.5f, 0.5f};
    return {
        {Circle(c, 0.44f + OUTLINE), Flat(0x4A0A14)}, {Circle(c, 0.44f), Flat(0xE8384F)},
        {Circle(c, 0.33f), Flat(0xFFFFFF)},           {Circle(c, 0.22f), Flat(0xE8384F)},
        {Circle(c, 0.10f), Flat(0xFFFFFF)},
    };
}

std::vector<Layer> Bag() {
    Field sack = Union(Circle({0.5f, 0.63f}, 0.31f),
                       Polygon({{0.36f, 0.22f}, {0.64f, 0.22f}, {0.72f, 0.46f}, {0.28f, 0.46f}}));
    Field ears = Union(Circle({0.36f, 0.15f}, 0.09f), Circle({0.64f, 0.15f}, 0.09f));
    Field all = Union(sack, ears);
    return {
        {[all](glm::vec2 p) { return all(p) - OUTLINE; }, Flat(0x3D1F08)},
        {ears, Vertical(0xE0A060, 0xB8732E)},
        {sack, Vertical(0xE8B070, 0xA8621F)},
        {Capsule({0.34f, 0.30f}, {0.66f, 0.30f}, 0.04f), Flat(0x6B3A12)},
        {Capsule({0.30f, 0.52f}, {0.36f, 0.44f}, 0.035f), Tinted(Color{255, 240, 210, 170})},
    };
}

// A glass flask with a cork; round bodies for potions, tall ones for brews. `liquid` fills
// the lower part.
std::vector<Layer> Flask(bool round, uint32_t light, uint32_t dark) {
    Field body =
        round ? Circle({0.5f, 0.64f}, 0.30f) : Capsule({0.5f, 0.50f}, {0.5f, 0.76f}, 0.20f);
    Field neck = Capsule({0.5f, 0.18f}, {0.5f, 0.40f}, 0.10f);
    Field glass = Union(body, neck);
    Field cork = Capsule({0.5f, 0.10f}, {0.5f, 0.16f}, 0.09f);
    Field all = Union(glass, cork);
    // The liquid is cut from body, not glass, so the neck stays empty. A round body spans y 0.34
    // to 0.94 and is filled from 0.50 down.
    return {
        {[all](glm::vec2 p) { return all(p) - OUTLINE; }, Flat(0x1E1A33)},
        {glass, Tinted(Color{235, 245, 255, 255})},
        {Below(body, round ? 0.50f : 0.46f), Vertical(light, dark)},
        {cork, Vertical(0xD9A066, 0x9C6230)},
        {Capsule({0.34f, 0.58f}, {0.38f, 0.48f}, 0.03f), Tinted(SHINE)},
    };
}

std::vector<Layer> With(std::vector<Layer> layers, std::vector<Layer> more) {
    layers.insert(layers.end(), more.begin(), more.end());
    return layers;
}

std::vector<Layer> Plus(glm::vec2 c, float arm, float width, uint32_t rgb) {
    return {{Capsule(c - glm::vec2(0, arm), c + glm::vec2(0, arm), width), Flat(rgb)},
            {Capsule(c - glm::vec2(arm, 0), c + glm::vec2(arm, 0), width), Flat(rgb)}};
}

// A cup with a straw; `cream` tops it for the shake.
std::vector<Layer> Cup(uint32_t light, uint32_t dark, bool cream) {
    Field cup = Polygon({{0.20f, 0.30f}, {0.80f, 0.30f}, {0.70f, 0.92f}, {0.30f, 0.92f}});
    Field straw = Capsule({0.56f, 0.34f}, {0.72f, 0.06f}, 0.04f);
    Field top = Union(Union(Circle({0.34f, 0.30f}, 0.12f), Circle({0.50f, 0.24f}, 0.14f)),
                      Circle({0.66f, 0.30f}, 0.12f));
    // Without cream the cup is joined a second time, which changes nothing and keeps the cream out
    // of the outline.
    Field all = Union(Union(cup, straw), cream ? top : cup);
    std::vector<Layer> layers = {
        {[all](glm::vec2 p) { return all(p) - OUTLINE; }, Flat(0x2A1430)},
        {straw, Flat(0xFF5A8A)},
        {cup, Vertical(light, dark)},
        {Capsule({0.22f, 0.44f}, {0.78f, 0.44f}, 0.035f), Flat(0xFFFFFF)},
        {Capsule({0.30f, 0.52f}, {0.33f, 0.80f}, 0.03f), Tinted(SHINE)},
    };
    // Added last, so the cream covers the straw where it enters the cup.
    if (cream) layers.push_back({top, Vertical(0xFFFFFF, 0xF0DDE8)});
    return layers;
}

std::vector<Layer> Dart() {
    Field needle = Capsule({0.14f, 0.86f}, {0.56f, 0.44f}, 0.035f);
    Field body = Capsule({0.46f, 0.54f}, {0.68f, 0.32f}, 0.08f);
    Field fins = Polygon({{0.62f, 0.38f}, {0.74f, 0.06f}, {0.94f, 0.26f}, {0.62f, 0.38f}});
    Field fins2 = Polygon({{0.60f, 0.40f}, {0.92f, 0.30f}, {0.72f, 0.10f}});
    Field all = Union(Union(needle, body), Union(fins, fins2));
    // The body is painted after needle and fins and covers the ends where they join it.
    return {
        {[all](glm::vec2 p) { return all(p) - OUTLINE; }, Flat(0x1A1230)},
        {needle, Flat(0xC9CED9)},
        {Union(fins, fins2), Vertical(0xB8F58A, 0x3FA52A)},
        {body, Vertical(0xC98AFF, 0x7A3FE0)},
        {Circle({0.16f, 0.86f}, 0.06f), Flat(0x8AE040)},
    };
}

std::vector<Layer> Claw() {
    std::vector<Layer> layers;
    for (int i = 0; i < 3; ++i) {
        float x = 0.18f + 0.26f * static_cast<float>(i);
        std::vector<glm::vec2> claw = {{x, 0.90f},
                                       {x + 0.20f, 0.90f},
                                       {x + 0.18f, 0.50f},
                                       {x + 0.26f, 0.10f},
                                       {x + 0.02f, 0.46f}};
        layers.push_back({Polygon(claw, OUTLINE), Flat(0x3A2000)});
        layers.push_back({Polygon(claw), Vertical(0xFFFFFF, 0xE8C46A)});
    }
    std::vector<Layer> spark = Plus({0.16f, 0.18f}, 0.10f, 0.03f, 0xFFC83D);
    layers.insert(layers.end(), spark.begin(), spark.end());
    return layers;
}

// The up and down icons of a stat share two colours and differ only in the flag. An icon with no
// case drops out of the switch to the empty list, and its cell stays transparent.
std::vector<Layer> Painting(Icon icon) {
    switch (icon) {
        case Icon::Coin:
            return Coin();
        case Icon::Energy:
            return Energy();
        case Icon::Gem:
            return Gem();
        case Icon::Cooldown:
            return Cooldown();
        case Icon::Star:
            return Star();
        case Icon::Skull:
            return Skull();
        case Icon::Sleep:
            return Sleep();
        case Icon::Stun:
            return Stun();
        case Icon::Shield:
            return Shield();
        case Icon::Heart:
            return Heart();
        case Icon::HeartBlock:
            return HeartBlock();
        case Icon::AttackUp:
            return Arrow(true, 0xFF9A7A, 0xD62D20);
        case Icon::AttackDown:
            return Arrow(false, 0xFF9A7A, 0xD62D20);
        case Icon::DefenceUp:
            return Arrow(true, 0x8FC8FF, 0x1C5FD0);
        case Icon::DefenceDown:
            return Arrow(false, 0x8FC8FF, 0x1C5FD0);
        case Icon::SpeedUp:
            return Arrow(true, 0x8FF5C0, 0x12A06A);
        case Icon::SpeedDown:
            return Arrow(false, 0x8FF5C0, 0x12A06A);
        case Icon::LuckUp:
            return Arrow(true, 0xFFF07A, 0xE89400);
        case Icon::LuckDown:
            return Arrow(false, 0xFFF07A, 0xE89400);
        case Icon::Speaker:
            return Speaker();
        case Icon::Sword:
            return Sword();
        case Icon::Swords:
            return Swords();
        case Icon::Burst:
            return Burst();
        case Icon::Target:
            return Target();
        case Icon::Bag:
            return Bag();
        case Icon::Potion:
            return Flask(true, 0xFF7A7A, 0xD61F3A);
        case Icon::SuperPotion:
            return With(Flask(true, 0xE08AFF, 0x8A2FD0),
                        Plus({0.5f, 0.70f}, 0.10f, 0.04f, 0xFFFFFF));
        case Icon::CureAll:
            return With(Flask(false, 0xFFF07A, 0xF2A100),
                        Plus({0.5f, 0.66f}, 0.09f, 0.035f, 0xFFFFFF));
        case Icon::Antidote:
            return With(Flask(true, 0x9CF58A, 0x2FA52A),
                        Plus({0.5f, 0.70f}, 0.08f, 0.045f, 0xFFFFFF));
        case Icon::Juice:
            return Cup(0xFFC04D, 0xFF6A00, false);
        case Icon::Shake:
            return Cup(0xFF9AD0, 0xD63F8A, true);
        case Icon::Dart:
            return Dart();
        case Icon::Brew:
            return With(Flask(false, 0xFF6A4D, 0x9E1030),
                        {{Circle({0.70f, 0.20f}, 0.06f), Flat(0xFF9A7A)},
                         {Circle({0.80f, 0.08f}, 0.04f), Flat(0xFF9A7A)}});
        case Icon::Claw:
            return Claw();
        case Icon::Count:
            break;
    }
    return {};
}

// Straight-alpha "over" of one layer sample onto what is there.
void Over(float& r, float& g, float& b, float& a, Color c, float coverage) {
    // The layer's own opacity times its share of the pixel: alpha 200 at half coverage gives 0.39.
    float sa = static_cast<float>(c.a) / 255.0f * coverage;
    float outA = sa + a * (1.0f - sa);
    if (outA <= 0.0f) return;
    auto mix = [&](float dst, uint8_t src) {
        // Dividing by outA keeps out the black an empty pixel starts with. Half coverage of an
        // opaque layer over nothing gives outA 0.5 and the layer's full colour, so soft edges do
        // not darken.
        return (static_cast<float>(src) / 255.0f * sa + dst * a * (1.0f - sa)) / outA;
    };
    r = mix(r, c.r);
    g = mix(g, c.g);
    b = mix(b, c.b);
    a = outA;
}

}  // namespace

// Returns the pixels row by row from the top, with colour not multiplied by alpha. Cells without
// an icon stay 0. ICON_COLUMNS * ICON_ROWS has to be at least ICON_COUNT, or the writes would run
// past the end.
std::vector<uint32_t> PaintIconSheet() {
    const int width = ICON_CELL * ICON_COLUMNS;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * ICON_CELL * ICON_ROWS, 0);
    const float cell = static_cast<float>(ICON_CELL);
    for (int icon = 0; icon < ICON_COUNT; ++icon) {
        const std::vector<Layer> layers = Painting(static_cast<Icon>(icon));
        const int left = icon % ICON_COLUMNS * ICON_CELL, top = icon / ICON_COLUMNS * ICON_CELL;
        for (int y = 0; y < ICON_CELL; ++y)
            for (int x = 0; x < ICON_CELL; ++x) {
                // Samples at the pixel's centre. Only pixels of this cell are visited, so a shape
                // reaching past 0 or 1 is cut off and cannot spill into a neighbour.
                glm::vec2 p{(static_cast<float>(x) + 0.5f) / cell,
                            (static_cast<float>(y) + 0.5f) / cell};
                float r = 0, g = 0, b = 0, a = 0;
                for (const Layer& layer : layers) {
                    // Multiplying by cell turns the distance into pixels. On the edge coverage is
                    // 0.5, a quarter pixel inside it is 0.75, and from half a pixel outside it is
                    // 0.
                    float coverage = std::clamp(0.5f - layer.field(p) * cell, 0.0f, 1.0f);
                    if (coverage > 0.0f) Over(r, g, b, a, layer.color(p), coverage);
                }
                // Adding 0.5 before the cast rounds to nearest: 0.5 gives 128 rather than 127.
                auto byte = [](float v) {
                    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                pixels[static_cast<size_t>((top + y) * width + left + x)] =
                    Color{byte(r), byte(g), byte(b), byte(a)}.Packed();
            }
    }
    return pixels;
}

}  // namespace klonky
