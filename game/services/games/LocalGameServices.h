#pragma once
// The games service of the desktop: the player is the machine's local account, signed in at
// once. Unlocks and best scores are kept in the store; the achievement list is our own screen.
// Progress itself lives in the game's own records, so there is no increment here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/services/games/GameServices.h"
#include "game/services/games/SavedGameFile.h"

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

    // Saved games, in the save folder (LocalSavedGames.cpp). What to do once a save is open.
    enum class SaveMode { SAVING = 0, LOADING = 1, CHECKING = 2 };
    // Where the save folder is when the setting names none: cloud/ in here. Until it is set
    // (a run that keeps no save), saved games are unavailable.
    static void UseDataDirectory(std::filesystem::path dataDir);
    // With no name, the picker (SavePickerRequested); else that save at once.
    void ShowGameSaveUI(const std::string& filename) override;
    void ShowGameLoadUI(const std::string& filename) override;
    // Removes the save only: the player's progress on this machine stays.
    void DeleteSaveData(const std::string& filename) override;
    void CheckForCloudData(const std::string& filename) override;
    // The picker's answers: a save's name (empty for a new one), or closing it.
    void SavePicked(const std::string& filename);
    void PickerClosed();
    // The save folder: the setting's directory, else cloud/ in the data directory; nothing
    // when there is no data directory.
    static std::optional<std::filesystem::path> SaveFolderPath();
    // The saves the picker lists, newest first; a folder that cannot be read is logged.
    std::vector<SavedGameMetadata> SavesForPicker() const;
    SaveMode CurrentSaveMode() const { return saveMode; }
    // The scene shows the picker for the current mode.
    Event<> SavePickerRequested;
    // A save replaced the store's values: what is on show is out of date.
    Event<> SaveLoaded;

  private:
    void OpenSave(const std::string& filename);

    bool isSignedIn = false;
    SaveMode saveMode = SaveMode::SAVING;
};

}  // namespace klonky
