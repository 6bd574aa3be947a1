/*
 * Unlocks a monster's evolution and shows a notice of it. FirstDueToEvolve picks a candidate and
 * EvolveMonster carries it out, one monster for each call, looking up the target by id in the list
 * it is given. The close button only hides the panel; it does not look for a further evolution.
 */
#include "game/collection/EvolveMonsterPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/monsters/Monster.h"

namespace klonky {

const FieldList<EvolveMonsterPanel>& EvolveMonsterPanel::Fields() {
    static const FieldList<EvolveMonsterPanel> fields{Ref<&EvolveMonsterPanel::evolveText>(),
                                                      Ref<&EvolveMonsterPanel::closeButton>()};
    return fields;
}

// The handler captures this, so its subscription is kept in a member and reset in OnDestroy.
void EvolveMonsterPanel::Start() {
    if (closeButton) closed = closeButton->Clicked.Subscribe([this] { CloseClick(); });
}

Monster* EvolveMonsterPanel::FirstDueToEvolve(const std::vector<Monster*>& allMonsters) {
    for (Monster* monster : allMonsters)
        if (monster && monster->NeedsToEvolve()) return monster;
    return nullptr;
}

void EvolveMonsterPanel::EvolveMonster(Monster& toEvolve,
                                       const std::vector<Monster*>& allMonsters) {
    Monster* target = nullptr;
    // The search does not stop at a match, so if two entries shared an id the later one would be
    // taken.
    for (Monster* monster : allMonsters)
        if (monster && monster->Id() == toEvolve.MonsterToEvolveTo()) target = monster;
    if (!target) {
        // Broken content: nothing to evolve into, and no notice of it.
        Log::Warning(toEvolve.CharacterName() + " evolves into a species not in the catalogue");
        return;
    }
    gameObject().SetActive(true);
    target->UnlockAtLevel(toEvolve.Level());
    text = toEvolve.CharacterName() + " evolved to " + target->CharacterName();
    if (evolveText) evolveText->SetText(text);
}

void EvolveMonsterPanel::CloseClick() {
    gameObject().SetActive(false);
}

bool EvolveMonsterPanel::IsOpen() const {
    return gameObject().ActiveSelf();
}

}  // namespace klonky
