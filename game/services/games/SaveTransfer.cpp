#include "game/services/games/SaveTransfer.h"

#include "engine/store/Store.h"
#include "game/persistence/SaveBlob.h"
#include "game/services/games/AtomicFile.h"
#include "game/services/games/StoreSnapshot.h"

namespace klonky::SaveTransfer {

std::string Export(const Store& store, const std::filesystem::path& file) {
    return AtomicFile::Write(file, SaveBlob::Write(StoreSnapshot::Entries(store)));
}

std::string Import(const std::filesystem::path& file, Store& store) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = AtomicFile::Read(file, error);
    if (!bytes) return error;
    BlobRead read = SaveBlob::Read(*bytes);
    if (!read.Ok()) return file.string() + " is not a whole save: " + read.error;
    // The blob has no header, so bytes beyond its last entry, or texts that are not UTF-8, are
    // what tells a file that merely starts like one: ours write back byte for byte.
    if (SaveBlob::Write(read.entries) != *bytes)
        return file.string() + " is not a save: it holds more than the blob it starts with";
    StoreSnapshot::Apply(read.entries, store);
    return {};
}

}  // namespace klonky::SaveTransfer
