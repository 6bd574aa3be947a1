#pragma once
// The first screen of the game scene: start, settings and (when it lands) the daily reward.
// On the very first start only the start button is offered, so a new player goes straight in.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"

namespace klonky {

class LocalPrefsBool;

class StartScreen : public Behaviour<StartScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Start Screen";
    static constexpr std::string_view QUIT_TITLE = "Quit?";
    static constexpr std::string_view QUIT_MESSAGE = "Do you want to quit?";

    static const FieldList<StartScreen>& Fields();

    void MyEnable() override;
    // Asks whether to quit; YES ends the game.
    void BackPressed() override;

    void StartButtonOnClick();
    void SettingsButtonOnClick();

    // True until the start screen has been shown once on this install.
    static LocalPrefsBool& IsFirstOpen();

    // Hidden on the scene; shown from the second start on.
    std::vector<GameObject*> disableOnFirstStart;

    Event<std::string_view> PageViewed;
};

}  // namespace klonky
