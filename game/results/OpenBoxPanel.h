#pragma once
// The overlay in which a player level-up's reward box is opened: one tap pays coins and a random
// item; then the buttons fade in slowly (so the reward is seen first), a rewarded video may
// double the box, and an experience item may be used at once on the monster of the results.
// The small experience item is offered that way only until the player has done it once.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/RewardedVideo.h"
#include "game/progression/LevelUpRewardRenderer.h"

namespace klonky {

class Item;
class LocalPrefsBool;

class OpenBoxPanel : public Behaviour<OpenBoxPanel> {
  public:
    // After opening the buttons stay faint for a while, then fade in.
    static constexpr float FAINT_OPACITY = 0.1f;
    static constexpr float FAINT_TIME = 5.0f;
    static constexpr float FADE_TIME = 2.0f;

    static const FieldList<OpenBoxPanel>& Fields();
    static LocalPrefsBool& CandyUsed();

    // The items a box may hold, copied into each new box.
    std::vector<LevelUpRewardRenderer::ItemLink> boxRewards;
    // The doubling video; none: the player is told that no video is available.
    RewardedVideo* rewardedVideo = nullptr;
    // Gives experience to the monster shown on the results screen, with its bar.
    std::function<void(int)> IncreaseMonsterXP;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The tap on the box: opens it once a showing.
    void OpenBox();
    void CloseClicked();
    // Closes only while the close button shows: a box with a candy to use must be decided.
    void BackPressed();
    void UseCandyButtonOnClick();
    void DoubleRewardOnClick();

    const std::string& TopText() const { return topText; }
    bool OpenedBox() const { return openedBox; }
    bool CloseShown() const { return closeShown; }
    bool UseCandyShown() const { return useCandyShown; }
    bool DoubleRewardShown() const { return doubleRewardShown; }
    float ButtonOpacity() const { return buttonOpacity; }
    Item* RewardItem() const { return rewardItem; }
    // The live box while the panel is shown, else null.
    LevelUpRewardRenderer* Box() const { return levelUpRewardRenderer; }

    // Something shown changed: the box, the text, which buttons show.
    Event<> Changed;

  private:
    void Close();
    void DestroyBox();
    void ApplyDoubleReward();

    LevelUpRewardRenderer* levelUpRewardRenderer = nullptr;
    Item* rewardItem = nullptr;
    std::string topText;
    bool openedBox = false;
    bool closeShown = false, useCandyShown = false, doubleRewardShown = false;
    NoRewardedVideo noVideo;
    float buttonOpacity = 1.0f;
    float sinceOpened = 0.0f;
    // The video was watched: the doubling waits for the next frame.
    bool doublePending = false;
};

}  // namespace klonky
