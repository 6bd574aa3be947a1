#include "game/shell/StartCity.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/art/ShowcaseStage.h"

namespace klonky {
namespace {

// Few enough blocks and sparkles that the start screen's frame stays cheap; all five colour
// types stand in the street.
ShowcaseOptions CityOptions() {
    ShowcaseOptions options;
    options.buildings = 14;
    options.monsters = 5;
    options.particles = 24;
    options.egg = false;
    options.flag = false;
    return options;
}

constexpr glm::vec3 CAMERA_TARGET{0.0f, -0.2f, 4.0f};

}  // namespace

const FieldList<StartCity>& StartCity::Fields() {
    static const FieldList<StartCity> fields{};
    return fields;
}

StartCity& StartCity::Build(GameObject& startScreen, Image* background) {
    GameObject& city = BuildShowcaseStage(startScreen.GetScene(), CityOptions());
    city.SetName("City");
    city.SetParent(&startScreen);
    // Looking a little further down than the showcase does: the street stands between the
    // title and the buttons, the grass under the buttons.
    if (GameObject* camera = city.Find("Camera")) camera->GetTransform().LookAt(CAMERA_TARGET);
    StartCity& behaviour = city.AddComponent<StartCity>();
    behaviour.background = background;
    return behaviour;
}

void StartCity::OnEnable() {
    if (!background) return;
    keptBottom = background->GradientBottom();
    background->SetGradientBottom(SKY_FADE);
}

void StartCity::OnDisable() {
    if (!background) return;
    background->SetGradientBottom(keptBottom);
}

}  // namespace klonky
