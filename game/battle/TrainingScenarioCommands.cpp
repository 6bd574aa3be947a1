/*
 * Lets a scenario script play the training game by tapping one half of the screen. Both commands
 * share one lambda, which checks that there is a UI and an active training screen, then feeds a
 * pointer press and a release through the presentation's input and runs one frame after each.
 */
#include "game/battle/TrainingScenarioCommands.h"

#include "engine/core/Scene.h"
#include "engine/game/Game.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Presentation.h"
#include "engine/render/Renderer.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/battle/BattleScreen.h"

namespace klonky {

void RegisterTrainingCommands(ScenarioDriver& driver) {
    ScenarioDriver* d = &driver;
    auto press = [d](bool right) {
        Presentation* presentation = Presentation::Instance();
        if (!presentation)
            return ScenarioOutcome::Fail("this run has no UI (no window or headless front-end)");
        BattleScreen* screen = d->GetGame().GetScene().FindObjectOfType<BattleScreen>();
        if (!screen || !screen->Training() || !screen->IsActiveAndEnabled())
            return ScenarioOutcome::Fail("expected a training game on screen, but there is none");
        // For an output of 1080 by 1920 a right press lands at (810, 960) and a left one at (270,
        // 960).
        glm::ivec2 size = presentation->GetRenderer().OutputSize();
        // The middle of that half: a quarter of the width in from its side.
        glm::vec2 at{static_cast<float>(size.x) * (right ? 0.75f : 0.25f),
                     static_cast<float>(size.y) * 0.5f};
        presentation->Input().Push({InputEvent::Kind::PointerDown, at, Key::Unknown});
        // The frame between the two events lets the press be handled before the release arrives.
        d->StepFrames(1);
        presentation->Input().Push({InputEvent::Kind::PointerUp, at, Key::Unknown});
        d->StepFrames(1);
        return ScenarioOutcome::Pass();
    };
    driver.Register(
        "train-left", 0, 0, [press](const ScenarioLine&) { return press(false); }, "");
    driver.Register(
        "train-right", 0, 0, [press](const ScenarioLine&) { return press(true); }, "");
}

}  // namespace klonky
