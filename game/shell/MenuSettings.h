#pragma once
// What the screen manager applies when it switches to a screen: the banner, the bars, the
// background, the back key, the speed lines and the music. One per screen template.
#include <string>

#include "game/shell/BGMManager.h"

namespace klonky {

struct MenuSettings {
    bool showAdMobBanner = false;
    std::string screenName;  // a label only; the manager does not read it
    bool ShowTopBar = true;
    bool ShowBaseBar = true;
    bool ShowBackground = true;
    bool CanPressBack = true;
    bool PlayLines = false;
    BGMManager::BGM backgroundSound = BGMManager::BGM::MENU;
};

}  // namespace klonky
