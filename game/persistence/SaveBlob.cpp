/*
 * Turns a list of save entries into the cloud-save bytes and back. Write drives a Writer that
 * appends to one growing buffer, and Read drives a Reader whose cursor moves forward through a
 * borrowed span. Both must handle the fields in the same order, name, type name, value, because
 * nothing in the bytes marks where a field starts. Failures while reading travel as false plus a
 * reason: Reader words it, ReadEntry passes it up, and Read puts the entry's index and name in
 * front.
 */
#include "game/persistence/SaveBlob.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"

namespace klonky {
namespace {

// The smallest entry: an empty name (1 byte), "BOOL" (5 bytes) and its value byte. A count
// that could not fit in what is left is turned down before anything is read or reserved.
constexpr size_t MIN_ENTRY_BYTES = 7;
// Five groups of 7 bits cover 35 bits, the fewest groups that can hold a 32-bit length.
constexpr int MAX_LENGTH_BYTES = 5;

class Writer {
  public:
    // Lowest byte first, whatever the machine's own byte order: 258 becomes 02 01 00 00. Going
    // through uint32_t gives negative values a plain bit pattern to shift, so -1 becomes four FF
    // bytes.
    void Int32(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Byte(uint8_t value) { bytes.push_back(value); }
    // The length counts bytes, not characters. A length of 300 does not fit in 7 bits: its low 7
    // bits, 2C, go out with the top bit set as AC, then the remaining 2 follows, giving AC 02.
    void Text(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Hands the buffer over by move, so it must be the last call on a Writer.
    std::vector<uint8_t> Take() { return std::move(bytes); }

  private:
    std::vector<uint8_t> bytes;
};

// Length of the valid UTF-8 sequence at `at`, or 0 when there is none.
size_t ValidSequence(std::string_view s, size_t at, size_t& maximalPrefix) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(at);
    // Set before any check, so a bad lead byte still counts as one byte and the caller always
    // moves on.
    maximalPrefix = 1;
    if (lead < 0x80) return 1;
    size_t need;
    uint8_t low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF are
    // continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Only the first continuation byte has a narrowed range. After E2 82 41 the loop stops at 41
    // with a prefix of 2, so the two bytes become one U+FFFD and the letter A survives. After ED
    // A0 the prefix stays 1, and A0 is then judged as a lead byte of its own.
    for (size_t i = 1; i < need; ++i) {
        if (at + i >= s.size()) return 0;
        uint8_t c = byte(at + i);
        uint8_t lo = i == 1 ? low : 0x80, hi = i == 1 ? high : 0xBF;
        if (c < lo || c > hi) return 0;
        maximalPrefix = i + 1;
    }
    return need;
}

// Each maximal invalid subpart becomes one U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view s) {
    std::string out;
    // Only a first guess at the size: a single bad byte grows to the three bytes of U+FFFD.
    out.reserve(s.size());
    for (size_t at = 0; at < s.size();) {
        size_t prefix = 1;
        size_t length = ValidSequence(s, at, prefix);
        if (length > 0) {
            out.append(s.substr(at, length));
            at += length;
        } else {
            out += "\xEF\xBF\xBD";
            at += prefix;
        }
    }
    return out;
}

// A forward-only cursor over bytes it does not own, so the span's memory must outlive it. Each
// read checks Remaining before it moves, which keeps the cursor within the span and the
// subtraction in Remaining from wrapping. An output is written only on success, but a failed Text
// may already have consumed its length bytes, so reading must stop at the first failure.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> b) : bytes(b) {}

    size_t Remaining() const { return bytes.size() - at; }

    bool Int32(int32_t& out, std::string& error) {
        if (Remaining() < 4) return Fail(error, "ends inside a 4-byte integer");
        uint32_t bits = 0;
        // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 80 or
        // more would be shifted into the sign bit.
        for (int i = 0; i < 4; ++i) bits |= uint32_t{bytes[at++]} << (8 * i);
        out = static_cast<int32_t>(bits);
        return true;
    }

    bool Byte(uint8_t& out, std::string& error) {
        if (Remaining() < 1) return Fail(error, "ends before a 1-byte value");
        out = bytes[at++];
        return true;
    }

    bool Text(std::string& out, std::string& error) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (Remaining() < 1) return Fail(error, "ends inside a text length");
            uint8_t b = bytes[at++];
            // The fifth byte holds the top 4 bits of 32 and must be the last: more bits, or a
            // sixth byte, cannot be a 32-bit length.
            if (i == MAX_LENGTH_BYTES - 1 && b > 0x0F)
                return Fail(error, "has a text length longer than 5 bytes or 32 bits");
            // Reverses Writer::Text: AC 02 gives 2C, which is 44, plus 2 << 7, which is 256, so
            // 300.
            length |= uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > 0x7FFFFFFFu) return Fail(error, "has a negative text length");
        // Compared with what is left before the view is made, so a large claimed length neither
        // reads past the end nor allocates.
        if (length > Remaining())
            return Fail(error, "ends inside a text of " + std::to_string(length) + " bytes");
        std::string_view raw(reinterpret_cast<const char*>(bytes.data() + at), length);
        // Moves by the length in the blob, not by the size of the repaired text, which can be
        // longer.
        at += length;
        out = ReplaceInvalidUtf8(raw);
        return true;
    }

  private:
    static bool Fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    std::span<const uint8_t> bytes;
    size_t at = 0;
};

