/*
 * Fills one move row from a MoveInfo. The disc's colours come from the move's kind alone, while
 * the picture and the figures are worked out from the move itself by MoveLook. Widgets that are
 * not set are skipped, so a row may leave some out.
 */
#include "game/collection/MonsterMoveInfoPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "game/battle/hud/MoveLook.h"
#include "game/monsters/MoveInfo.h"

namespace klonky {

const FieldList<MonsterMoveInfoPanel>& MonsterMoveInfoPanel::Fields() {
    static const FieldList<MonsterMoveInfoPanel> fields{
        Ref<&MonsterMoveInfoPanel::icon>(), Ref<&MonsterMoveInfoPanel::picture>(),
        Ref<&MonsterMoveInfoPanel::nameText>(), Ref<&MonsterMoveInfoPanel::descriptionText>(),
        Ref<&MonsterMoveInfoPanel::figuresText>()};
    return fields;
}

void MonsterMoveInfoPanel::SetMove(const MoveInfo& move) {
    MoveLook look = MoveLook::Of(move.MoveTypeForUI);
    if (icon) {
        icon->SetColor(look.top);
        icon->SetGradientBottom(look.bottom);
        icon->SetOutline(look.edge, 5);
    }
    if (picture) picture->SetText(SpriteTag(MoveLook::IconOf(move)));
    if (nameText) nameText->SetText(move.moveName);
    if (descriptionText) descriptionText->SetText(move.moveDesctiption);
    if (figuresText) {
        // The gap is added only after a non-empty power text, so a move without one starts
        // straight with its accuracy. A cooldown of 0 is left out along with its gap.
        std::string figures = MoveLook::PowerText(move);
        if (!figures.empty()) figures += "   ";
        figures += MoveLook::AccuracyText(move);
        if (move.CoolDownDuration > 0)
            figures += "   " + MoveLook::CooldownText(move.CoolDownDuration);
        figuresText->SetText(figures);
    }
}

}  // namespace klonky
