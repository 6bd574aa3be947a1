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

// A scene drawn once into a picture: a camera far away through a narrow lens, so every monster
// is seen almost head-on at the same scale, `worldHeight` units filling the picture's height.
struct SheetScene {
    SheetScene(std::unique_ptr<SdlRenderer> r, float worldHeight)
        : renderer(std::move(r)), presentation(*renderer), pass(presentation, game.GetScene()) {
        Scene& scene = game.GetScene();
        GameObject& camera = scene.CreateObject("Camera");
        constexpr float FOV = 12.0f;
        float distance = worldHeight * 0.5f / std::tan(glm::radians(FOV * 0.5f));
        camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
        camera.AddComponent<Camera>().FieldOfView = FOV;
        scene.CreateObject("Sky").AddComponent<SkyGradient>();
    }

    // `look` at (x, y), three-quarters towards the camera as the battle shows the player's
    // monster. The camera looks along +z, so +x is the left of the picture.
    MonsterModel& Add(const MonsterBreed& species, glm::vec2 at, MonsterModel::Face mood) {
        GameObject& m = game.GetScene().CreateObject(std::string(CharacterIdName(species.Id)));
        m.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
        m.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(180.0f - 35.0f), glm::vec3(0, 1, 0)));
        auto& model = m.AddComponent<MonsterModel>();
        model.Look = species.Look;
        model.Mood = mood;
        return model;
    }

    // Holds each model in its pose and writes the picture.
    int Write(const std::vector<std::pair<MonsterModel*, SheetPose>>& poses,
              const std::filesystem::path& file) {
        game.Step(1.0f / 60.0f);
        for (auto& [model, pose] : poses) {
            AnimationController& a = model->Animator();
            a.Play(pose.state);
            a.Advance(pose.seconds);
            a.SetEnabled(false);  // held still while the frame is drawn
        }
        game.Step(1.0f / 60.0f);
        presentation.RenderFrame(Color::Rgb(0x000000));
        if (!renderer->SaveScreenshot(file)) {
            std::cerr << "klonky: cannot write " << file.string() << "\n";
            return 1;
        }
        return 0;
    }

    Game game;
    std::unique_ptr<SdlRenderer> renderer;
    Presentation presentation;
    WorldPass pass;
};

std::unique_ptr<SdlRenderer> OffscreenOf(glm::ivec2 size) {
    auto renderer = SdlRenderer::Offscreen(size);
    if (!renderer) std::cerr << "klonky: no offscreen renderer for the contact sheet\n";
    return renderer;
}

int SpeciesSheet(const std::filesystem::path& file, const GameContent& content) {
    const auto& species = content.monsters.Species;
    const int columns = SPECIES_PER_ROW * POSE_COUNT;
    const int rows = (static_cast<int>(species.size()) + SPECIES_PER_ROW - 1) / SPECIES_PER_ROW;
    const glm::ivec2 size{
        columns * CELL_PIXELS,
        static_cast<int>(static_cast<float>(rows * CELL_PIXELS) * CELL_HEIGHT / CELL_WIDTH)};
    auto renderer = OffscreenOf(size);
    if (!renderer) return 1;
    SheetScene sheet(std::move(renderer), static_cast<float>(rows) * CELL_HEIGHT);
    std::vector<std::pair<MonsterModel*, SheetPose>> poses;
    for (size_t i = 0; i < species.size(); ++i) {
        int row = static_cast<int>(i) / SPECIES_PER_ROW,
            group = static_cast<int>(i) % SPECIES_PER_ROW;
        for (int p = 0; p < POSE_COUNT; ++p) {
            int column = group * POSE_COUNT + p;
            // Feet near each cell's bottom.
            float x =
                (static_cast<float>(columns - 1) * 0.5f - static_cast<float>(column)) * CELL_WIDTH;
            float y =
                (static_cast<float>(rows) * 0.5f - static_cast<float>(row) - 0.9f) * CELL_HEIGHT;
            poses.emplace_back(&sheet.Add(*species[i], {x, y}, POSES[p].mood), POSES[p]);
        }
    }
    return sheet.Write(poses, file);
}

// The desktop icon: the first species in its idle pose, filling a square picture.
int IconSheet(const std::filesystem::path& file, const GameContent& content) {
    if (content.monsters.Species.empty()) {
        std::cerr << "klonky: no species to draw the icon from\n";
        return 1;
    }
    constexpr int ICON_PIXELS = 256;
    auto renderer = OffscreenOf({ICON_PIXELS, ICON_PIXELS});
    if (!renderer) return 1;
    constexpr float ICON_WORLD = 4.0f;  // units across: the whole body with a little room
    SheetScene sheet(std::move(renderer), ICON_WORLD);
    MonsterModel& model = sheet.Add(*content.monsters.Species.front(), {0.0f, -0.4f * ICON_WORLD},
                                    MonsterModel::Face::Normal);
    return sheet.Write({{&model, POSES[0]}}, file);
}

}  // namespace

int WriteContactSheet(std::string_view kind, const std::filesystem::path& file,
                      const GameContent& content) {
    if (kind == "species") return SpeciesSheet(file, content);
    if (kind == "icon") return IconSheet(file, content);
    std::cerr << "klonky: no contact sheet of \"" << kind << "\"\n";
    return 2;
}

}  // namespace klonky
