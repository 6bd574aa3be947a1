#pragma once
// A small city stage built in code: sky, grass and a road, rows of tower blocks, monsters of
// the five colour types, an egg, a map flag and sparkles. The gallery shows it, and the tests
// and benchmarks draw it as a typical frame of the game's world.
#include "engine/core/Scene.h"

namespace klonky {

struct ShowcaseOptions {
    int buildings = 20;
    int monsters = 5;  // in a row, colour types 0..4 (then repeating)
    int particles = 200;
    bool egg = true;
    bool flag = true;
};

// The stage's root object, named "Showcase"; its camera is "Showcase/Camera".
GameObject& BuildShowcaseStage(Scene& scene, const ShowcaseOptions& options = {});

}  // namespace klonky
