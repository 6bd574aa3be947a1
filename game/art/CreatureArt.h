#pragma once
// The art of the procedural monsters: one function that draws a MonsterLook in a pose with
// a CartoonPen, turned so much to the side and towards or away from the camera.
#include "engine/world/CartoonPen.h"
#include "game/art/MonsterModel.h"

namespace klonky {

struct CreatureParams {
    const MonsterLook& look;
    MonsterModel::Pose pose;
    float side;    // -1..1: how much it turns sideways on screen (the pen is already mirrored)
    float toward;  // -1..1: 1 faces the camera, -1 shows its back
    float time;    // seconds, for blinking and idle wobbles
};

void DrawCreature(CartoonPen& pen, const CreatureParams& params);

}  // namespace klonky
