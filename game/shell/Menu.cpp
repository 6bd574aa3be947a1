/*
 * Gives screens a shared field list, hiding by deactivation, and a way back that ignores links to
 * itself.
 */
#include "game/shell/Menu.h"

#include "engine/core/GameObject.h"

namespace klonky {

const FieldList<Menu>& Menu::Fields() {
    static const FieldList<Menu> fields{Field<&Menu::cameraSettings>()};
    return fields;
}

void Menu::RemoveFromScreen() {
    gameObject().SetActive(false);
}

void Menu::SetPreviousMenu(Menu* menu) {
    if (menu != this) previousMenu = menu;
}

}  // namespace klonky
