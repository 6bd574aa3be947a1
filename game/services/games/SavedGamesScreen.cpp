/*
 * Holds the picker's rows and passes the player's choices to the hooks that were set on it.
 * Prepare stores the mode, the folder text and the rows. If the object is inactive nothing is sent
 * until MyEnable calls Show; if it is active, Refresh calls Show at once. A row number that comes
 * in is an index into these same rows.
 */
#include "game/services/games/SavedGamesScreen.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace klonky {

const FieldList<SavedGamesScreen>& SavedGamesScreen::Fields() {
    static const FieldList<SavedGamesScreen> fields{Menu::Fields(), {}};
    return fields;
}

std::string SavedGamesScreen::PlayTimeText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    // 3909 s gives 3909 / 3600 = 1, 65 % 60 = 5 and 3909 % 60 = 9: "Played 1:05:09".
    std::snprintf(text, sizeof text, "Played %lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

void SavedGamesScreen::Prepare(bool forSaving, std::vector<SavedGameMetadata> saves,
                               std::string folder) {
    saving = forSaving;
    folderText = "Saves are kept in " + folder;
    Refresh(std::move(saves));
}

void SavedGamesScreen::Refresh(std::vector<SavedGameMetadata> saves) {
    rows.clear();
    for (const SavedGameMetadata& save : saves) {
        // The given order is kept, so a list with the newest save first loses its oldest ones
        // here.
        if (rows.size() == MAX_DISPLAYED) break;
        rows.push_back({save.Name, save.Description, PlayTimeText(save.PlayTimeSeconds)});
    }
    if (gameObject().ActiveInHierarchy()) Show();
}

void SavedGamesScreen::MyEnable() {
    Log::Info("MY ENABLE");
    PageViewed.Invoke(PAGE_NAME);
    Show();
}

void SavedGamesScreen::Show() {
    TitleShown.Invoke(saving ? SAVE_TITLE : LOAD_TITLE);
    EditingShown.Invoke(saving);
    RowsShown.Invoke(rows);
    FolderShown.Invoke(folderText);
}

void SavedGamesScreen::PickSave(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    if (Picked) Picked(rows[row].Name);
}

void SavedGamesScreen::CreateSave() {
    if (saving && Picked) Picked(std::string());
}

void SavedGamesScreen::DeleteSave(int row) {
    if (!saving || row < 0 || row >= static_cast<int>(rows.size())) return;
    if (DeleteRequested) DeleteRequested(rows[row].Name);
}

void SavedGamesScreen::Close() {
    if (Closed) Closed();
}

}  // namespace klonky
