#include "app/gallery/GalleryMonsters.h"

#include "engine/core/Scene.h"
#include "engine/world/Camera.h"
#include "engine/world/GroundPlane.h"
#include "engine/world/SkyGradient.h"
#include "game/art/MonsterModel.h"

namespace klonky {

void BuildGalleryMonsters(Scene& scene) {
    GameObject& root = scene.CreateObject("GalleryWorld");
    // Looking straight ahead from high up puts the monsters' feet low on the screen, in the
    // band under the gallery's panels.
    GameObject& camera = scene.CreateObject("Camera", &root);
    camera.GetTransform().SetLocalPosition({0.0f, 13.6f, -30.0f});
    camera.AddComponent<Camera>().FieldOfView = 50.0f;

    scene.CreateObject("Sky", &root).AddComponent<SkyGradient>();
    GameObject& grass = scene.CreateObject("Ground", &root);
    grass.GetTransform().SetLocalPosition({0, 0, 10});
    auto& ground = grass.AddComponent<GroundPlane>();
    ground.GetMaterial().BaseColor = Color::Rgb(0x8edb6e);
    ground.AlternateColor = Color::Rgb(0x80d063);
    ground.Size = {60, 40};
    ground.TileSize = 4.0f;

    for (int type = 0; type < 5; ++type) {
        GameObject& m = scene.CreateObject("Monster" + std::to_string(type), &root);
        m.GetTransform().SetLocalPosition({-5.6f + 2.8f * static_cast<float>(type), 0.0f, 0.0f});
        // Turned a little towards the camera, as on a select screen.
        m.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f - 25.0f), glm::vec3(0, 1, 0)));
        m.AddComponent<MonsterModel>().Look = MonsterLook::ForSpecies(type * 6 + 2, type);
    }
}

}  // namespace klonky
