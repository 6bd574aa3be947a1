#pragma once
// The loading scene's one behaviour: it steps the game scene's loader one slice a frame and
// shows how far it has come, then takes its view away once the game scene is ready.
#include <string>

#include "engine/core/Component.h"

namespace klonky {

class Image;
class Label;
class SceneLoader;

class LoadingScene : public Behaviour<LoadingScene> {
  public:
    static constexpr std::string_view FIRST_START = "KLONKYBATTLES: FIRST START";

    Label* loadingText = nullptr;  // rich text: "LOADING 45%"
    Image* progressBar = nullptr;  // the view's bar, filled with the progress
    SceneLoader* loader = nullptr;

    // "LOADING " + the whole percent (the fraction dropped) + "%".
    static std::string LoadingLine(float progress);

    void Start() override;
    // Done: the view goes. Otherwise the label shows the progress so far, and the next slice
    // runs; a slice that fails asks the game to quit (the loader holds why).
    void Update() override;
};

}  // namespace klonky
