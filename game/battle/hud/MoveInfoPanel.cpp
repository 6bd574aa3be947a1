/*
 * Fills the description popup from a move and shows it. SetMove turns the object on, writes
 * whichever widgets are linked and then raises Displayed; Pressed turns it off again. The object's
 * active state is the only record of being open, and MoveButton reads it through Open to ignore
 * clicks meanwhile.
 */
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
        Ref<&MoveInfoPanel::nameText>(),     Ref<&MoveInfoPanel::descriptionText>(),
        Ref<&MoveInfoPanel::cooldownText>(), Ref<&MoveInfoPanel::icon>(),
        Ref<&MoveInfoPanel::picture>(),      Ref<&MoveInfoPanel::powerText>(),
        Ref<&MoveInfoPanel::accuracyText>()};
    return fields;
}

// The move is read once and not kept, so later changes to it show only after another SetMove.
void MoveInfoPanel::SetMove(const MoveInfo& move) {
    gameObject().SetActive(true);
    if (nameText) nameText->SetText(move.moveName);
    if (descriptionText) descriptionText->SetText(move.moveDesctiption);
    MoveLook look = MoveLook::Of(move.MoveTypeForUI);
    if (icon) {
        icon->SetColor(look.top);
        icon->SetGradientBottom(look.bottom);
        icon->SetOutline(look.edge, 6);
    }
    if (picture) picture->SetText(SpriteTag(MoveLook::IconOf(move)));
    if (powerText) powerText->SetText(MoveLook::PowerText(move));
    if (accuracyText) accuracyText->SetText(MoveLook::AccuracyText(move));
    // This is the move's full cooldown, not the turns left that the button shows: a duration of 3
    // reads "3 TURNS", and 0 reads "NONE".
    if (cooldownText)
        cooldownText->SetText(move.CoolDownDuration > 0
                                  ? MoveLook::CooldownText(move.CoolDownDuration)
                                  : SpriteTag(Icon::Cooldown) + " NONE");
    // Raised last, when the texts are in place. EscapeTutorial raises it too, so listeners cannot
    // take it as proof that the popup is open.
    Displayed.Invoke();
}

void MoveInfoPanel::Pressed() {
    gameObject().SetActive(false);
}

bool MoveInfoPanel::Open() const {
    return gameObject().ActiveInHierarchy();
}

}  // namespace klonky
