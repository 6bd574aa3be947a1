/*
 * Draws each status effect as flat shapes placed over the monster's projected position, and builds
 * the template that pairs each visual with its controller. The drawing keeps no state: everything
 * follows from the phase that the controller on the same object has written, so equal phases give
 * equal pictures. Sizes are fractions of the monster's height on screen and therefore scale with
 * the camera's distance.
 */
#include "game/monsters/view/StatusVisual.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/monsters/StatusEffectController.h"
#include "game/monsters/StatusEffectManager.h"

namespace klonky {
namespace {

constexpr float TAU = 6.2831853f;

// The point at is the middle of the head's base. With size 10 the tip lies 10 away in the arrow's
// direction and the shaft reaches 9 the other way.
void Arrow(DrawList& list, glm::vec2 at, float size, bool up, Color fill, Color edge) {
    // Screen y grows downwards, so up is negative.
    float d = up ? -1.0f : 1.0f;
    glm::vec2 head[3] = {at + glm::vec2(0, d * size), at + glm::vec2(-size * 0.7f, 0),
                         at + glm::vec2(size * 0.7f, 0)};
    glm::vec2 shaft[4] = {at + glm::vec2(-size * 0.3f, 0), at + glm::vec2(size * 0.3f, 0),
                          at + glm::vec2(size * 0.3f, -d * size * 0.9f),
                          at + glm::vec2(-size * 0.3f, -d * size * 0.9f)};
    list.AddConvexPolygon(shaft, fill);
    list.AddConvexPolygon(head, fill);
    list.AddPolyline(head, size * 0.12f, edge, true);
}

void Star(DrawList& list, glm::vec2 at, float r, Color c) {
    glm::vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts a quarter turn back, so the first tip points straight up. Even points are tips,
        // odd ones the notches between them.
        float a = -TAU / 4 + TAU * static_cast<float>(i) / 10.0f;
        float rr = i % 2 == 0 ? r : r * 0.45f;
        pts[i] = at + glm::vec2(std::cos(a), std::sin(a)) * rr;
    }
    // A star is not convex, so it is filled as ten triangles around its centre; the modulo joins
    // the last point to the first.
    for (int i = 0; i < 10; ++i) {
        glm::vec2 tri[3] = {at, pts[i], pts[(i + 1) % 10]};
        list.AddConvexPolygon(tri, c);
    }
}

}  // namespace

