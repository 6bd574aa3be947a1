#pragma once
// A true/false flag in the store, kept as the integer 1 or 0. Only exactly 1 reads as true.
#include <memory>
#include <string>

#include "game/persistence/BasePref.h"

namespace klonky {

class LocalPrefsBool final : public BasePref, public std::enable_shared_from_this<LocalPrefsBool> {
    struct MadeByMake {
        explicit MadeByMake() = default;
    };

public:
    // Does not touch the store.
    static std::shared_ptr<LocalPrefsBool> Make(std::string key, bool defaultValue);
    LocalPrefsBool(MadeByMake, std::string key, bool defaultValue);

    bool Value() const;
    void SetValue(bool value);
    // The last value read or written; never the source of a read.
    bool BoolValue() const { return boolValue; }
    bool DefaultBoolValue() const { return defaultBoolValue; }

    void Register() override;
    void InitialiseValue() override;
    void PutLocalDataIntoCloudData() override;

    // "True" or "False".
    std::string ToString() const;

private:
    mutable bool boolValue = false;
    bool defaultBoolValue;
};

// The bool-first forms come from these by reversal.
bool operator==(const LocalPrefsBool& a, const LocalPrefsBool& b);
bool operator==(const LocalPrefsBool& a, bool b);

// Equality of possibly absent preferences: two absent ones are equal, one absent one is not.
bool PrefsEqual(const LocalPrefsBool* a, const LocalPrefsBool* b);

}  // namespace klonky
