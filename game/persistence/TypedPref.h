#pragma once
// The shape every typed preference shares: made only through Make(), which enrols it in the
// save registry; a default for a missing key; the last value read or written kept for show.
// A kind supplies its entry type, how it reads and writes the store, and its value before the
// first read.
#include <memory>
#include <string>
#include <utility>

#include "game/persistence/BasePref.h"
#include "game/persistence/GameSaveData.h"

namespace klonky {

template <typename Derived, typename T, typename Argument = T>
class TypedPref : public BasePref, public std::enable_shared_from_this<Derived> {
  protected:
    struct MadeByMake {
        explicit MadeByMake() = default;
    };

  public:
    // Does not touch the store.
    static std::shared_ptr<Derived> Make(std::string key, T defaultValue) {
        auto pref =
            std::make_shared<Derived>(MadeByMake{}, std::move(key), std::move(defaultValue));
        pref->Register();
        return pref;
    }
    TypedPref(MadeByMake, std::string key, T defaultValue)
        : BasePref(std::move(key), Derived::ENTRY_TYPE), fallbackValue(std::move(defaultValue)) {}

    T Value() const {
        lastValue = Derived::Read(PrefsKey(), fallbackValue);
        return lastValue;
    }
    void SetValue(Argument value) {
        // The store first: a text value may view the last value itself.
        Derived::Write(PrefsKey(), value);
        lastValue = T(value);
    }

    void Register() override { GameSaveData::AddLocalPrefEntry(this->shared_from_this()); }
    void InitialiseValue() override { SetValue(Value()); }
    void PutLocalDataIntoCloudData() override { SetValue(Value()); }

    friend bool operator==(const Derived& a, const Derived& b) { return a.Value() == b.Value(); }
    // Equality of possibly absent preferences: two absent ones are equal, one absent one is not.
    friend bool PrefsEqual(const Derived* a, const Derived* b) {
        if (!a || !b) return a == b;
        return *a == *b;
    }

  protected:
    // The last value read or written; never the source of a read.
    const T& LastValue() const { return lastValue; }
    const T& DefaultValue() const { return fallbackValue; }

  private:
    mutable T lastValue = Derived::UnreadValue();
    T fallbackValue;
};

}  // namespace klonky