void StatusVisual::DrawWorld(const WorldView& view, DrawList& list) {
    auto* controller = gameObject().GetComponent<StatusEffectController>();
    // The controller's mode writes just one of the two offsets, so the sum is that one, and the
    // absolute value undoes the sign of the reversed mode. Without a controller the phase stays 0.
    float t =
        controller ? std::abs(controller->TextureOffset.y + controller->ShaderOffset.y) : 0.0f;
    glm::vec3 feet = transform().Position();
    auto base = view.Project(feet);
    auto top = view.Project(feet + glm::vec3(0, MonsterHeight, 0));
    // Both ends are needed for the size, so nothing is drawn if either cannot be projected.
    if (!base || !top) return;
    float unit = std::abs(base->screen.y - top->screen.y);  // the monster's height on screen
    glm::vec2 mid = (base->screen + top->screen) * 0.5f;
    // Full until 0.8, then down to 0 at 1; at 0.9 it is half.
    float fade = t < 0.8f ? 1.0f : std::max(0.0f, (1.0f - t) / 0.2f);
    Color edge = Color{30, 30, 60, 200}.Faded(fade);

    switch (VisualKind) {
        case Kind::Heal:
            for (int i = 0; i < 6; ++i) {
                // The crosses start a sixth of a cycle apart, and fmod sends each back to the
                // bottom after it reaches the top. Crosses i and i + 3 share a column, half a
                // cycle apart.
                float phase = std::fmod(t * 1.5f + static_cast<float>(i) / 6.0f, 1.0f);
                glm::vec2 at = mid + glm::vec2((static_cast<float>(i % 3) - 1.0f) * unit * 0.35f,
                                               unit * (0.5f - phase));
                float s = unit * 0.09f;
                Color c = Color::Rgb(0x4ce857).Faded(fade * (1.0f - phase));
                list.AddRect({at.x - s, at.y - s * 0.33f, 2 * s, s * 0.66f}, c);
                list.AddRect({at.x - s * 0.33f, at.y - s, s * 0.66f, 2 * s}, c);
            }
            break;
        case Kind::Poison:
            for (int i = 0; i < 8; ++i) {
                float phase = std::fmod(t * 2.0f + static_cast<float>(i) / 8.0f, 1.0f);
                glm::vec2 at =
                    mid + glm::vec2(std::sin(static_cast<float>(i) * 2.3f) * unit * 0.35f,
                                    unit * (0.45f - 0.8f * phase));
                list.AddCircle(at, unit * (0.04f + 0.03f * phase),
                               Color::Rgb(0x9be03c).Faded(fade * (1.0f - phase * 0.6f)));
                list.AddRing(at, unit * (0.04f + 0.03f * phase), 2.0f,
                             Color::Rgb(0x3f7a10).Faded(fade));
            }
            break;
        case Kind::AttackUp:
        case Kind::DefenceUp:
        case Kind::AttackDown:
        case Kind::DefenceDown: {
            bool up = VisualKind == Kind::AttackUp || VisualKind == Kind::DefenceUp;
            bool attack = VisualKind == Kind::AttackUp || VisualKind == Kind::AttackDown;
            Color fill = (attack ? Color::Rgb(0xff5a4f) : Color::Rgb(0x4fa8ff)).Faded(fade);
            for (int i = 0; i < 3; ++i) {
                float travel = std::fmod(t * 1.2f + static_cast<float>(i) / 3.0f, 1.0f);
                // Both directions cover the same stretch, 0.4 either side of the middle, in
                // opposite order.
                float y = up ? unit * (0.4f - 0.8f * travel) : unit * (-0.4f + 0.8f * travel);
                Arrow(list, mid + glm::vec2((static_cast<float>(i) - 1.0f) * unit * 0.42f, y),
                      unit * 0.2f, up, fill, edge);
            }
            break;
        }
        case Kind::Stun:
            for (int i = 0; i < 4; ++i) {
                // Two full turns as the phase goes from 0 to 1, with the stars a quarter turn
                // apart.
                float a = t * TAU * 2.0f + TAU * static_cast<float>(i) / 4.0f;
                // The path is much wider than it is high, so it looks like a level ring around the
                // head seen from the side.
                glm::vec2 at = top->screen + glm::vec2(std::cos(a) * unit * 0.35f,
                                                       std::sin(a) * unit * 0.1f - unit * 0.05f);
                Star(list, at, unit * 0.07f, Color::Rgb(0xffe14d).Faded(fade));
            }
            break;
        case Kind::Sleep:
            for (int i = 0; i < 3; ++i) {
                float phase = std::fmod(t * 1.2f + static_cast<float>(i) / 3.0f, 1.0f);
                glm::vec2 at = top->screen + glm::vec2(unit * (0.15f + 0.25f * phase),
                                                       -unit * (0.05f + 0.4f * phase));
                float s = unit * (0.05f + 0.05f * phase);
                // The corner order draws the letter Z: along the top, down the diagonal, along the
                // bottom.
                glm::vec2 z[4] = {at + glm::vec2(-s, -s), at + glm::vec2(s, -s),
                                  at + glm::vec2(-s, s), at + glm::vec2(s, s)};
                list.AddPolyline(z, s * 0.35f,
                                 Color::Rgb(0xb8c8ff).Faded(fade * (1.0f - phase * 0.5f)));
            }
            break;
        case Kind::Shield: {
            // Full size is reached at phase 0.25, which is about 0.4 seconds at the shield's
            // duration of 1.5.
            float grow = std::min(t * 4.0f, 1.0f);
            glm::vec2 r{unit * 0.6f * grow, unit * 0.62f * grow};
            list.AddEllipse(mid, r, 0.0f, Color::Rgb(0x7fd8ff, 70).Faded(fade));
            list.AddEllipseRing(mid, r, 0.0f, unit * 0.03f, Color::Rgb(0xc8f2ff).Faded(fade));
            list.AddEllipse(mid + glm::vec2(-r.x * 0.4f, -r.y * 0.45f), r * 0.18f, -0.5f,
                            Color{255, 255, 255, 160});
            break;
        }
    }
}

GameObject& BuildStatusVisualsTemplate(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject("StatusVisuals", parent);
    root.SetActive(false);
    auto& manager = root.AddComponent<StatusEffectManager>();
    // Must come before the table below, which copies the slot pointers that this call fills.
    manager.CreateDefaultVisuals();
    const std::pair<StatusEffectController*, StatusVisual::Kind> slots[] = {
        {manager.heal, StatusVisual::Kind::Heal},
        {manager.poison, StatusVisual::Kind::Poison},
        {manager.attackUp, StatusVisual::Kind::AttackUp},
        {manager.attackDown, StatusVisual::Kind::AttackDown},
        {manager.defenceUp, StatusVisual::Kind::DefenceUp},
        {manager.defenceDown, StatusVisual::Kind::DefenceDown},
        {manager.stun, StatusVisual::Kind::Stun},
        {manager.sleep, StatusVisual::Kind::Sleep},
        {manager.shield, StatusVisual::Kind::Shield}};
    // The drawing goes on the controller's own object, since DrawWorld looks for its controller
    // there.
    for (const auto& [controller, kind] : slots)
        controller->gameObject().AddComponent<StatusVisual>().VisualKind = kind;
    return root;
}

}  // namespace klonky
