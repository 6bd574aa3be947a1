#include "game/battle/hud/MoveInfoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/hud/MoveLook.h"
#include "game/monsters/MoveInfo.h"

namespace klonky {

const FieldList<MoveInfoPanel>& MoveInfoPanel::Fields() {
    static const FieldList<MoveInfoPanel> fields{
        Ref<&MoveInfoPanel::nameText>(), Ref<&MoveInfoPanel::descriptionText>(),
        Ref<&MoveInfoPanel::cooldownText>(), Ref<&MoveInfoPanel::icon>()};
    return fields;
}

void MoveInfoPanel::SetMove(const MoveInfo& move) {
    gameObject().SetActive(true);
    if (nameText) nameText->SetText(move.moveName);
    if (descriptionText) descriptionText->SetText(move.moveDesctiption);
    if (icon) icon->SetColor(MoveLook::Of(move.MoveTypeForUI).top);
    if (cooldownText)
        cooldownText->SetText("<sprite=3> " + std::to_string(move.CoolDownDuration) + " TURNS");
    Displayed.Invoke();
}

void MoveInfoPanel::Pressed() {
    gameObject().SetActive(false);
}

bool MoveInfoPanel::Open() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace klonky
