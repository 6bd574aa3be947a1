#pragma once
// A date and time in the store, kept as text in the one date form ("MM/dd/yyyy HH:mm:ss"), so
// it carries no time zone and loses anything below a second.
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/persistence/TypedPref.h"

namespace klonky {

// A stored text that is not a date reads as the default (with a warning in the log).
class LocalPrefsDateTime final : public TypedPref<LocalPrefsDateTime, DateTime> {
  public:
    using TypedPref::TypedPref;

    // The last value read or written; never the source of a read.
    DateTime DateValue() const { return LastValue(); }
    DateTime DefaultDateValue() const { return DefaultValue(); }

  private:
    friend TypedPref;
    static constexpr EntryType ENTRY_TYPE = EntryType::DATETIME;
    static DateTime UnreadValue() { return DateTime::MinValue(); }
    static DateTime Read(const std::string& key, DateTime fallback);
    static void Write(const std::string& key, DateTime value);
};

}  // namespace klonky
