/*
 * Ages while it is shown, draws two flat rings growing along the ground, and switches its object
 * off at the end. Switching it on again resets the age, which is how the stage replays it.
 */
#include "game/battle/stage/Shockwave.h"

#include <cmath>
#include <vector>

#include "engine/core/Time.h"

namespace klonky {

void Shockwave::Update() {
    age += Time::DeltaTime();
    if (age >= DURATION) gameObject().SetActive(false);
}

void Shockwave::DrawWorld(const WorldView& view, DrawList& list) {
    float t = std::min(age / DURATION, 1.0f);
    // Fast out, slowing down: the blast loses its push.
    float eased = 1.0f - (1.0f - t) * (1.0f - t);
    glm::vec3 centre = transform().Position();
    constexpr int SEGMENTS = 48;
    std::vector<glm::vec2> ring;
    for (float width : {1.0f, 0.55f}) {
        ring.clear();
        // At t = 0.5 eased is 0.75, so the outer ring is already at 9 of its 12 units.
        float radius = MaxRadius * eased * width;
        for (int i = 0; i < SEGMENTS; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / SEGMENTS;
            auto p =
                view.Project(centre + glm::vec3(std::cos(a) * radius, 0.05f, std::sin(a) * radius));
            // Points that cannot be projected are dropped, and a ring with fewer than three left
            // is not drawn.
            if (p) ring.push_back(p->screen);
        }
        if (ring.size() < 3) continue;
        auto near = view.Project(centre);
        float thickness =
            near ? std::max(4.0f, 0.6f * view.PixelsPerUnit(near->depth) * (1.0f - t)) : 6.0f;
        list.AddPolyline(ring, thickness, RingColor.Faded(1.0f - t), true);
    }
}

}  // namespace klonky