std::string EntryLog(const GameSaveEntry& e) {
    std::string line =
        "SaveData: Name: " + e.Name + " || Type: " + std::string(EntryTypeName(e.Type));
    switch (e.Type) {
        case EntryType::STRING:
            return line + " || String value: " + e.StringValue.value_or("");
        case EntryType::INT:
            return line + " || Int value: " + std::to_string(e.IntValue);
        case EntryType::BOOL:
            return line + " || Bool value: " + (e.BoolValue ? "True" : "False");
        case EntryType::DATETIME:
            return line + " || DateTime value: " + e.DateTimeValue.ToText();
    }
    return line;
}

// Reads one entry; on failure `error` says what went wrong inside it.
bool ReadEntry(Reader& in, GameSaveEntry& entry, std::string& error) {
    std::string typeName;
    // The name goes straight into the entry, so when a later field fails Read can still name the
    // entry in its error.
    if (!in.Text(entry.Name, error) || !in.Text(typeName, error)) return false;
    // The type decides how many bytes the value takes, so an unknown type cannot be skipped and
    // ends the whole read.
    std::optional<EntryType> type = ParseEntryType(typeName);
    if (!type) {
        error = "has the type \"" + typeName + "\", which is not an entry type";
        return false;
    }
    entry.Type = *type;
    switch (entry.Type) {
        case EntryType::STRING: {
            std::string text;
            if (!in.Text(text, error)) return false;
            entry.StringValue = std::move(text);
            return true;
        }
        case EntryType::INT:
            return in.Int32(entry.IntValue, error);
        case EntryType::BOOL: {
            uint8_t b = 0;
            if (!in.Byte(b, error)) return false;
            // Any non-zero byte counts as true, although Write only produces 0 and 1.
            entry.BoolValue = b != 0;
            return true;
        }
        case EntryType::DATETIME: {
            std::string text;
            if (!in.Text(text, error)) return false;
            std::optional<DateTime> date = DateTime::Parse(text);
            if (!date) {
                error = "has the date \"" + text + "\", which is not in the date form";
                return false;
            }
            entry.DateTimeValue = *date;
            return true;
        }
    }
    return false;
}

}  // namespace

namespace SaveBlob {

std::vector<uint8_t> Write(std::span<const GameSaveEntry> entries) {
    Writer out;
    out.Int32(static_cast<int32_t>(entries.size()));
    for (const GameSaveEntry& e : entries) {
        out.Text(e.Name);
        // The type is stored by name, so renaming one in EntryTypeName would make blobs already
        // saved unreadable.
        out.Text(EntryTypeName(e.Type));
        switch (e.Type) {
            case EntryType::STRING:
                if (!e.StringValue)
                    Log::Warning("CLOUD SAVES: entry " + e.Name +
                                 " is a STRING without a text; it is written as an empty text");
                out.Text(e.StringValue.value_or(""));
                break;
            case EntryType::INT:
                out.Int32(e.IntValue);
                break;
            case EntryType::BOOL:
                out.Byte(e.BoolValue ? 1 : 0);
                break;
            case EntryType::DATETIME:
                out.Text(e.DateTimeValue.ToText());
                break;
        }
    }
    return out.Take();
}

// Looks at the first four bytes only: the count is not compared with the blob's size and may be
// negative.
std::optional<int32_t> ReadCount(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    int32_t count = 0;
    std::string why;
    return in.Int32(count, why) ? std::optional(count) : std::nullopt;
}

BlobRead Read(std::span<const uint8_t> bytes) {
    BlobRead result;
    Reader in(bytes);
    std::string why;
    if (!in.Int32(result.count, why)) {
        result.error = "the blob of " + std::to_string(bytes.size()) +
                       " bytes is too short to hold its entry count";
        return result;
    }
    Log::Info("CLOUD SAVES: numberOfEntries: " + std::to_string(result.count));
    // A negative count reads no entries, like an empty list.
    if (result.count > 0 && static_cast<size_t>(result.count) > in.Remaining() / MIN_ENTRY_BYTES) {
        // With 70 bytes left the limit is 70 / 7 = 10, so a count of 11 stops here. Dividing the
        // bytes, rather than multiplying the count, cannot overflow.
        result.error = "the blob's " + std::to_string(result.count) +
                       " entries cannot fit in its " + std::to_string(in.Remaining()) +
                       " remaining bytes";
        return result;
    }
    // Without the max, a negative count would turn into an enormous size_t.
    result.entries.reserve(static_cast<size_t>(std::max(result.count, 0)));
    for (int32_t i = 0; i < result.count; ++i) {
        GameSaveEntry entry;
        if (!ReadEntry(in, entry, why)) {
            // Gives, for example, "entry 2 (Gems) ends inside a 4-byte integer"; the brackets are
            // dropped when the name is empty or was never read.
            result.error = "entry " + std::to_string(i) +
                           (entry.Name.empty() ? std::string() : " (" + entry.Name + ")") + " " +
                           why;
            // A caller gets all the entries or none, though count keeps the number read from the
            // blob.
            result.entries.clear();
            return result;
        }
        Log::Info(EntryLog(entry));
        result.entries.push_back(std::move(entry));
    }
    // Bytes after the last entry are not read, as by any reader of this format.
    return result;
}

}  // namespace SaveBlob
}  // namespace klonky
