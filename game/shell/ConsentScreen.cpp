/*
 * Both answers end in Answer, which stores the choice and then picks the next screen from
 * PreviousMenu. The results path shows savedResult, so SaveEndBattleScreen has to come before the
 * answer.
 */
#include "game/shell/ConsentScreen.h"

#include "engine/core/Log.h"
#include "game/results/EndBattleScreen.h"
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

void ConsentScreen::Answer(bool areAllowed) {
    KrConsentForm::SetPersonalisedAdsStatus(areAllowed);
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    // Without the first test, a null previous menu would equal a null endBattleScreen and open the
    // results.
    if (PreviousMenu() && PreviousMenu() == static_cast<Menu*>(manager->endBattleScreen)) {
        Log::Info("END BATTLE");
        manager->ShowEndBattleScreen(savedResult);
        return;
    }
    manager->ReturnToPreviousMenu(PreviousMenu());
}

}  // namespace klonky
