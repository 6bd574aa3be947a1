#pragma once
// The cloud-save entries and their blob, and the registry of every typed preference so that
// all of them can be re-initialised in one pass. One per scene, through Singleton.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "game/persistence/GameSaveEntry.h"

namespace klonky {

class LocalPrefsInt;
class LocalPrefsBool;
class LocalPrefsString;
class LocalPrefsDateTime;

// The outcome of reading a blob: fine, or the reason it was turned down as a whole (for the
// caller to log; nothing is changed in that case).
class [[nodiscard]] BlobStatus {
  public:
    static BlobStatus Ok() { return BlobStatus(std::nullopt); }
    static BlobStatus Failed(std::string why) { return BlobStatus(std::move(why)); }
    bool IsOk() const { return !error; }
    // Empty when the read was fine.
    const std::string& Error() const {
        static const std::string NONE;
        return error ? *error : NONE;
    }

  private:
    explicit BlobStatus(std::optional<std::string> e) : error(std::move(e)) {}
    std::optional<std::string> error;
};

class GameSaveData : public Behaviour<GameSaveData> {
  public:
    std::vector<uint8_t> SerializeData() const;
    // Reads only the count: logs it and notes a non-empty save.
    BlobStatus CheckIfHasData(std::span<const uint8_t> bytes);
    // Replaces the entries with the blob's, or changes nothing if any of it is bad.
    BlobStatus DeserializeData(std::span<const uint8_t> bytes);
    // Empties the entries and the whole store, then writes every preference's default back.
    void ClearData();

    void SaveEntry(std::string name, std::string value);
    void SaveEntry(std::string name, const char* value);  // else a literal would pick bool
    void SaveEntry(std::string name, int32_t value);
    void SaveEntry(std::string name, bool value);
    void SaveEntry(std::string name, DateTime value);
    // Takes the place of the entry with the same name (case-sensitive), else goes at the end.
    void AddOrEditEntry(GameSaveEntry entry);

    // The first entry of that name, whatever its type.
    std::optional<std::string> LoadEntryString(std::string_view name) const;
    std::optional<int32_t> LoadEntryInt(std::string_view name) const;
    std::optional<bool> LoadEntryBool(std::string_view name) const;
    std::optional<DateTime> LoadEntryDateTime(std::string_view name) const;

    const std::vector<GameSaveEntry>& SavedData() const { return savedData; }
    // A blob read in this run had at least one entry.
    static bool HasCloudData() { return hasCloudData; }
    // A blob has been read through DeserializeData in this run.
    static bool CloudSavesLoaded() { return cloudSavesLoaded; }

    // The registry: every preference ever made, per kind, in the order made. Never emptied.
    static void AddLocalPrefEntry(std::shared_ptr<LocalPrefsInt> pref);
    static void AddLocalPrefEntry(std::shared_ptr<LocalPrefsBool> pref);
    static void AddLocalPrefEntry(std::shared_ptr<LocalPrefsString> pref);
    static void AddLocalPrefEntry(std::shared_ptr<LocalPrefsDateTime> pref);
    static const std::vector<std::shared_ptr<LocalPrefsInt>>& IntPrefList();
    static const std::vector<std::shared_ptr<LocalPrefsBool>>& BoolPrefList();
    static const std::vector<std::shared_ptr<LocalPrefsString>>& StringPrefList();
    static const std::vector<std::shared_ptr<LocalPrefsDateTime>>& DatePrefList();

    // Integers, then flags, texts and dates, each list in order: InitialiseValue on each.
    static void LoadAllPrefs();
    // The same pass with PutLocalDataIntoCloudData; neither touches the entries.
    static void LoadAllPrefsIntoCloud();

  private:
    const GameSaveEntry* Find(std::string_view name) const;

    std::vector<GameSaveEntry> savedData;
    static inline bool hasCloudData = false;
    static inline bool cloudSavesLoaded = false;
};

}  // namespace klonky
