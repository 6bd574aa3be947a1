/*
 * Draws a live model into a widget by fitting a camera to its scaled height, then shifting and
 * fading the vertices it appended to the shared draw list.
 */
#include "game/battle/hud/MonsterPortrait.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/WorldView.h"
#include "game/art/MonsterModel.h"

namespace klonky {

WorldView PortraitCamera(const MonsterModel& model, glm::ivec2 size) {
    const Transform& t = model.transform();
    float height = model.Look.Height * t.LocalScale().y;
    // Offsets scale with height: at 2 units the chest is 1.1 up and the eye 3.8 in front, so big
    // and small models are framed alike.
    glm::vec3 chest = t.Position() + glm::vec3(0, height * 0.55f, 0);
    glm::vec3 eye = chest + t.Forward() * (height * 1.9f) + glm::vec3(0, height * 0.1f, 0) +
                    t.Right() * (height * 0.5f);
    return WorldView(eye, LookRotation(chest - eye), 40.0f, 0.05f, 100.0f, size);
}

void MonsterPortrait::Draw(UiDrawContext& context, const UiNode& node) {
    RectF box = context.mapping.ToOutput(node.rect);
    float alpha = node.alpha;
    // Also keeps the view at least 4 by 4 and the ring radius from going negative.
    if (box.w < 4 || box.h < 4) return;
    if (Round) {
        float r = std::min(box.w, box.h) * 0.5f;
        context.list.AddCircle(box.Center(), r, Backing.Faded(alpha));
        context.list.AddRing(box.Center(), r - 2.0f, 5.0f, Color{255, 255, 255, 230}.Faded(alpha));
    }
    if (!Model || !Model->gameObject().ActiveInHierarchy()) return;
    WorldView view = PortraitCamera(*Model, {static_cast<int>(box.w), static_cast<int>(box.h)});
    // Drawn straight into the frame's list, clipped to the box, then moved into it.
    context.list.PushClip(box);
    // Taken before the model draws, so vertices already in the list stay untouched.
    size_t first = context.list.Vertices().size();
    Model->DrawWorld(view, context.list);
    for (Vertex& v : context.list.VerticesSince(first)) {
        v.position += glm::vec2(box.x, box.y);
        v.color = v.color.Faded(alpha);
    }
    context.list.PopClip();
}

}  // namespace klonky
