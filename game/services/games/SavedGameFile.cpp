/*
 * Turns a saved game into one run of bytes and back. Encode appends the fields in a fixed order,
 * and Decode takes them in the same order through Reader, which keeps the position and refuses a
 * read past the end. The fields carry no tags, so a change of layout has to touch both functions
 * and FORMAT, which Decode compares before it reads any field.
 */
#include "game/services/games/SavedGameFile.h"

#include <string_view>

namespace klonky::SavedGameFile {
namespace {

constexpr std::string_view MAGIC = "KLONKYSAVE";
constexpr uint8_t FORMAT = 1;

void PutUnsigned(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    // Lowest byte first, whatever the machine's own order: 300 in 4 bytes goes out as 2C 01 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    PutUnsigned(out, bytes.size(), 4);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutText(std::vector<uint8_t>& out, std::string_view text) {
    PutBytes(out, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

class Reader {
  public:
    explicit Reader(std::span<const uint8_t> b) : bytes(b) {}

    bool Unsigned(uint64_t& out, int count) {
        // `at` never passes the end, so the subtraction cannot wrap. A refused read leaves both
        // `at` and `out` as they were.
        if (bytes.size() - at < static_cast<size_t>(count)) return false;
        out = 0;
        // Each byte is widened before the shift, because shifts here reach 56 bits, more than an
        // int holds.
        for (int i = 0; i < count; ++i) out |= uint64_t{bytes[at++]} << (8 * i);
        return true;
    }
    bool Signed64(int64_t& out) {
        uint64_t bits = 0;
        if (!Unsigned(bits, 8)) return false;
        out = static_cast<int64_t>(bits);
        return true;
    }
    bool Bytes(std::span<const uint8_t>& out) {
        uint64_t length = 0;
        // Reading the length moves `at` past it, so the comparison is with what really follows. A
        // length of 4294967295 in a short file is refused before subspan is called.
        if (!Unsigned(length, 4) || length > bytes.size() - at) return false;
        out = bytes.subspan(at, length);
        at += length;
        return true;
    }
    bool Text(std::string& out) {
        std::span<const uint8_t> raw;
        if (!Bytes(raw)) return false;
        out.assign(raw.begin(), raw.end());
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

  private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

}  // namespace

std::vector<uint8_t> Encode(const SavedGame& save) {
    std::vector<uint8_t> out(MAGIC.begin(), MAGIC.end());
    out.push_back(FORMAT);
    PutText(out, save.Metadata.Name);
    PutText(out, save.Metadata.Description);
    PutUnsigned(out, static_cast<uint64_t>(save.Metadata.PlayTimeSeconds), 8);
    PutUnsigned(out, static_cast<uint64_t>(save.Metadata.WrittenAt.Ticks()), 8);
    PutBytes(out, save.Blob);
    return out;
}

std::optional<SavedGame> Decode(std::span<const uint8_t> bytes, std::string& error) {
    // The size test runs first, so the ten magic bytes and the format byte after them exist when
    // they are read.
    if (bytes.size() < MAGIC.size() + 1 ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), MAGIC.size()) != MAGIC) {
        error = "not a saved game";
        return std::nullopt;
    }
    if (bytes[MAGIC.size()] != FORMAT) {
        error = "a saved game of format " + std::to_string(bytes[MAGIC.size()]) +
                ", which this version cannot read";
        return std::nullopt;
    }
    Reader in(bytes.subspan(MAGIC.size() + 1));
    SavedGame save;
    int64_t ticks = 0;
    std::span<const uint8_t> blob;
    // The conditions run left to right, so their order is the file's order, and the first failure
    // stops the reading.
    if (!in.Text(save.Metadata.Name) || !in.Text(save.Metadata.Description) ||
        !in.Signed64(save.Metadata.PlayTimeSeconds) || !in.Signed64(ticks) || !in.Bytes(blob)) {
        error = "a saved game cut short";
        return std::nullopt;
    }
    if (!in.AtEnd()) {
        error = "a saved game with bytes after its end";
        return std::nullopt;
    }
    if (ticks < 0 || ticks > DateTime::MaxValue().Ticks()) {
        error = "a saved game with an impossible date";
        return std::nullopt;
    }
    save.Metadata.WrittenAt = DateTime::FromTicks(ticks);
    // `blob` is only a view into the caller's bytes; the copy lets the save outlive them.
    save.Blob.assign(blob.begin(), blob.end());
    return save;
}

}  // namespace klonky::SavedGameFile
