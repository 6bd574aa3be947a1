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
struct Layer {
    Field field;
    std::function<Color(glm::vec2)> color;
};

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

float PolygonField(glm::vec2 p, std::span<const glm::vec2> points) {
    bool inside = false;
    float best = 1e9f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        glm::vec2 a = points[i], b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        best = std::min(best, SegmentDistance(p, a, b));
    }
    return inside ? -best : best;
}

Field Circle(glm::vec2 c, float r) {
    return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}
Field Polygon(std::vector<glm::vec2> points, float grow = 0.0f) {
    return
        [points = std::move(points), grow](glm::vec2 p) { return PolygonField(p, points) - grow; };
}
Field Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [=](glm::vec2 p) { return SegmentDistance(p, a, b) - r; };
}
std::function<Color(glm::vec2)> Flat(uint32_t rgb) {
    return [c = Color::Rgb(rgb)](glm::vec2) { return c; };
}
std::function<Color(glm::vec2)> Vertical(uint32_t top, uint32_t bottom) {
    return [a = Color::Rgb(top), b = Color::Rgb(bottom)](glm::vec2 p) {
        return Color::Lerp(a, b, std::clamp(p.y, 0.0f, 1.0f));
    };
}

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
        float angle = std::atan2(d.x, -d.y);  // clockwise from twelve
        if (angle < 0) angle += 2 * pi;
        float inWedge = angle <= pi * 2.0f / 3.0f ? -1.0f : 1.0f;
        return std::max(glm::length(d) - 0.30f, inWedge * 0.02f);
    };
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

// Straight-alpha "over" of one layer sample onto what is there.
void Over(float& r, float& g, float& b, float& a, Color c, float coverage) {
    float sa = static_cast<float>(c.a) / 255.0f * coverage;
    float outA = sa + a * (1.0f - sa);
    if (outA <= 0.0f) return;
    auto mix = [&](float dst, uint8_t src) {
        return (static_cast<float>(src) / 255.0f * sa + dst * a * (1.0f - sa)) / outA;
    };
    r = mix(r, c.r);
    g = mix(g, c.g);
    b = mix(b, c.b);
    a = outA;
}

}  // namespace

std::vector<uint32_t> PaintIconStrip() {
    const std::array<std::vector<Layer>, ICON_COUNT> icons = {Coin(), Energy(), Gem(), Cooldown(),
                                                              Star()};
    const int width = ICON_CELL * ICON_COUNT;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * ICON_CELL, 0);
    const float cell = static_cast<float>(ICON_CELL);
    for (int icon = 0; icon < ICON_COUNT; ++icon)
        for (int y = 0; y < ICON_CELL; ++y)
            for (int x = 0; x < ICON_CELL; ++x) {
                glm::vec2 p{(static_cast<float>(x) + 0.5f) / cell,
                            (static_cast<float>(y) + 0.5f) / cell};
                float r = 0, g = 0, b = 0, a = 0;
                for (const Layer& layer : icons[static_cast<size_t>(icon)]) {
                    float coverage = std::clamp(0.5f - layer.field(p) * cell, 0.0f, 1.0f);
                    if (coverage > 0.0f) Over(r, g, b, a, layer.color(p), coverage);
                }
                auto byte = [](float v) {
                    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                pixels[static_cast<size_t>(y * width + icon * ICON_CELL + x)] =
                    Color{byte(r), byte(g), byte(b), byte(a)}.Packed();
            }
    return pixels;
}

}  // namespace klonky
