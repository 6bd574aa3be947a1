/*
 * Draws an egg whose motion comes entirely from its object's AnimationController. Each draw reads
 * the current state and its time, WobbleAndOpen turns them into a tilt and an opening fraction,
 * and DrawWorld builds the shell, speckles and zigzag from those two numbers. The egg stores no
 * animation progress of its own. Awake makes sure the controller has the states before they are
 * needed.
 */
#include "game/art/EggModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/CartoonPen.h"
#include "engine/world/Shading.h"

namespace klonky {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float OPEN_SECONDS = 1.2f;
// Seconds into OPEN at which the shell splits. The event, the end of the wobble, the start of the
// lid's flight and the full zigzag all use it, and it must stay below OPEN_SECONDS, whose
// difference from it is a divisor.
constexpr float CRACK_AT = 0.45f;

// Egg outline in units of its height: flat-ish bottom, narrower top.
glm::vec2 EggPoint(float t) {
    // t runs from the bottom (0) up the right side to the top (pi) and back down the left. The
    // last factor of x shrinks the width from 1 at the bottom to 0.78 at the top.
    float y = 0.5f - 0.5f * std::cos(t);
    float x = 0.37f * std::sin(t) * (1.0f - 0.22f * y);
    return {x, y};
}

}  // namespace

// States already present are kept, so a controller can bring its own. The lengths 2.6 and 0.8 are
// repeated as literals in WobbleAndOpen and have to change together with it.
void EggModel::AddStandardStates(AnimationController& c) {
    if (!c.HasState(IDLE)) c.AddState({IDLE, 2.6f, true, "", "", {}});
    if (!c.HasState(SHAKE)) c.AddState({SHAKE, 0.8f, false, IDLE, "", {}});
    if (!c.HasState(OPEN)) c.AddState({OPEN, OPEN_SECONDS, false, "", "", {{CRACK_AT, CRACK}}});
    c.AddTransition(OPEN_FLAG, true, OPEN);
    c.AddTransition(OPEN_FLAG, false, IDLE);
    c.Play(IDLE);
}

AnimationController& EggModel::Animator() {
    if (auto* a = gameObject().GetComponent<AnimationController>()) return *a;
    auto& a = gameObject().AddComponent<AnimationController>();
    AddStandardStates(a);
    return a;
}

void EggModel::Awake() {
    AnimationController& a = Animator();
    // A controller that Animator just created already has OPEN, so this fills only one that was on
    // the object beforehand without it, and the transitions are not added twice.
    if (!a.HasState(OPEN)) AddStandardStates(a);
}

glm::vec2 EggModel::WobbleAndOpen(const std::string& state, float s, float time) {
    // The swing fades to zero at 0.8 s, the length of the state, so the return to idle does not
    // jump.
    if (state == SHAKE) return {0.22f * std::sin(s * 28.0f) * (1.0f - s / 0.8f), 0.0f};
    if (state == OPEN) {
        float before = std::clamp(s / CRACK_AT, 0.0f, 1.0f);
        float wobble = s < CRACK_AT ? 0.16f * std::sin(s * 40.0f) * before : 0.0f;
        // Stays 0 until the crack, then rises linearly: at 0.825 s it is 0.375 / 0.75 = 0.5.
        return {wobble, std::clamp((s - CRACK_AT) / (OPEN_SECONDS - CRACK_AT), 0.0f, 1.0f)};
    }
    // Idle: mostly still, with a little wiggle each cycle.
    float phase = std::fmod(s, 2.6f);
    // Only the last 0.6 s of each cycle wiggles, fading out by the wrap. The slow sway below uses
    // the running time instead, so it does not restart with the state.
    float wiggle =
        phase > 2.0f ? 0.09f * std::sin((phase - 2.0f) * 20.0f) * (2.6f - phase) / 0.6f : 0.0f;
    return {wiggle + 0.015f * std::sin(time * 1.3f), 0.0f};
}

