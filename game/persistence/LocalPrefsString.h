#pragma once
// A text in the store. Comparisons are ordinal (byte for byte).
#include <memory>
#include <string>
#include <string_view>

#include "game/persistence/TypedPref.h"

namespace klonky {

class LocalPrefsString final : public TypedPref<LocalPrefsString, std::string, std::string_view> {
  public:
    using TypedPref::TypedPref;

    // The last value read or written; never the source of a read.
    const std::string& StringValue() const { return LastValue(); }
    const std::string& DefaultStringValue() const { return DefaultValue(); }

  private:
    friend TypedPref;
    static constexpr EntryType ENTRY_TYPE = EntryType::STRING;
    static std::string UnreadValue() { return {}; }
    static std::string Read(const std::string& key, const std::string& fallback);
    static void Write(const std::string& key, std::string_view value);
};

// Concatenation appends to the left preference in the store and hands that preference back;
// the right operand is only read.
LocalPrefsString& operator+(LocalPrefsString& left, std::string_view right);
LocalPrefsString& operator+(LocalPrefsString& left, const LocalPrefsString& right);

// The text-first form comes from this by reversal.
bool operator==(const LocalPrefsString& a, std::string_view b);

}  // namespace klonky
