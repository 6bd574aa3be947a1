#pragma once
// The gallery's monster row: a small world (sky, grass, one monster of each colour type)
// framed by a camera so that the row shows in the window the gallery leaves at its bottom.

namespace klonky {

class Scene;

void BuildGalleryMonsters(Scene& scene);

}  // namespace klonky
