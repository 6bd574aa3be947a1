// The local games service's saved games: slots in the save folder, each the whole store in the
// cloud-save blob with its play time and description.
#include <array>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/store/Store.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveBlob.h"
#include "game/persistence/SaveData.h"
#include "game/services/games/LocalGameServices.h"
#include "game/services/games/SaveFolder.h"
#include "game/services/games/StoreSnapshot.h"

namespace fs = std::filesystem;

namespace klonky {
namespace {

constexpr std::string_view NO_FOLDER = "this run keeps no saves";

fs::path& DataDirectory() {
    static fs::path dataDir;
    return dataDir;
}

// "Thursday, December 24, 2026": the long date of the player's culture.
std::string LongDate(DateTime date) {
    static constexpr std::array<const char*, 7> DAYS{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};
    static constexpr std::array<const char*, 12> MONTHS{
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    // The calendar's first day, 01/01/0001, was a Monday.
    int64_t day = date.Ticks() / DateTime::TICKS_PER_DAY;
    return std::string(DAYS[day % 7]) + ", " + MONTHS[date.Month() - 1] + " " +
           std::to_string(date.Day()) + ", " + std::to_string(date.Year());
}

}  // namespace

void LocalGameServices::UseDataDirectory(fs::path dataDir) {
    DataDirectory() = std::move(dataDir);
}

std::optional<fs::path> LocalGameServices::SaveFolderPath() {
    const fs::path& data = DataDirectory();
    fs::path setting = Store::Instance().GetString(StoreSnapshot::SAVE_FOLDER_KEY);
    if (!setting.empty() && setting.is_absolute()) return setting;
    if (data.empty()) return std::nullopt;
    return setting.empty() ? data / "cloud" : data / setting;
}

std::vector<SavedGameMetadata> LocalGameServices::SavesForPicker() const {
    std::optional<fs::path> where = SaveFolderPath();
    if (!where) {
        Log::Error("Error selecting saved game: " + std::string(NO_FOLDER));
        return {};
    }
    std::string error;
    std::vector<SavedGameMetadata> saves = SaveFolder(*where).List(error);
    if (!error.empty()) Log::Error("Error selecting saved game: " + error);
    return saves;
}

void LocalGameServices::ShowGameSaveUI(const std::string& filename) {
    saveMode = SaveMode::SAVING;
    if (filename.empty())
        SavePickerRequested.Invoke();
    else
        OpenSave(filename);
}

void LocalGameServices::ShowGameLoadUI(const std::string& filename) {
    saveMode = SaveMode::LOADING;
    if (filename.empty())
        SavePickerRequested.Invoke();
    else
        OpenSave(filename);
}

void LocalGameServices::CheckForCloudData(const std::string& filename) {
    saveMode = SaveMode::CHECKING;
    OpenSave(filename);
}

void LocalGameServices::SavePicked(const std::string& filename) {
    // A new save is named by the moment it was made, in date ticks.
    OpenSave(filename.empty() ? "Save" + std::to_string(Clock::Now().Ticks()) : filename);
}

void LocalGameServices::PickerClosed() {
    Log::Info("User closed popup - all is good");
}

// Deleting a save does not clear the store as well: that would throw away the player's
// progress on this machine along with a copy of it.
void LocalGameServices::DeleteSaveData(const std::string& filename) {
    std::optional<fs::path> where = SaveFolderPath();
    std::string error = where ? SaveFolder(*where).Delete(filename) : std::string(NO_FOLDER);
    if (error.empty())
        Log::Info("Game data deleted: SUCCESS (" + filename + ")");
    else
        Log::Error("Error deleting game save: " + error);
}

void LocalGameServices::OpenSave(const std::string& filename) {
    std::optional<fs::path> where = SaveFolderPath();
    if (!where) {
        Log::Error("Error opening saved game: " + std::string(NO_FOLDER));
        return;
    }
    SaveFolder folder(*where);
    std::string error;
    std::optional<SavedGame> save = folder.Open(filename, error);
    if (!error.empty()) {
        Log::Error("Error opening saved game: " + error);
        return;
    }
    Store& store = Store::Instance();
    if (saveMode == SaveMode::SAVING) {
        DateTime now = Clock::Now();
        SavedGame out;
        out.Metadata = {filename, "Saved game at " + LongDate(now),
                        SaveData::totalPlayTime->Value(), now};
        // The save carries the whole store, not only the entries of a blob read earlier.
        out.Blob = SaveBlob::Write(StoreSnapshot::Entries(store));
        Log::Info("CLOUD SAVES: Saving data");
        if (std::string why = folder.Write(out); why.empty())
            Log::Info("Data saved successfully (I hope)");
        else
            Log::Error("Error writting to game save: " + why);
        return;
    }
    if (!save) {
        Log::Error("Error reading from game save: there is no saved game named " + filename);
        return;
    }
    GameSaveData& data = Singleton<GameSaveData>::Instance();
    BlobStatus status = saveMode == SaveMode::CHECKING ? data.CheckIfHasData(save->Blob)
                                                       : data.DeserializeData(save->Blob);
    if (!status.IsOk()) {
        Log::Error("Error reading from game save: " + status.Error());
        return;
    }
    // An empty blob changes nothing: it cannot be told from a save made before saves carried
    // the store, and taking it would wipe the player's progress.
    if (saveMode == SaveMode::LOADING && !data.SavedData().empty()) {
        StoreSnapshot::Apply(data.SavedData(), store);
        store.Save();
        SaveLoaded.Invoke();
    }
    Log::Info("Data successfully loaded (I hope)");
}

}  // namespace klonky
