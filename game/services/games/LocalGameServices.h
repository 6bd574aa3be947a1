#pragma once
// The games service of the desktop: the player is the machine's local account, signed in at
// once. Unlocks and best scores are kept in the store; the achievement list is our own screen.
// Progress itself lives in the game's own records, so there is no increment here.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/services/games/GameServices.h"

namespace klonky {

class LocalGameServices : public Behaviour<LocalGameServices, GameServices> {
  public:
    // Nothing is declared: a copy starts signed out.
    static const FieldList<LocalGameServices>& Fields();

    // Where the unlock time and a leaderboard's best score are stored.
    static constexpr std::string_view UNLOCKED_AT_KEY = "GameServicesUnlockedAt";
    static constexpr std::string_view BEST_SCORE_KEY = "GameServicesBest";

    bool IsSupported() override { return true; }
    // Completes at once with success.
    void SignIn() override;
    void SignOut() override;
    bool IsSignedIn() override { return isSignedIn; }
    // Records the unlock with its time (the first one is kept) and answers true once signed in.
    bool UnlockAchievement(const KrAchievementID& id) override;
    // Asks for the achievements screen (AchievementsRequested) once signed in.
    void ShowAchievements() override;
    // Keeps the higher of the stored best and `score`.
    void UpdateLeaderboard(const KrLeaderboardID& id, int64_t score) override;

    // When `id` was unlocked here, or nothing.
    static std::optional<DateTime> UnlockedAt(const KrAchievementID& id);
    // The lowest 64-bit value while nothing was posted.
    static int64_t BestScore(const KrLeaderboardID& id);

    // Raised on each first unlock, for the toast.
    Event<const KrAchievementID&> AchievementUnlocked;
    // The screen manager answers by showing the achievements screen.
    Event<> AchievementsRequested;

  private:
    bool isSignedIn = false;
};

}  // namespace klonky
