/*
 * Opens and closes the panel by switching its own game object on and off, so the object's active
 * flag is the only state.
 */
#include "game/battle/GauntletInfo.h"

#include "engine/core/GameObject.h"

namespace klonky {

const FieldList<GauntletInfo>& GauntletInfo::Fields() {
    static const FieldList<GauntletInfo> fields{};
    return fields;
}

void GauntletInfo::Show() {
    gameObject().SetActive(true);
}

void GauntletInfo::Close() {
    gameObject().SetActive(false);
}

bool GauntletInfo::IsOpen() const {
    return gameObject().ActiveSelf();
}

}  // namespace klonky
