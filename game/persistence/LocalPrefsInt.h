#pragma once
// A signed 32-bit integer in the store. Every read, operator and conversion reads the store;
// only ++, -- and SetValue write it.
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/persistence/BasePref.h"

namespace klonky {

class LocalPrefsInt final : public BasePref, public std::enable_shared_from_this<LocalPrefsInt> {
    struct MadeByMake {
        explicit MadeByMake() = default;
    };

public:
    // Does not touch the store.
    static std::shared_ptr<LocalPrefsInt> Make(std::string key, int32_t defaultValue);
    LocalPrefsInt(MadeByMake, std::string key, int32_t defaultValue);

    int32_t Value() const;
    void SetValue(int32_t value);
    // The last value read or written (-1 before either); never the source of a read.
    int32_t IntValue() const { return intValue; }
    int32_t DefaultIntValue() const { return defaultIntValue; }

    void Register() override;
    void InitialiseValue() override;
    void PutLocalDataIntoCloudData() override;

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
    mutable int32_t intValue = -1;
    int32_t defaultIntValue;
};

// Sums and differences wrap around at the 32-bit ends, as the stored integer does.
int32_t operator+(const LocalPrefsInt& a, int32_t b);
int32_t operator+(int32_t a, const LocalPrefsInt& b);
int32_t operator+(const LocalPrefsInt& a, const LocalPrefsInt& b);
int32_t operator-(const LocalPrefsInt& a, int32_t b);
int32_t operator-(int32_t a, const LocalPrefsInt& b);
int32_t operator-(const LocalPrefsInt& a, const LocalPrefsInt& b);

// The integer-first forms of == and the orderings come from these by reversal.
bool operator==(const LocalPrefsInt& a, const LocalPrefsInt& b);
bool operator==(const LocalPrefsInt& a, int32_t b);
std::strong_ordering operator<=>(const LocalPrefsInt& a, const LocalPrefsInt& b);
std::strong_ordering operator<=>(const LocalPrefsInt& a, int32_t b);

// Equality of possibly absent preferences: two absent ones are equal, one absent one is not.
bool PrefsEqual(const LocalPrefsInt* a, const LocalPrefsInt* b);

}  // namespace klonky
