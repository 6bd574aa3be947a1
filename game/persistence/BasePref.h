#pragma once
// Persistence: typed preferences (BasePref and the LocalPrefs kinds), the player's account keys
// (SaveData), tutorial flags (TutorialInfo) and the cloud-save entries and blob (GameSaveData).
// The key-value store is the only truth: nothing here reads back a copy it kept.
#include <memory>
#include <string>

#include "game/persistence/EntryType.h"

namespace klonky {

// One value kept in the store under a fixed key.
//
// Ownership: every kind is made only through its Make(), which returns a shared_ptr and enrols
// the object in GameSaveData's registry. The registry keeps a second shared_ptr for the rest of
// the program, so the owner may drop its own at any time and the registry never holds a
// dangling preference when it re-initialises them all.
class BasePref {
  public:
    virtual ~BasePref() = default;
    BasePref(const BasePref&) = delete;
    BasePref& operator=(const BasePref&) = delete;

    const std::string& PrefsKey() const { return prefsKey; }
    EntryType Type() const { return type; }
    bool IsLoaded() const { return isLoaded; }

    // Appends this preference to the registry list of its kind.
    virtual void Register() = 0;
    // Reads the stored value (or the default) and writes it back, so the key is present after.
    virtual void InitialiseValue() = 0;
    // The same write-back, named for the cloud-save pass.
    virtual void PutLocalDataIntoCloudData() = 0;

  protected:
    BasePref(std::string key, EntryType entryType) : prefsKey(std::move(key)), type(entryType) {}

  private:
    bool isLoaded = false;  // part of the record; no operation sets it
    std::string prefsKey;
    EntryType type;
};

}  // namespace klonky
