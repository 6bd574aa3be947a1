/*
 * Keeps an achievement's progress and completed flag in the local store; Load must bind both
 * before progress can be saved.
 */
#include "game/services/achievements/KrAchievementID.h"

namespace klonky {

void KrAchievementID::Load() {
    isComplete = LocalPrefsBool::Make(std::string(COMPLETED_KEY_PREFIX) + Title, false);
    progress = LocalPrefsInt::Make(std::string(PROGRESS_KEY_PREFIX) + Title, 0);
}

bool KrAchievementID::IsComplete() const {
    return isComplete && isComplete->Value();
}

int32_t KrAchievementID::Progress() const {
    return progress ? progress->Value() : 0;
}

// Does nothing before Load or once complete. With a goal of 10, a value of 12 is stored as 10 and
// sets the flag.
void KrAchievementID::SetProgress(int32_t value) {
    if (!progress || IsComplete()) return;
    progress->SetValue(value);
    if (progress->Value() >= Goal) {
        progress->SetValue(Goal);
        isComplete->SetValue(true);
    }
}

}  // namespace klonky
