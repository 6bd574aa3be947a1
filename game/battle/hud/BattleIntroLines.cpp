/*
 * Draws a ring of thin triangles pointing at the centre of the box, with their places worked out
 * from a seed. Update picks the seed by stepping through the frames, and Draw rebuilds the same
 * lines from it until the next step.
 */
#include "game/battle/hud/BattleIntroLines.h"

#include <cmath>

#include "engine/core/Time.h"

namespace klonky {

BattleIntroLines::BattleIntroLines() {
    for (uint32_t i = 0; i < 6; ++i) sprites.push_back(i * 2654435761u + 17u);
    color = Color{255, 255, 255, 110};
    raycastTarget = false;
}

void BattleIntroLines::Update() {
    if (sprites.empty()) return;
    time += Time::DeltaTime() * Speed;
    if (time > FRAME_TIME) {
        currentFrame = (currentFrame + 1) % static_cast<int>(sprites.size());
        // The remainder is kept, so the pace holds: 0.06 s steps once and leaves 0.01 s. After a
        // long frame the backlog is worked off one step per update.
        time -= FRAME_TIME;
    }
}

void BattleIntroLines::Draw(UiDrawContext& context, const UiNode& node) {
    if (sprites.empty()) return;
    RectF box = context.mapping.ToOutput(node.rect);
    uint32_t seed = sprites[static_cast<size_t>(currentFrame)];
    glm::vec2 centre = box.Center();
    // Half the diagonal reaches a corner, so 0.6 puts the wide ends outside the box. In a 600 by
    // 800 box reach is 600, and the tips lie 270 to about 418 from the centre.
    float reach = std::hypot(box.w, box.h) * 0.6f;
    Color c = Shown().Faded(node.alpha);
    // Kept to their box: a half sliding in carries its lines with it.
    context.list.PushClip(box);
    for (int i = 0; i < 28; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float a = static_cast<float>(seed % 6283u) / 1000.0f;
        float inner = reach * (0.45f + static_cast<float>((seed >> 13) % 100) / 400.0f);
        glm::vec2 dir{std::cos(a), std::sin(a)};
        glm::vec2 side{-dir.y, dir.x};
        float w = reach * 0.012f * (1.0f + static_cast<float>((seed >> 20) % 3));
        glm::vec2 tri[3] = {centre + dir * inner, centre + dir * reach + side * w,
                            centre + dir * reach - side * w};
        context.list.AddConvexPolygon(tri, c);
    }
    context.list.PopClip();
}

}  // namespace klonky
