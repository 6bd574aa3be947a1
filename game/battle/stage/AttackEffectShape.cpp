/*
 * Draws an attack effect as flat shapes on the screen, placed by projecting the object's world
 * position each time. One progress value from 0 to 1, read from the object's animator, drives the
 * shapes, so no animation state is stored here between frames. The beam is the exception: it takes
 * its width from the object's scale and its wobble from the clock. Apart from the speed lines,
 * which span the output, sizes scale with a pixel unit worked out at the object's depth.
 */
#include "game/battle/stage/AttackEffectShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/AnimationController.h"

namespace klonky {
namespace {

constexpr float TAU = 6.2831853f;
constexpr Color INK = Color::Rgb(0x3a1d00);

// 0 -> 1 -> 0 over the effect, quick in, slower out.
float Flare(float t) {
    // Peaks a quarter of the way through: t = 0.125 gives 0.5 on the way up and t = 0.625 gives
    // 0.5 on the way down. Both ends give 0, so shapes faded by it start and finish invisible.
    return t < 0.25f ? t / 0.25f : std::max(0.0f, 1.0f - (t - 0.25f) / 0.75f);
}

}  // namespace

// An animator outside its Attack state counts as finished, and at 1 the animator-driven shapes
// have faded out or are skipped, so a resting effect leaves nothing on screen. The clamp holds the
// time at 1 once the clip has run past its end. With no animator the progress stays at 0.
float AttackEffectShape::Progress() const {
    if (auto* animator = gameObject().GetComponent<AnimationController>())
        return animator->IsInState("Attack") ? std::clamp(animator->NormalizedTime(), 0.0f, 1.0f)
                                             : 1.0f;
    return 0.0f;
}

void AttackEffectShape::DrawWorld(const WorldView& view, DrawList& list) {
    glm::vec3 centre = transform().Position();
    auto c = view.Project(centre);
    if (!c) return;
    float unit = view.PixelsPerUnit(c->depth) * Size;
    float t = Progress();
    glm::vec2 at = c->screen;
    Color main = GetMaterial().Apply(Main);
    Color edge = GetMaterial().Apply(Edge);
    std::vector<glm::vec2> pts;

    switch (EffectKind) {
        case Kind::Slash: {
            // Crescents swept one after another across the target, each a fat arc that thins.
            for (int i = 0; i < Count; ++i) {
                float start = static_cast<float>(i) / static_cast<float>(Count + 1);
                // Each slash starts 1 / (Count + 1) after the one before and lasts 1.25 times
                // that, so neighbours overlap a little. With Count = 3 they start at 0, 0.25 and
                // 0.5, last 0.3125 each, and the final one is over at 0.8125.
                float local =
                    std::clamp((t - start) * static_cast<float>(Count + 1) * 0.8f, 0.0f, 1.0f);
                if (local <= 0.0f || local >= 1.0f) continue;
                float tilt = (i % 2 == 0 ? -0.7f : 0.7f) + 0.2f * static_cast<float>(i);
                glm::vec2 offset{(static_cast<float>(i % 3) - 1.0f) * unit * 0.18f, 0.0f};
                pts.clear();
                // The arc reaches its full length at local = 0.625 and from then on only thins and
                // fades. A sweep of 0.5 covers tilt - 1.1 to tilt radians, and a full one reaches
                // tilt + 1.1.
                float sweep = std::min(local * 1.6f, 1.0f);
                for (int k = 0; k <= 16; ++k) {
                    float a = tilt + (static_cast<float>(k) / 16.0f * sweep - 0.5f) * 2.2f;
                    pts.push_back(at + offset + glm::vec2(std::cos(a), std::sin(a)) * unit * 0.5f);
                }
                float fade = 1.0f - local;
                list.AddPolyline(pts, unit * 0.16f * fade + 2.0f, edge.Faded(fade));
                list.AddPolyline(pts, unit * 0.07f * fade + 1.5f, main.Faded(fade));
            }
            break;
        }
        case Kind::Punch: {
            // A starburst that pops out and fades, with a white core: the moment of impact.
            float f = Flare(t);
            float r = unit * (0.25f + 0.45f * std::sqrt(t));
            pts.clear();
            for (int k = 0; k < 20; ++k) {
                float a = TAU * static_cast<float>(k) / 20.0f;
                // Alternate points are pulled in to 0.55 of the radius, which makes a star of ten
                // spikes. That outline is not convex, so it is filled below as triangles fanned
                // out from the centre.
                float rr = (k % 2 == 0) ? r : r * 0.55f;
                pts.push_back(at + glm::vec2(std::cos(a), std::sin(a)) * rr);
            }
            // A dark rim first, so the burst is a solid shape on any background.
            for (size_t k = 0; k < pts.size(); ++k) {
                glm::vec2 tri[3] = {at, at + (pts[k] - at) * 1.15f,
                                    at + (pts[(k + 1) % pts.size()] - at) * 1.15f};
                list.AddConvexPolygon(tri, INK.Faded(f));
            }
            for (size_t k = 0; k < pts.size(); ++k) {
                glm::vec2 tri[3] = {at, pts[k], pts[(k + 1) % pts.size()]};
                list.AddConvexPolygon(tri, edge.Faded(f));
            }
            list.AddCircle(at, r * 0.45f, main.Faded(f));
            break;
        }
        case Kind::Teeth: {
            // Jaws that snap shut (again and again for a flurry of bites).
            float cycles = static_cast<float>(Count);
            float phase = std::fmod(t * cycles, 1.0f);
            // The jaws are widest apart at the start and end of a cycle and meet halfway, where
            // the cosine crosses zero. Count = 3 therefore snaps shut at t = 1/6, 1/2 and 5/6.
            float open = std::abs(std::cos(phase * 3.14159f)) * unit * 0.35f;
            float f = 1.0f - std::max(0.0f, t - 0.8f) / 0.2f;
            for (int jaw = -1; jaw <= 1; jaw += 2) {
                float y = at.y + static_cast<float>(jaw) * (open + unit * 0.05f);
                for (int k = 0; k < 5; ++k) {
                    float x = at.x + (static_cast<float>(k) - 2.0f) * unit * 0.16f;
                    glm::vec2 tri[3] = {{x - unit * 0.08f, y},
                                        {x + unit * 0.08f, y},
                                        {x, y - static_cast<float>(jaw) * unit * 0.2f}};
                    list.AddConvexPolygon(tri, main.Faded(f));
                }
                list.AddLine({at.x - unit * 0.42f, y}, {at.x + unit * 0.42f, y}, unit * 0.05f,
                             edge.Faded(f));
            }
            break;
        }
        case Kind::Whirl: {
            // Rings spinning up round the monster.
            float f = Flare(t);
            for (int i = 0; i < 3; ++i) {
                float h = (static_cast<float>(i) - 1.0f) * unit * 0.3f;
                float a = t * TAU * 2.0f + static_cast<float>(i);
                list.AddEllipseRing(at + glm::vec2(0, h),
                                    {unit * (0.45f + 0.1f * static_cast<float>(i)), unit * 0.12f},
                                    0.15f * std::sin(a), unit * 0.05f,
                                    (i == 1 ? edge : main).Faded(f * 0.9f));
            }
            break;
        }
        case Kind::FastLines: {
            // Speed lines streaking across the whole view.
            glm::vec2 size = view.OutputSize();
            float f = Flare(t);
            for (int i = 0; i < 18; ++i) {
                float y = size.y * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
                float len =
                    size.x * (0.25f + 0.3f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f));
                float x =
                    std::fmod(t * size.x * 3.0f + static_cast<float>(i) * 97.0f, size.x + len) -
                    len;
                list.AddLine({x, y}, {x + len, y}, 3.0f + static_cast<float>(i % 3) * 2.0f,
                             main.Faded(0.55f * f));
            }
            break;
        }
        case Kind::SoundWaves: {
            // Rings rolling out of the mouth.
            for (int i = 0; i < Count; ++i) {
                float local =
                    std::fmod(t * 1.5f + static_cast<float>(i) / static_cast<float>(Count), 1.0f);
                // The second factor falls from 1 at t = 0.9 to 0 at t = 1, so rings still on their
                // way out do not vanish abruptly when the attack ends.
                float fade = (1.0f - local) * (t < 0.9f ? 1.0f : (1.0f - t) * 10.0f);
                list.AddRing(at, unit * (0.15f + 0.8f * local), unit * 0.06f,
                             (i % 2 ? edge : main).Faded(fade));
            }
            break;
        }
        case Kind::Beam: {
            // A thick beam from the mouth towards the opponent; opens and closes with its scale.
            glm::vec3 s = transform().LocalScale();
            if (s.x <= 0.001f) return;
            auto end = view.Project(centre + transform().Forward() * 5.0f);
            if (!end) return;
            float w = unit * 0.3f * s.x;
            list.AddLine(at, end->screen, w * 1.4f, edge.Faded(0.8f));
            list.AddLine(at, end->screen, w, main);
            float wobble = std::sin(static_cast<float>(Time::Elapsed()) * 30.0f) * w * 0.15f;
            list.AddCircle(end->screen, w * 1.1f + wobble, edge);
            list.AddCircle(at, w * 0.9f, main);
            break;
        }
    }
}

}  // namespace klonky
