#pragma once
// Sells one monster's full energy for a gem or a watched rewarded video.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/RewardedVideo.h"

namespace klonky {

class Monster;

class RefillEnergyPanel : public Behaviour<RefillEnergyPanel> {
  public:
    static constexpr int RefillGemCost = 1;

    static const FieldList<RefillEnergyPanel>& Fields();

    // None given: no video is available, and the player is told so.
    RewardedVideo* rewardedVideo = nullptr;

    void DisplayForMonster(Monster& monster);
    void GemPressed();
    void VideoPressed();
    void ClosePressed();

    Monster* GetMonster() const { return monster; }
    bool IsOpen() const;

    // A monster was handed over and the panel shown.
    Event<> Shown;

  private:
    Routine RefillAfterVideo();

    Monster* monster = nullptr;
    NoRewardedVideo noVideo;
};

}  // namespace klonky
