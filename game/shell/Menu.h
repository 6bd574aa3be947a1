#pragma once
// The base of every full screen: the hooks the screen manager drives a screen through, its
// per-screen settings and the screen to go back to. Screens are shown and hidden, never made
// or destroyed while the game scene lives; overlay panels are not screens.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/shell/MenuSettings.h"

namespace klonky {

class Menu : public Component {
  public:
    // Its screens add theirs; the way back is not a setting.
    static const FieldList<Menu>& Fields();

    // The one-time set-up hook: runs once, when the screen first becomes live.
    void Awake() override { SetUpMenu(); }

    virtual void SetUpMenu() {}
    // Right after the screen is shown.
    virtual void MyEnable() {}
    // Right after it is hidden.
    virtual void MyDisable() {}
    // Every frame while it is the current screen.
    virtual void MyUpdate() {}
    // The back key reached this screen.
    virtual void BackPressed() {}
    virtual void RemoveFromScreen();

    // A screen is never its own way back.
    void SetPreviousMenu(Menu* menu);
    Menu* PreviousMenu() const { return previousMenu; }

    MenuSettings cameraSettings;

  private:
    Menu* previousMenu = nullptr;
};

}  // namespace klonky
