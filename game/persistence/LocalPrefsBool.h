#pragma once
// A true/false flag in the store, kept as the integer 1 or 0. Only exactly 1 reads as true.
#include <memory>
#include <string>

#include "game/persistence/TypedPref.h"

namespace klonky {

class LocalPrefsBool final : public TypedPref<LocalPrefsBool, bool> {
  public:
    using TypedPref::TypedPref;

    // The last value read or written; never the source of a read.
    bool BoolValue() const { return LastValue(); }
    bool DefaultBoolValue() const { return DefaultValue(); }

    // "True" or "False".
    std::string ToString() const;

  private:
    friend TypedPref;
    static constexpr EntryType ENTRY_TYPE = EntryType::BOOL;
    static bool UnreadValue() { return false; }
    static bool Read(const std::string& key, bool fallback);
    static void Write(const std::string& key, bool value);
};

// The bool-first form comes from this by reversal.
bool operator==(const LocalPrefsBool& a, bool b);

}  // namespace klonky
