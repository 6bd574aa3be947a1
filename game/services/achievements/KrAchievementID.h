#pragma once
// One achievement: what it counts and its goal from the configuration document, and its
// progress and completed flag in the store under keys built from its title.
#include <memory>
#include <string>

#include "game/items/AchievementType.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsInt.h"

namespace klonky {

class KrAchievementID {
  public:
    static constexpr std::string_view COMPLETED_KEY_PREFIX = "CompletedAchieve";
    static constexpr std::string_view PROGRESS_KEY_PREFIX = "Achiev";

    std::string Title;
    int index = 0;
    std::string AndroidID;
    std::string iOSID;
    std::string Description;
    bool OneRun = false;
    int32_t Goal = 0;
    AchievementType Type = AchievementType::NONE;
    // Confirmed by the games service since the game started; kept in memory only.
    bool Submitted = false;

    // Binds the two stored values to their keys; the others answer the defaults until then.
    void Load();

    bool IsComplete() const;
    int32_t Progress() const;
    // A complete achievement keeps its progress; otherwise `value` is stored, capped at the
    // goal, and reaching the goal completes it.
    void SetProgress(int32_t value);

  private:
    std::shared_ptr<LocalPrefsBool> isComplete;
    std::shared_ptr<LocalPrefsInt> progress;
};

}  // namespace klonky