void EggModel::DrawWorld(const WorldView& view, DrawList& list) {
    AnimationController& a = Animator();
    glm::vec3 feet = transform().Position();
    auto p = view.Project(feet);
    if (!p) return;
    // The egg's height in pixels. Pen coordinates are fractions of it, and an egg under two pixels
    // is skipped.
    float unit = Height * transform().LocalScale().y * view.PixelsPerUnit(p->depth);
    if (unit < 2.0f) return;
    glm::vec2 wo =
        WobbleAndOpen(a.CurrentState(), a.StateTime(), static_cast<float>(Time::Elapsed()));
    const Material& m = GetMaterial();
    CreaturePalette pal = PaletteFor(ColourType);
    Color shell = Shading::Lighten(pal.Body, 0.15f);

    list.AddEllipse(p->screen, glm::vec2(0.34f, 0.07f) * unit, 0, Color{20, 30, 60, 70});
    CartoonPen pen(list, p->screen, unit, 1.0f);
    pen.SetMaterial(&m);
    pen.SetPose(wo.x, 1.0f, 1.0f, 0.0f);

    constexpr int N = 40;
    const float crackY = 0.56f;
    float open = wo.y;
    std::vector<glm::vec2> lower, upper;
    for (int i = 0; i < N; ++i) {
        glm::vec2 q = EggPoint(2.0f * PI * static_cast<float>(i) / static_cast<float>(N));
        (q.y <= crackY ? lower : upper).push_back(q);
    }
    if (open <= 0.0f) {
        std::vector<glm::vec2> all;
        for (int i = 0; i < N; ++i)
            all.push_back(EggPoint(2.0f * PI * static_cast<float>(i) / static_cast<float>(N)));
        pen.Polygon(all, pen.Paint(shell));
    } else {
        pen.Polygon(lower, pen.Paint(shell));
        // The lid flies up and tumbles off.
        float lift = open * 0.55f, spin = open * 1.2f;
        glm::vec2 pivot{0.0f, crackY};
        for (auto& q : upper) {
            glm::vec2 d = q - pivot;
            q = pivot +
                glm::vec2(d.x * std::cos(spin) - d.y * std::sin(spin),
                          d.x * std::sin(spin) + d.y * std::cos(spin)) +
                glm::vec2(open * 0.25f, lift);
        }
        upper.push_back(glm::vec2(0.3f, crackY) + glm::vec2(open * 0.25f, lift));
        // The lid stays opaque until open is 0.6 and then fades to nothing at 1. The clamp keeps
        // the value within a byte.
        uint8_t alpha =
            static_cast<uint8_t>(255.0f * std::clamp(1.0f - (open - 0.6f) / 0.4f, 0.0f, 1.0f));
        pen.Polygon(upper, pen.Paint(shell).WithAlpha(alpha));
    }
    // Soft shading: a shadowed crescent low on the right, a highlight high on the left.
    pen.FlatEllipse({0.09f, 0.3f}, {0.2f, 0.24f}, 0.2f,
                    pen.Paint(Shading::Scale(shell, 0.85f)).WithAlpha(120));
    pen.FlatEllipse({-0.12f, 0.66f}, {0.07f, 0.12f}, -0.35f, Color{255, 255, 255, 150});
    // Speckles and a zigzag band, in the palette's darker and lighter colours.
    uint32_t s = Seed * 2654435761u;
    for (int k = 0; k < 9; ++k) {
        // The sequence depends only on Seed, so the speckles stay put from frame to frame. It
        // advances before the skip below, so hiding one speckle does not move the others.
        s = s * 1664525u + 1013904223u;
        float y = 0.12f + 0.7f * static_cast<float>((s >> 8) & 0xff) / 255.0f;
        if (open > 0.0f && y > crackY - 0.04f) continue;
        // Inverts EggPoint's height formula to get the half-width at y; 0.7 of it keeps speckle
        // centres away from the edge.
        float maxX = EggPoint(std::acos(1.0f - 2.0f * y)).x * 0.7f;
        float x = (static_cast<float>((s >> 16) & 0xff) / 255.0f * 2.0f - 1.0f) * maxX;
        float r = 0.025f + 0.02f * static_cast<float>((s >> 4) & 0xf) / 15.0f;
        pen.FlatEllipse({x, y}, {r, r * 0.85f}, 0, pen.Paint(k % 3 == 0 ? pal.Light : pal.Dark));
    }
    std::vector<glm::vec2> zig;
    for (int k = 0; k <= 8; ++k) {
        float x = -0.3f + 0.6f * static_cast<float>(k) / 8.0f;
        zig.push_back({x, crackY + (k % 2 == 0 ? 0.025f : -0.025f)});
    }
    if (open > 0.0f) {
        pen.Line(zig, 0.03f, pen.Ink());
    } else if (a.CurrentState() == OPEN && a.StateTime() > CRACK_AT * 0.4f) {
        // The crack grows from left to right: at 0.3 s, 8 * 0.667 truncates to 5, giving 6 of the
        // 9 points. The min keeps the count within zig.
        pen.Line(std::span(zig).subspan(
                     0, 1 + static_cast<size_t>(8.0f * std::min(1.0f, a.StateTime() / CRACK_AT))),
                 0.02f, pen.Ink());
    } else {
        pen.Line(zig, 0.035f, pen.Paint(pal.Accent));
    }
}

}  // namespace klonky
