/*
 * Keeps saved games as files in one folder and settles which file stands for a save when several
 * carry its name. Versions reads and decodes the folder's files, and List, Open and Delete work
 * from its result, matching on the name inside a file and not on the file name. List picks the
 * winner in memory only, while Open also writes and removes files to leave one. Nothing is kept
 * between calls, so changes made by another program are seen at the next one.
 */
#include "game/services/games/SaveFolder.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "engine/core/Log.h"
#include "game/services/games/AtomicFile.h"

namespace fs = std::filesystem;

namespace klonky {
namespace {

// The one a conflict keeps: the longest play time, then the latest written.
bool Beats(const SavedGameMetadata& a, const SavedGameMetadata& b) {
    // 500 s beats 400 s even when the shorter one was written later. With both values equal
    // neither beats the other, as the sorting algorithms require.
    if (a.PlayTimeSeconds != b.PlayTimeSeconds) return a.PlayTimeSeconds > b.PlayTimeSeconds;
    return a.WrittenAt > b.WrittenAt;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string SaveFolder::CheckName(std::string_view name) {
    if (name.empty()) return "a save needs a name";
    if (name.size() > MAX_NAME_BYTES)
        return "a save's name has at most " + std::to_string(MAX_NAME_BYTES) + " bytes";
    // Read as unsigned, the bytes of a non-ASCII UTF-8 character are 0x80 or more and pass. Where
    // char is signed they would be negative and count as control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "a save's name cannot hold a path separator";
        if (c < 0x20 || c == 0x7F) return "a save's name cannot hold a control character";
    }
    if (name.find_first_not_of('.') == std::string_view::npos)
        return "a save's name cannot be only dots";
    return {};
}

fs::path SaveFolder::FileOf(std::string_view name) const {
    return folder / (std::string(name) + std::string(EXTENSION));
}

std::vector<SaveFolder::Version> SaveFolder::Versions(std::string& error) const {
    std::vector<Version> versions;
    std::error_code ec;
    // No error is set, so the first save, made before the folder exists, gets past Open and on to
    // Write.
    if (!fs::exists(folder, ec)) return versions;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return versions;
    }
    // With `ec` passed in, a failed listing ends the loop instead of throwing. The error is
    // reported below, next to the versions read up to then.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        if (!EndsWith(fileName, EXTENSION) || !it->is_regular_file(ec)) continue;
        std::string why;
        std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(it->path(), why);
        std::optional<SavedGame> save;
        if (bytes) save = SavedGameFile::Decode(*bytes, why);
        // A file that names a save it could not be stored under is not one of ours.
        if (save && !CheckName(save->Metadata.Name).empty()) {
            save.reset();
            why = "a saved game with an unusable name";
        }
        if (!save) {
            Log::Warning("CLOUD SAVES: skipping " + it->path().string() + ": " + why);
            continue;
        }
        versions.push_back({it->path(), std::move(*save)});
    }
    if (ec) error = "cannot list " + folder.string() + ": " + ec.message();
    return versions;
}

std::vector<SavedGameMetadata> SaveFolder::List(std::string& error) const {
    std::map<std::string, SavedGameMetadata> kept;
    for (Version& v : Versions(error)) {
        // The first version met takes the place and a later one must beat it, so the folder's
        // listing order matters only in an exact tie.
        auto [it, added] = kept.try_emplace(v.save.Metadata.Name, v.save.Metadata);
        if (!added && Beats(v.save.Metadata, it->second)) it->second = v.save.Metadata;
    }
    std::vector<SavedGameMetadata> saves;
    for (auto& [name, metadata] : kept) saves.push_back(std::move(metadata));
    // The map hands the saves over in name order, and a stable sort keeps that order for saves
    // written at the same tick.
    std::stable_sort(saves.begin(), saves.end(),
                     [](const auto& a, const auto& b) { return a.WrittenAt > b.WrittenAt; });
    return saves;
}

std::optional<SavedGame> SaveFolder::Open(std::string_view name, std::string& error) {
    if (error = CheckName(name); !error.empty()) return std::nullopt;
    std::vector<Version> versions;
    for (Version& v : Versions(error))
        if (v.save.Metadata.Name == name) versions.push_back(std::move(v));
    // A listing that broke off is not enough to choose from: a better version may be among the
    // files not reached, and the steps below overwrite and remove files.
    if (!error.empty() || versions.empty()) return std::nullopt;
    // With Beats as the ordering, the smallest element is the version that no other beats.
    auto best = std::min_element(
        versions.begin(), versions.end(),
        [](const auto& a, const auto& b) { return Beats(a.save.Metadata, b.save.Metadata); });
    // The usual case needs no writing. A lone version under another file name goes on: its content
    // is written to the save's own file, then the old file is removed.
    if (versions.size() == 1 && best->file == FileOf(name)) return std::move(best->save);
    Log::Info("CLOUD SAVES: " + std::to_string(versions.size()) + " versions of " +
              std::string(name) + "; keeping the one played longest (" +
              std::to_string(best->save.Metadata.PlayTimeSeconds) + " s) from " +
              best->file.filename().string());
    // The kept version goes under the save's own name first, so a failure part-way leaves it
    // at least where it was.
    if (best->file != FileOf(name)) {
        if (error = AtomicFile::Write(FileOf(name), SavedGameFile::Encode(best->save));
            !error.empty())
            return std::nullopt;
    }
    // A file that cannot be removed only gives a warning, since the kept version is already in
    // place. The leftover is weighed again at the next Open.
    for (const Version& v : versions) {
        std::error_code ec;
        if (v.file != FileOf(name)) fs::remove(v.file, ec);
        if (ec) Log::Warning("CLOUD SAVES: cannot remove " + v.file.string() + ": " + ec.message());
    }
    return std::move(best->save);
}

std::string SaveFolder::Write(const SavedGame& save) {
    if (std::string why = CheckName(save.Metadata.Name); !why.empty()) return why;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's presence decides, because create_directories also returns false when the folder
    // was there already.
    if (!fs::is_directory(folder, ec)) return "cannot make the save folder " + folder.string();
    return AtomicFile::Write(FileOf(save.Metadata.Name), SavedGameFile::Encode(save));
}

std::string SaveFolder::Delete(std::string_view name) {
    if (std::string why = CheckName(name); !why.empty()) return why;
    std::string error;
    bool found = false;
    // A listing that broke off still yields the files it reached, and those are removed although
    // the call then returns an error.
    for (const Version& v : Versions(error)) {
        if (v.save.Metadata.Name != name) continue;
        found = true;
        std::error_code ec;
        // For a file that is already gone, remove returns false with `ec` clear, and that counts
        // as removed.
        if (!fs::remove(v.file, ec) && ec)
            error = "cannot remove " + v.file.string() + ": " + ec.message();
    }
    // Its own file goes too when it no longer reads (cut short by a sync, say).
    std::error_code ec;
    if (fs::remove(FileOf(name), ec)) found = true;
    if (error.empty() && !found) error = "there is no saved game named " + std::string(name);
    return error;
}

}  // namespace klonky
