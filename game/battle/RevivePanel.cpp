/*
 * Offers the ways back into battle while a countdown runs. Showing the panel starts the countdown,
 * which gives up through the battle screen when it is full; the buttons call the same screen to
 * revive or decline. The used flags outlast each showing and are cleared only by ResetValues,
 * which has to be called for a new battle.
 */
#include "game/battle/RevivePanel.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RewardedVideo.h"
#include "game/items/ItemKinds.h"
#include "game/shell/BGMManager.h"

namespace klonky {

const FieldList<RevivePanel>& RevivePanel::Fields() {
    static const FieldList<RevivePanel> fields{
        Field<&RevivePanel::reviveItem>(), Field<&RevivePanel::fullReviveItem>(),
        Field<&RevivePanel::rewardedVideo>(), Ref<&RevivePanel::battleScreen>()};
    return fields;
}

void RevivePanel::OnEnable() {
    pressed = false;
    cutoff = 0.0f;
    // An item that was not assigned counts as none owned, and its price is shown as 0.
    int revives = reviveItem ? reviveItem->AmountOwned() : 0;
    int fullRevives = fullReviveItem ? fullReviveItem->AmountOwned() : 0;
    reviveCountText = FormatNumber(revives, "N0");
    fullReviveCountText = FormatNumber(fullRevives, "N0");
    reviveText = revives >= 1
                     ? "USE"
                     : FormatNumber(reviveItem ? reviveItem->Cost : 0, "N0") + " <sprite=0>";
    fullReviveText =
        fullRevives >= 1
            ? "USE"
            : FormatNumber(fullReviveItem ? fullReviveItem->Cost : 0, "N0") + " <sprite=2>";
    if (BGMManager* music = BGMManager::Instance()) music->SwitchBGM(BGMManager::BGM::REVIVE);
    // The handle is kept so that VideoClicked can stop this countdown.
    countdown = StartRoutine(Countdown());
}

bool RevivePanel::CountingDown() const {
    return countdown && IsActiveAndEnabled() && scene().Routines().IsRunning(countdown);
}

void RevivePanel::ResetValues() {
    usedVideo = false;
    usedBasicRevive = false;
}

Routine RevivePanel::Countdown() {
    Log::Info("reviveDuration = 10");
    float t = 0.0f;
    while (true) {
        // t is a fraction of the whole time, so a frame of 0.1 seconds adds 0.01. While held,
        // another 0.015 is added, which brings ten seconds down to four.
        t += Time::DeltaTime() / REVIVE_DURATION;
        if (pressed) t += Time::DeltaTime() / REVIVE_DURATION * HOLD_EXTRA_RATE;
        if (t > 1.0f) t = 1.0f;
        cutoff = t;
        // The frame passes before the end is tested, so a full cutoff of 1 stands for one frame
        // before the panel gives up.
        co_await NextFrame();
        if (!(t < 1.0f)) {
            if (battleScreen) battleScreen->DontReviveMe();
            co_return;
        }
    }
}

void RevivePanel::ReviveClicked() {
    Log::Info("REVIVES clciked");
    // Its button is gone once used, and with the panel; a stray call revives nothing.
    if (!IsActiveAndEnabled() || usedBasicRevive || !reviveItem || !battleScreen) return;
    // With none owned, one is bought first; if that is too dear, nothing happens and the countdown
    // goes on.
    if (reviveItem->AmountOwned() <= 0) {
        if (!reviveItem->CanAfford()) return;
        reviveItem->Purchase1();
        Log::Info("REVIVES");
    }
    battleScreen->ReviveMe(reviveItem);
    usedBasicRevive = true;
}

// Sets no used flag, so it can be chosen again at a later showing.
void RevivePanel::FullReviveClicked() {
    if (!IsActiveAndEnabled() || !fullReviveItem || !battleScreen) return;
    if (fullReviveItem->AmountOwned() <= 0) {
        if (!fullReviveItem->CanAfford()) return;
        fullReviveItem->Purchase1();
    }
    battleScreen->ReviveMe(fullReviveItem);
}

void RevivePanel::VideoClicked() {
    if (!IsActiveAndEnabled() || usedVideo) return;
    RewardedVideo& video = rewardedVideo ? *rewardedVideo : noVideo;
    // With no video to show, nothing has replaced the player's choice, so the countdown runs on
    // (the video service still tells why).
    if (video.IsReady()) {
        if (countdown) StopRoutine(countdown);
        countdown = {};
    }
    // The callback holds this panel, so the panel must still exist when the video ends.
    video.ShowVideo([this] { StartRoutine(ReviveAfterVideo()); });
}

Routine RevivePanel::ReviveAfterVideo() {
    co_await NextFrame();
    // Set only after a watched video, so a refused one leaves the button on offer.
    usedVideo = true;
    // Null because no item pays for this revive.
    if (battleScreen) battleScreen->ReviveMe(nullptr);
}

void RevivePanel::NoThanksClicked() {
    if (IsActiveAndEnabled() && battleScreen) battleScreen->DontReviveMe();
}

}  // namespace klonky
