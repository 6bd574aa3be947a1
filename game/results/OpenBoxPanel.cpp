/*
 * Runs one reward box per showing of the panel. Enabling it creates a fresh box and resets the
 * state, OpenBox takes the item and decides which buttons appear, and disabling it destroys the
 * box. A watched video only sets a flag, which Update turns into the doubling. Listeners redraw on
 * Changed, but the button opacity moves without it and has to be read continuously.
 */
#include "game/results/OpenBoxPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/items/Item.h"
#include "game/items/ItemContent.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/shell/AudioManager.h"

namespace klonky {

const FieldList<OpenBoxPanel>& OpenBoxPanel::Fields() {
    static const FieldList<OpenBoxPanel> fields{};
    return fields;
}

// One preference shared by all panels, made on first use and false until a candy is used.
LocalPrefsBool& OpenBoxPanel::CandyUsed() {
    static const std::shared_ptr<LocalPrefsBool> pref = LocalPrefsBool::Make("candyUsed", false);
    return *pref;
}

void OpenBoxPanel::OnEnable() {
    buttonOpacity = 1.0f;
    DestroyBox();
    GameObject& object = gameObject().GetScene().CreateObject("RewardBox", &gameObject());
    levelUpRewardRenderer = &object.AddComponent<LevelUpRewardRenderer>();
    levelUpRewardRenderer->rewards = boxRewards;
    closeShown = useCandyShown = doubleRewardShown = false;
    openedBox = false;
    // A doubling left over from an earlier showing must not reach the new box.
    doublePending = false;
    rewardItem = nullptr;
    topText = levelUpRewardRenderer->TopText();
    Changed.Invoke();
}

void OpenBoxPanel::OnDisable() {
    DestroyBox();
}

// The box was created under this object, so only the pointer is dropped here.
void OpenBoxPanel::OnDestroy() {
    levelUpRewardRenderer = nullptr;
}

void OpenBoxPanel::DestroyBox() {
    if (!levelUpRewardRenderer) return;
    gameObject().GetScene().Destroy(levelUpRewardRenderer->gameObject());
    levelUpRewardRenderer = nullptr;
}

void OpenBoxPanel::Update() {
    if (doublePending) {
        doublePending = false;
        ApplyDoubleReward();
    }
    if (!openedBox || buttonOpacity >= 1.0f) return;
    sinceOpened += Time::DeltaTime();
    // Six seconds after opening, (6 - 5) / 2 = 0.5 gives an opacity of 0.1 + 0.9 * 0.5 = 0.55; the
    // fade ends at seven.
    const float fade = std::clamp((sinceOpened - FAINT_TIME) / FADE_TIME, 0.0f, 1.0f);
    buttonOpacity = FAINT_OPACITY + (1.0f - FAINT_OPACITY) * fade;
}

void OpenBoxPanel::OpenBox() {
    if (openedBox || !levelUpRewardRenderer) return;
    rewardItem = levelUpRewardRenderer->OpenBox();
    doubleRewardShown = true;
    buttonOpacity = FAINT_OPACITY;
    sinceOpened = 0.0f;
    const std::string name = rewardItem ? rewardItem->DisplayName() : std::string();
    // A large candy is offered each time, a small one only until CandyUsed is set. Close shows
    // exactly when the candy button does not.
    const bool candy = name == ItemContent::LARGE_XP_UP_NAME ||
                       (name == ItemContent::XP_UP_NAME && !CandyUsed().Value());
    useCandyShown = candy;
    closeShown = !candy;
    openedBox = true;
    topText = levelUpRewardRenderer->TopText();
    Changed.Invoke();
}

void OpenBoxPanel::Close() {
    gameObject().SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNegativeButton();
}

void OpenBoxPanel::CloseClicked() {
    Close();
}

void OpenBoxPanel::BackPressed() {
    if (closeShown) Close();
}

void OpenBoxPanel::UseCandyButtonOnClick() {
    if (!useCandyShown || !rewardItem) return;
    // Taken before Close, which ends the showing and destroys the box.
    Item& item = *rewardItem;
    Close();
    if (IncreaseMonsterXP) IncreaseMonsterXP(item.GetRewardAmount());
    item.ConsumeOne();
    CandyUsed().SetValue(true);
}

void OpenBoxPanel::DoubleRewardOnClick() {
    if (!openedBox || !doubleRewardShown) return;
    RewardedVideo& video = rewardedVideo ? *rewardedVideo : noVideo;
    video.ShowVideo([this] { doublePending = true; });
}

void OpenBoxPanel::ApplyDoubleReward() {
    // The panel may have been closed while the video played: its box is gone with it.
    if (!levelUpRewardRenderer || !doubleRewardShown) return;
    // Cleared first, so a box is doubled at most once even if several videos report back.
    doubleRewardShown = false;
    levelUpRewardRenderer->GiveDoubleReward();
    topText = levelUpRewardRenderer->TopText();
    Changed.Invoke();
}

}  // namespace klonky
