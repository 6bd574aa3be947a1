/*
 * Builds the training score and time bar in code and keeps them in step with the battle screen.
 * Build creates the widgets and stores their addresses in the component; Refresh uses them without
 * a null test, so it must only run on a HUD that came from Build.
 */
#include "game/battle/hud/TrainingHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleScreen.h"
#include "game/ui/UiKit.h"

namespace klonky {

using namespace Ui;

TrainingHud& TrainingHud::Build(Scene& scene, GameObject& root) {
    GameObject& object = Fill(scene, root, "TrainingHud");
    auto& hud = object.AddComponent<TrainingHud>();
    Label& score = Text(scene, object, "scoreText", {0, 70, 1080, 140}, "Score: 0", 110, WHITE,
                        HorizontalAlign::Center);
    score.SetBold(true);
    score.SetWrap(false);
    score.SetShadow(Color{30, 20, 60, 230}, {0, 8});
    hud.scoreText = &score;
    // Green while there is time, the track's dark showing through as it runs out.
    hud.timeBar = &Bar(scene, object, "timeBar", {140, 240, 800, 70}, Color::Rgb(0x8cf05a),
                       Color::Rgb(0x2fb84a));
    // Starts hidden; the caller has to activate the object when a training begins.
    object.SetActive(false);
    return hud;
}

void TrainingHud::Refresh(const BattleScreen& screen) {
    // Writes only on a difference, so calling this every frame leaves unchanged widgets alone.
    if (timeBar->FillAmount() != screen.TrainingTimeBar())
        timeBar->SetFillAmount(screen.TrainingTimeBar());
    if (scoreText->Text() != screen.TrainingScoreText())
        scoreText->SetText(screen.TrainingScoreText());
}

}  // namespace klonky
