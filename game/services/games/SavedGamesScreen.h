#pragma once
// The saved-game picker: the saves of the save folder with their description and play time.
// To save, the player picks a save to overwrite, makes a new one or deletes one; to load, the
// player only picks. The screen decides nothing about the saves themselves: it hands the
// player's choice to whoever opened it (the games service, through the scene's binding).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/services/games/SavedGameFile.h"
#include "game/shell/Menu.h"

namespace klonky {

class SavedGamesScreen : public Behaviour<SavedGamesScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Saved Games Screen";
    static constexpr std::string_view SAVE_TITLE = "Save your game progress";
    static constexpr std::string_view LOAD_TITLE = "Select a save to load";
    static constexpr int MAX_DISPLAYED = 3;

    struct Row {
        std::string Name;
        std::string Description;
        std::string PlayTime;  // "Played 1:05:09"
    };

    // The hooks hold the binding: a copy is bound to nothing.
    static const FieldList<SavedGamesScreen>& Fields();

    // What the next showing offers: saving (create and delete allowed) or loading, and the
    // folder the saves are in, shown so the player knows what to share.
    void Prepare(bool saving, std::vector<SavedGameMetadata> saves, std::string folder);
    // The list again, after a delete.
    void Refresh(std::vector<SavedGameMetadata> saves);

    void MyEnable() override;
    void BackPressed() override { Close(); }

    // A listed save, by its row.
    void PickSave(int row);
    // Saving only: a new save, named by the games service.
    void CreateSave();
    // Saving only.
    void DeleteSave(int row);
    void Close();

    bool Saving() const { return saving; }
    const std::vector<Row>& Rows() const { return rows; }
    static std::string PlayTimeText(int64_t seconds);

    // The player's choices. An empty name asks for a new save.
    std::function<void(const std::string&)> Picked;
    std::function<void(const std::string&)> DeleteRequested;
    std::function<void()> Closed;

    Event<std::string_view> PageViewed;
    Event<std::string_view> TitleShown;
    Event<const std::vector<Row>&> RowsShown;
    // Whether create and delete are offered.
    Event<bool> EditingShown;
    Event<std::string_view> FolderShown;

  private:
    void Show();

    bool saving = true;
    std::vector<Row> rows;
    std::string folderText;
};

}  // namespace klonky
