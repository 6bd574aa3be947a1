#pragma once
// The look shared by everything in the world: one light from the upper left, soft flat
// shading, and bold dark outlines whose width follows the on-screen size.
#include <algorithm>
#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace klonky::Shading {

inline const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.35f));
inline constexpr Color OUTLINE = Color::Rgb(0x2a2340);

// Multiplies the colour's brightness (k < 1 darker, k > 1 lighter, saturating).
constexpr Color Scale(Color c, float k) {
    auto f = [k](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
    };
    return {f(c.r), f(c.g), f(c.b), c.a};
}
// Towards white by t (highlights that keep the hue).
constexpr Color Lighten(Color c, float t) {
    return Color::Lerp(c, Color{255, 255, 255, c.a}, t);
}

// Brightness of a face with this (unit) normal: never black, top faces brightest.
inline float Light(glm::vec3 normal) {
    float d = std::max(0.0f, glm::dot(normal, LIGHT));
    return 0.68f + 0.38f * d;
}
inline Color Lit(Color c, glm::vec3 normal) {
    return Scale(c, Light(normal));
}

// The colour faded into the far haze: untouched before `start`, 85 % haze from `end` on.
inline Color Hazed(Color c, Color haze, float depth, float start, float end) {
    float k = std::clamp((depth - start) / std::max(end - start, 0.01f), 0.0f, 1.0f);
    return Color::Lerp(c, haze.WithAlpha(c.a), k * 0.85f);
}

// Outline width in pixels for an object drawn at `pixelsPerUnit`.
inline float OutlineWidth(float pixelsPerUnit, float worldWidth = 0.05f) {
    return std::clamp(worldWidth * pixelsPerUnit, 1.0f, 7.0f);
}

}  // namespace klonky::Shading
