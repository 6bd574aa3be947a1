#pragma once
// One saved game as it lies in the save folder: its metadata, then the cloud-save blob as it
// is. A file names its own save, so a copy a sync tool made under another file name is still
// known as a version of that save.
//
// Layout (integers little-endian): "KLONKYSAVE" and a format byte (1); the name and the
// description, each a 32-bit byte length and UTF-8; the play time in seconds (signed 64-bit);
// when it was written, in date ticks (signed 64-bit); the blob's 32-bit length and the blob.
// Nothing follows the blob.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace klonky {

struct SavedGameMetadata {
    std::string Name;
    std::string Description;
    int64_t PlayTimeSeconds = 0;
    DateTime WrittenAt;

    bool operator==(const SavedGameMetadata&) const = default;
};

struct SavedGame {
    SavedGameMetadata Metadata;
    std::vector<uint8_t> Blob;

    bool operator==(const SavedGame&) const = default;
};

namespace SavedGameFile {

std::vector<uint8_t> Encode(const SavedGame& save);
// Nothing, with `error` saying why, for a file that is not whole or not one of ours.
std::optional<SavedGame> Decode(std::span<const uint8_t> bytes, std::string& error);

}  // namespace SavedGameFile
}  // namespace klonky
