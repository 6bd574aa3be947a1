#pragma once
// The cloud-save blob, byte for byte: a little-endian int32 count, then per entry the name,
// the type's member name and the value. Texts are UTF-8 behind a 7-bit length (low bits
// first, top bit set on every byte but the last). No header, checksum or trailing bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/GameSaveEntry.h"

namespace klonky {

// What reading a blob came to: every entry, or why the blob was turned down as a whole.
struct BlobRead {
    int32_t count = 0;
    std::vector<GameSaveEntry> entries;
    std::string error;  // empty when the blob was read to its end

    bool Ok() const { return error.empty(); }
};

namespace SaveBlob {

// The count at the front, or nothing when there are fewer than four bytes.
std::optional<int32_t> ReadCount(std::span<const uint8_t> bytes);

// A STRING entry without a text is written as an empty text, with a warning.
std::vector<uint8_t> Write(std::span<const GameSaveEntry> entries);

// Logs the count and each entry as it is read. Turned down: a blob that ends early, a length
// prefix longer than five bytes or beyond 32 bits, a type name that is not a member name, or a
// DATETIME text that is not a date. A negative count reads as no entries, and bytes after the
// last entry are not read. Texts that are not valid UTF-8 have the bad bytes replaced by
// U+FFFD, as the standard decoder does.
BlobRead Read(std::span<const uint8_t> bytes);

}  // namespace SaveBlob
}  // namespace klonky
