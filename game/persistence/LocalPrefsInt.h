#pragma once
// A signed 32-bit integer in the store. Every read, operator and conversion reads the store;
// only ++, -- and SetValue write it.
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/persistence/TypedPref.h"

namespace klonky {

class LocalPrefsInt final : public TypedPref<LocalPrefsInt, int32_t> {
  public:
    using TypedPref::TypedPref;

    // The last value read or written (-1 before either); never the source of a read.
    int32_t IntValue() const { return LastValue(); }
    int32_t DefaultIntValue() const { return DefaultValue(); }

    // Both forms hand back the preference itself: its value lives in the store, so there is
    // no old copy a postfix form could return.
    LocalPrefsInt& operator++();
    LocalPrefsInt& operator++(int);
    LocalPrefsInt& operator--();
    LocalPrefsInt& operator--(int);

    std::string ToString() const;
    // A numeric format text, see FormatNumber ("N0", "D2", "0", ...).
    std::string ToString(std::string_view format) const;
    int64_t ToLong() const;

  private:
    friend TypedPref;
    static constexpr EntryType ENTRY_TYPE = EntryType::INT;
    static int32_t UnreadValue() { return -1; }
    static int32_t Read(const std::string& key, int32_t fallback);
    static void Write(const std::string& key, int32_t value);
};

// Sums and differences wrap around at the 32-bit ends, as the stored integer does.
int32_t operator+(const LocalPrefsInt& a, int32_t b);
int32_t operator+(int32_t a, const LocalPrefsInt& b);
int32_t operator+(const LocalPrefsInt& a, const LocalPrefsInt& b);
int32_t operator-(const LocalPrefsInt& a, int32_t b);
int32_t operator-(int32_t a, const LocalPrefsInt& b);
int32_t operator-(const LocalPrefsInt& a, const LocalPrefsInt& b);

// The integer-first forms of == and the orderings come from these (and the preferences' own
// ==) by reversal.
bool operator==(const LocalPrefsInt& a, int32_t b);
std::strong_ordering operator<=>(const LocalPrefsInt& a, const LocalPrefsInt& b);
std::strong_ordering operator<=>(const LocalPrefsInt& a, int32_t b);

}  // namespace klonky
