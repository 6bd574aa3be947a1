#pragma once
// The revive panel: when the player's monster faints, a ten-second countdown (faster while the
// hold area is pressed) during which a revive, a full revive or a video brings it back. One
// basic revive and one video revive per battle; full revives without limit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/battle/RewardedVideo.h"

namespace klonky {

class BattleScreen;
class FullReviveItem;
class ReviveItem;

class RevivePanel : public Behaviour<RevivePanel> {
  public:
    static constexpr float REVIVE_DURATION = 10.0f;
    // While held, time runs this much faster on top of the normal rate.
    static constexpr float HOLD_EXTRA_RATE = 1.5f;

    static const FieldList<RevivePanel>& Fields();

    // Shown: the labels, the buttons, the revive music and a new countdown.
    void OnEnable() override;

    void ResetValues();
    void ReviveClicked();
    void FullReviveClicked();
    void VideoClicked();
    void NoThanksClicked();
    void Press() { pressed = true; }
    void Release() { pressed = false; }

    ReviveItem* reviveItem = nullptr;
    FullReviveItem* fullReviveItem = nullptr;
    BattleScreen* battleScreen = nullptr;
    // None given: no video is available.
    RewardedVideo* rewardedVideo = nullptr;

    const std::string& ReviveCountText() const { return reviveCountText; }
    const std::string& FullReviveCountText() const { return fullReviveCountText; }
    const std::string& ReviveText() const { return reviveText; }
    const std::string& FullReviveText() const { return fullReviveText; }
    bool ReviveButtonVisible() const { return !usedBasicRevive; }
    bool VideoButtonVisible() const { return !usedVideo; }
    bool FullReviveButtonVisible() const { return true; }
    // The countdown graphic's "_Cutoff": the elapsed fraction, 0 to 1.
    float Cutoff() const { return cutoff; }
    bool CountingDown() const;
    bool UsedVideo() const { return usedVideo; }
    bool UsedBasicRevive() const { return usedBasicRevive; }

  private:
    Routine Countdown();
    Routine ReviveAfterVideo();

    std::string reviveCountText;
    std::string fullReviveCountText;
    std::string reviveText;
    std::string fullReviveText;
    RoutineHandle countdown;
    bool usedVideo = false;
    bool usedBasicRevive = false;
    bool pressed = false;
    float cutoff = 0.0f;
    NoRewardedVideo noVideo;
};

}  // namespace klonky
