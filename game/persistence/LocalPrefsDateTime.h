#pragma once
// A date and time in the store, kept as text in the one date form ("MM/dd/yyyy HH:mm:ss"), so
// it carries no time zone and loses anything below a second.
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/persistence/BasePref.h"

namespace klonky {

class LocalPrefsDateTime final : public BasePref,
                                 public std::enable_shared_from_this<LocalPrefsDateTime> {
    struct MadeByMake {
        explicit MadeByMake() = default;
    };

public:
    // Does not touch the store.
    static std::shared_ptr<LocalPrefsDateTime> Make(std::string key, DateTime defaultValue);
    LocalPrefsDateTime(MadeByMake, std::string key, DateTime defaultValue);

    // A stored text that is not a date reads as the default (with a warning in the log).
    DateTime Value() const;
    void SetValue(DateTime value);
    // The last value read or written; never the source of a read.
    DateTime DateValue() const { return dateValue; }
    DateTime DefaultDateValue() const { return defaultDateValue; }

    void Register() override;
    void InitialiseValue() override;
    void PutLocalDataIntoCloudData() override;

private:
    mutable DateTime dateValue = DateTime::MinValue();
    DateTime defaultDateValue = DateTime::MinValue();
};

bool operator==(const LocalPrefsDateTime& a, const LocalPrefsDateTime& b);

}  // namespace klonky
