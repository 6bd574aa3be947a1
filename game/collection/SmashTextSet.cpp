/*
 * Puts the energy cost from the info screen on the button's label at each enable, so a cost that
 * changes meanwhile shows only at the next enable.
 */
#include "game/collection/SmashTextSet.h"

#include "engine/ui/Label.h"
#include "game/collection/CharacterInfoScreen.h"

namespace klonky {

const FieldList<SmashTextSet>& SmashTextSet::Fields() {
    static const FieldList<SmashTextSet> fields{Ref<&SmashTextSet::charInfoScreen>(),
                                                Ref<&SmashTextSet::buttonText>()};
    return fields;
}

void SmashTextSet::OnEnable() {
    if (charInfoScreen && buttonText)
        buttonText->SetText(SmashText(charInfoScreen->GetEnergyCost()));
}

}  // namespace klonky
