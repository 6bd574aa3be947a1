#pragma once
// The game's side of the platform's games service: sign-in, achievements, leaderboards and
// saved games. The base answers "not signed in" and does nothing, so the game runs where there
// is no games service; a platform's service derives from it and overrides what it has.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/achievements/KrLeaderboardID.h"

namespace klonky {

class KrAchievementID;

class GameServices : public Behaviour<GameServices> {
  public:
    // OnStart, then the leaderboard list from the configuration document.
    void Create();

    virtual void OnStart() {}
    virtual bool IsSupported() { return true; }
    virtual void SignIn() {}
    virtual void SignOut() {}
    virtual bool IsSignedIn() { return false; }
    virtual void IncrementAchievement(const KrAchievementID& id, int value);
    // True only when the service confirmed the unlock.
    virtual bool UnlockAchievement(const KrAchievementID& id);
    virtual void SendAchievement(const KrAchievementID& id, int progress);
    virtual void ShowAchievements() {}
    virtual void ShowLeaderboard(const KrLeaderboardID& id);
    virtual void UpdateLeaderboard(const KrLeaderboardID& id, int64_t score);
    virtual void ShowLeaderboards() {}
    virtual void ShowGameSaveUI(const std::string& filename);
    virtual void ShowGameLoadUI(const std::string& filename);
    virtual void DeleteSaveData(const std::string& filename);
    virtual void CheckForCloudData(const std::string& filename);

    bool SignInFinished() const { return signInFinished; }
    const std::vector<KrLeaderboardID>& LeaderBoardList() const { return leaderBoardList; }

  protected:
    bool signInFinished = false;
    std::vector<KrLeaderboardID> leaderBoardList;
};

}  // namespace klonky
