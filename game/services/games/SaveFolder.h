#pragma once
// The saved games of the desktop: one file per save in a folder the player may point at a
// directory a sync tool shares between machines. Names never leave the folder. When the sync
// tool leaves two versions of one save (its conflicted copy beside ours, under any file name
// that keeps the extension), opening the save keeps the version with the longest play time.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/games/SavedGameFile.h"

namespace klonky {

class SaveFolder {
  public:
    static constexpr std::string_view EXTENSION = ".klsave";
    // Leaves room for the extension and a sync tool's additions within a file name's 255 bytes.
    static constexpr size_t MAX_NAME_BYTES = 100;

    explicit SaveFolder(std::filesystem::path directory) : folder(std::move(directory)) {}
    const std::filesystem::path& Directory() const { return folder; }

    // Why `name` cannot name a save (empty, too long, a path separator, a control character or
    // only dots), or empty when it can.
    static std::string CheckName(std::string_view name);

    // Each save once, as its kept version, newest first. A missing folder has none.
    std::vector<SavedGameMetadata> List(std::string& error) const;
    // The save of that name, its versions resolved into one file; nothing with an empty
    // `error` when there is no such save yet.
    std::optional<SavedGame> Open(std::string_view name, std::string& error);
    // Replaces the save of its name whole, making the folder if need be; empty or why not.
    std::string Write(const SavedGame& save);
    // Removes every version of the save; empty or why not.
    std::string Delete(std::string_view name);

  private:
    struct Version {
        std::filesystem::path file;
        SavedGame save;
    };
    // Every readable save file; unreadable ones are logged and passed over.
    std::vector<Version> Versions(std::string& error) const;
    std::filesystem::path FileOf(std::string_view name) const;

    std::filesystem::path folder;
};

}  // namespace klonky
