/*
 * Builds two buttons on the same spot and lets the screen's training state decide which one is
 * active. Presses go to the screen, which raises Changed when its display is refreshed, and that
 * leads back to Show. Build must set the screen and the widget pointers before its first Show,
 * which uses them without checks.
 */
#include "game/campaign/MapTrainingButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pulse.h"
#include "game/campaign/MapScreen.h"

namespace klonky {

using namespace Ui;

MapTrainingButtons& MapTrainingButtons::Build(Scene& scene, GameObject& root, MapScreen& screen,
                                              RectF box) {
    GameObject& holder = Box(scene, root, "Training", box);
    auto& buttons = holder.AddComponent<MapTrainingButtons>();
    buttons.screen = &screen;
    const RectF face{0, 0, box.w, box.h};
    buttons.available = &MakeButton(scene, holder, "TrainingButton", face, "TRAIN", PURPLE, 52);
    // Centred near the button's lower edge: in a box 250 by 150 the tag runs from x 55 to 195 and
    // from y 100 to 144. It takes no raycasts, so a press on the count is left to the button.
    Image& tag = Panel(scene, buttons.available->gameObject(), "capacity",
                       {box.w * 0.5f - 70, box.h - 50, 140, 44}, NAVY, 22);
    tag.SetRaycastTarget(false);
    buttons.capacity = &Text(scene, tag.gameObject(), "trainingCapacity", {0, 0, 140, 44}, "", 32,
                             WHITE, HorizontalAlign::Center);
    buttons.capacity->SetBold(true);
    buttons.available->gameObject().AddComponent<Pulse>(0.07f, 0.9f);
    buttons.video =
        &MakeButton(scene, holder, "TrainingVideoButton", face, "WATCH TO TRAIN", BLUE, 38);
    MapTrainingButtons* b = &buttons;
    buttons.links.push_back(
        buttons.available->Clicked.Subscribe([&screen] { screen.TrainingClicked(); }));
    buttons.links.push_back(
        buttons.video->Clicked.Subscribe([&screen] { screen.TrainingVideoClicked(); }));
    buttons.links.push_back(screen.Changed.Subscribe([b] { b->Show(); }));
    // Fills the buttons at once, without waiting for the first Changed.
    buttons.Show();
    return buttons;
}

const FieldList<MapTrainingButtons>& MapTrainingButtons::Fields() {
    static const FieldList<MapTrainingButtons> fields{};
    return fields;
}

// The subscriptions hold pointers to this component and the screen, so they are dropped with it.
void MapTrainingButtons::OnDestroy() {
    links.clear();
}

void MapTrainingButtons::Show() {
    available->gameObject().SetActive(!screen->TrainingVideoShown());
    video->gameObject().SetActive(screen->TrainingVideoShown());
    capacity->SetText(screen->TrainingCapacity());
    if (auto* pulse = available->gameObject().GetComponent<Pulse>())
        pulse->SetEnabled(screen->TrainPulse());
}

}  // namespace klonky
