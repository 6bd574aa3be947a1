/*
 * Switches the overlay between the egg choice and the hatch view. Show offers the choice when an
 * egg would have to be paid for, the same condition ChargeUser charges on, and otherwise goes
 * straight to a normal egg. The choice's buttons come back through OpenHatchView.
 */
#include "game/hatching/HatchPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/hatching/EggChoicePanel.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<HatchPanel>& HatchPanel::Fields() {
    static const FieldList<HatchPanel> fields{};
    return fields;
}

bool HatchPanel::IsOpen() const {
    return gameObject().ActiveSelf();
}

void HatchPanel::Show(bool /*forceFreeHatch*/) {
    eggChoicePanel->MyStart(*this);
    if (SaveData::FreeEggs() <= 0 && SaveData::EggsHatched() > 0) {
        OpenOn(true);
    } else {
        Log::Info("HATCHY MATCHY");
        OpenOn(false);
    }
}

void HatchPanel::OpenOn(bool choice) {
    gameObject().SetActive(true);
    // Until a first egg has been hatched there is no close button, and BackPressed follows the
    // same flag.
    closeButtonShown = SaveData::EggsHatched() > 0;
    PageViewed.Invoke(PAGE_NAME);
    if (choice) {
        hatchMonsterScreen->Hide();
        eggChoicePanel->gameObject().SetActive(true);
        Changed.Invoke();
    } else {
        OpenHatchView(false);
    }
}

void HatchPanel::ShowHatchMonsterScreen() {
    OpenHatchView(false);
}

void HatchPanel::ShowHatchRareMonsterScreen() {
    OpenHatchView(true);
}

void HatchPanel::OpenHatchView(bool rare) {
    BeforeHatchView();
    eggChoicePanel->gameObject().SetActive(false);
    // Set before Show, which builds the gold or the normal egg from it.
    hatchMonsterScreen->SetRare(rare);
    hatchMonsterScreen->Show(*this);
    EggSceneShown.Invoke(true);
    Changed.Invoke();
}

void HatchPanel::CheckToRate() {
    if (!SaveData::AskToRateNext()) return;
    if (AskToRate) AskToRate();
}

void HatchPanel::Close(bool checkRate) {
    if (checkRate) CheckToRate();
    // Stops a hatch in progress and pays a duplicate's outstanding experience before the overlay
    // goes inactive.
    hatchMonsterScreen->Hide();
    gameObject().SetActive(false);
    EggSceneShown.Invoke(false);
    OnHidden();
    Changed.Invoke();
}

void HatchPanel::BackPressed() {
    if (closeButtonShown) Close(true);
}

}  // namespace klonky
