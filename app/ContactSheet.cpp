#include "app/ContactSheet.h"

#include <iostream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/game/Game.h"
#include "engine/render/Presentation.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/world/AnimationController.h"
#include "engine/world/Camera.h"
#include "engine/world/SkyGradient.h"
#include "engine/world/WorldPass.h"
#include "game/art/MonsterModel.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

// One column per state: what the battle shows most. Each pose is held where it reads best.
struct SheetPose {
    const char* state;
    float seconds;
    MonsterModel::Face mood;
};
constexpr SheetPose POSES[] = {
    {MonsterModel::IDLE, 0.4f, MonsterModel::Face::Normal},
    {"Attack 1", 0.34f, MonsterModel::Face::Normal},
    {MonsterModel::HIT_ONCE, 0.08f, MonsterModel::Face::Normal},
    {MonsterModel::IDLE, 0.4f, MonsterModel::Face::Sleep},
};
constexpr int POSE_COUNT = static_cast<int>(std::size(POSES));
constexpr int SPECIES_PER_ROW = 3;
constexpr float CELL_WIDTH = 3.6f, CELL_HEIGHT = 4.6f;  // world units
constexpr int CELL_PIXELS = 170;

int SpeciesSheet(const std::filesystem::path& file, const GameContent& content) {
    const auto& species = content.monsters.Species;
    const int columns = SPECIES_PER_ROW * POSE_COUNT;
    const int rows = (static_cast<int>(species.size()) + SPECIES_PER_ROW - 1) / SPECIES_PER_ROW;
    const glm::ivec2 size{
        columns * CELL_PIXELS,
        static_cast<int>(static_cast<float>(rows * CELL_PIXELS) * CELL_HEIGHT / CELL_WIDTH)};
    auto renderer = SdlRenderer::Offscreen(size);
    if (!renderer) {
        std::cerr << "klonky: no offscreen renderer for the contact sheet\n";
        return 1;
    }
    Game game;
    Presentation presentation(*renderer);
    WorldPass pass(presentation, game.GetScene());
    Scene& scene = game.GetScene();

    // Far away through a narrow lens: every cell is seen almost head-on, at the same scale.
    const float worldHeight = static_cast<float>(rows) * CELL_HEIGHT;
    GameObject& camera = scene.CreateObject("Camera");
    constexpr float FOV = 12.0f;
    float distance = worldHeight * 0.5f / std::tan(glm::radians(FOV * 0.5f));
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
    camera.AddComponent<Camera>().FieldOfView = FOV;
    scene.CreateObject("Sky").AddComponent<SkyGradient>();

    std::vector<MonsterModel*> models;
    for (size_t i = 0; i < species.size(); ++i) {
        int row = static_cast<int>(i) / SPECIES_PER_ROW,
            group = static_cast<int>(i) % SPECIES_PER_ROW;
        for (int p = 0; p < POSE_COUNT; ++p) {
            int column = group * POSE_COUNT + p;
            GameObject& m = scene.CreateObject(std::string(CharacterIdName(species[i]->Id)));
            // The camera looks along +z, so +x is the left of the picture; feet near each cell's
            // bottom.
            float x =
                (static_cast<float>(columns - 1) * 0.5f - static_cast<float>(column)) * CELL_WIDTH;
            float y =
                (static_cast<float>(rows) * 0.5f - static_cast<float>(row) - 0.9f) * CELL_HEIGHT;
            m.GetTransform().SetLocalPosition({x, y, 0.0f});
            // Three-quarters towards the camera, as the battle shows the player's monster.
            m.GetTransform().SetLocalRotation(
                glm::angleAxis(glm::radians(180.0f - 35.0f), glm::vec3(0, 1, 0)));
            auto& model = m.AddComponent<MonsterModel>();
            model.Look = species[i]->Look;
            model.Mood = POSES[p].mood;
            models.push_back(&model);
        }
    }
    game.Step(1.0f / 60.0f);
    for (size_t k = 0; k < models.size(); ++k) {
        const SheetPose& pose = POSES[k % POSE_COUNT];
        AnimationController& a = models[k]->Animator();
        a.Play(pose.state);
        a.Advance(pose.seconds);
        a.SetEnabled(false);  // held still while the frame is drawn
    }
    game.Step(1.0f / 60.0f);
    presentation.RenderFrame(Color::Rgb(0x000000));
    if (!renderer->SaveScreenshot(file)) {
        std::cerr << "klonky: cannot write the contact sheet " << file.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int WriteContactSheet(std::string_view kind, const std::filesystem::path& file,
                      const GameContent& content) {
    if (kind == "species") return SpeciesSheet(file, content);
    std::cerr << "klonky: no contact sheet of \"" << kind << "\"\n";
    return 2;
}

}  // namespace klonky
