// The map's way into training: a charge opens the monster select screen in training mode; with
// none left, a watched video does.
#include <string>

#include "game/campaign/MapScreen.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/AudioManager.h"

namespace klonky {

void MapScreen::RefreshTraining() {
    const int left = SaveData::TrainingLeft();
    trainingVideoShown = left <= 0;
    trainPulse =
        !trainingVideoShown && !TutorialInfo::CompletedTutorial(TutorialInfo::Tutorial::TAP_TRAIN);
    trainingCapacity = std::to_string(left) + "/" + std::to_string(SaveData::maxTraining);
}

void MapScreen::TrainingClicked() {
    if (SaveData::TrainingLeft() <= 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
    RefreshTraining();
    Changed.Invoke();
    TrainingRequested.Invoke();
}

void MapScreen::TrainingVideoClicked() {
    RewardedVideo& video = rewardedVideo ? *rewardedVideo : noVideo;
    video.ShowVideo([this] { StartRoutine(OpenTrainingNextFrame()); });
}

Routine MapScreen::OpenTrainingNextFrame() {
    co_await NextFrame();
    TrainingRequested.Invoke();
}

}  // namespace klonky
