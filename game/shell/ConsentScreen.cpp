#include "game/shell/ConsentScreen.h"

#include "engine/core/Log.h"
#include "game/services/KrConsentForm.h"
#include "game/shell/MenuManager.h"

namespace klonky {

const FieldList<ConsentScreen>& ConsentScreen::Fields() {
    static const FieldList<ConsentScreen> fields{Menu::Fields(), {}};
    return fields;
}

void ConsentScreen::MyEnable() {
    Log::Info("MY ENABLE");
    PageViewed.Invoke(PAGE_NAME);
}

void ConsentScreen::MyDisable() {
    Log::Info("MY DISABLED");
}

void ConsentScreen::SaveEndBattleScreen(Monster* prefab, Monster* mine, Monster* enemy,
                                        const BattleTournament* battleTournament, int round) {
    myMonsterPrefab = prefab;
    myMonster = mine;
    enemyMonster = enemy;
    tournament = battleTournament;
    roundNumber = round;
}

void ConsentScreen::Answer(bool areAllowed) {
    KrConsentForm::SetPersonalisedAdsStatus(areAllowed);
    if (MenuManager* manager = MenuManager::Instance())
        manager->ReturnToPreviousMenu(PreviousMenu());
}

}  // namespace klonky
