#include "game/shell/Menu.h"

#include "engine/core/GameObject.h"

namespace klonky {

void Menu::RemoveFromScreen() {
    gameObject().SetActive(false);
}

void Menu::SetPreviousMenu(Menu* menu) {
    if (menu != this) previousMenu = menu;
}

}  // namespace klonky
