#pragma once
// A text in the store. Comparisons are ordinal (byte for byte).
#include <memory>
#include <string>
#include <string_view>

#include "game/persistence/BasePref.h"

namespace klonky {

class LocalPrefsString final : public BasePref,
                               public std::enable_shared_from_this<LocalPrefsString> {
    struct MadeByMake {
        explicit MadeByMake() = default;
    };

public:
    // Does not touch the store.
    static std::shared_ptr<LocalPrefsString> Make(std::string key, std::string defaultValue);
    LocalPrefsString(MadeByMake, std::string key, std::string defaultValue);

    std::string Value() const;
    void SetValue(std::string_view value);
    // The last value read or written; never the source of a read.
    const std::string& StringValue() const { return stringValue; }
    const std::string& DefaultStringValue() const { return defaultStringValue; }

    void Register() override;
    void InitialiseValue() override;
    void PutLocalDataIntoCloudData() override;

private:
    mutable std::string stringValue;
    std::string defaultStringValue;
};

// Concatenation appends to the left preference in the store and hands that preference back;
// the right operand is only read.
LocalPrefsString& operator+(LocalPrefsString& left, std::string_view right);
LocalPrefsString& operator+(LocalPrefsString& left, const LocalPrefsString& right);

// The text-first forms come from these by reversal.
bool operator==(const LocalPrefsString& a, const LocalPrefsString& b);
bool operator==(const LocalPrefsString& a, std::string_view b);

// Equality of possibly absent preferences: two absent ones are equal, one absent one is not.
bool PrefsEqual(const LocalPrefsString* a, const LocalPrefsString* b);

}  // namespace klonky
