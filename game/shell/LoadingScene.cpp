/*
 * Drives the loader from Update and reacts to how each step ends. The loader pointer is used
 * unchecked, so it must be set before the first Update, while the label and the bar may be null.
 */
#include "game/shell/LoadingScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/game/Game.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shell/SceneLoader.h"

namespace klonky {

std::string LoadingScene::LoadingLine(float progress) {
    // 0.459 gives 45.9 and so "LOADING 45%".
    return "LOADING " + std::to_string(static_cast<int>(std::floor(progress * 100))) + "%";
}

void LoadingScene::Start() {
    Log::Info(FIRST_START);
}

void LoadingScene::Update() {
    if (!loader->Done() && !loader->Failure()) {
        if (loadingText) loadingText->SetText(LoadingLine(loader->Progress()));
        if (progressBar) progressBar->SetFillAmount(loader->Progress());
        loader->Step();
    }
    // Asked again after the step, so its outcome is handled in the same frame.
    if (loader->Failure()) {
        if (Game* game = Game::Current()) game->RequestQuit();
    } else if (loader->Done()) {
        // The frame that finishes the load already draws the game scene.
        scene().Destroy(gameObject());
    }
}

}  // namespace klonky
