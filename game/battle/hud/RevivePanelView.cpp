/*
 * Copies the revive panel's state into the widgets every frame. It decides nothing itself: texts,
 * counts and button visibility all come from the bound panel. Until Bind is called, Update does
 * nothing, so OnEnable can fill the first frame only if Bind came before it.
 */
#include "game/battle/hud/RevivePanelView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/battle/RevivePanel.h"

namespace klonky {

void RevivePanelView::Bind(RevivePanel& bound) {
    // Only the address is kept, so the panel must outlive this view's updates.
    panel = &bound;
}

void RevivePanelView::OnEnable() {
    Update();
}

void RevivePanelView::Update() {
    if (!panel) return;
    if (timer) timer->SetCutoff(panel->Cutoff());
    if (secondsText) {
        // Rounded up so that 0 appears only when the time is fully used: 0.2 s left still reads 1.
        int left =
            static_cast<int>(std::ceil((1.0f - panel->Cutoff()) * RevivePanel::REVIVE_DURATION));
        secondsText->SetText(std::to_string(left));
    }
    if (reviveCountText) reviveCountText->SetText("x" + panel->ReviveCountText());
    if (fullReviveCountText) fullReviveCountText->SetText("x" + panel->FullReviveCountText());
    if (reviveText) reviveText->SetText(panel->ReviveText());
    if (fullReviveText) fullReviveText->SetText(panel->FullReviveText());
    if (reviveButton) reviveButton->SetActive(panel->ReviveButtonVisible());
    if (fullReviveButton) fullReviveButton->SetActive(panel->FullReviveButtonVisible());
    if (videoButton) videoButton->SetActive(panel->VideoButtonVisible());
}

}  // namespace klonky
