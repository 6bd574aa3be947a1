/*
 * Keeps one object's cloud-save entries in a list, passes them to and from a blob through
 * SaveBlob, and holds the registry of preferences. The SaveEntry and LoadEntry calls work on the
 * entry list, while the LoadAll passes go through the registered preferences. The entries belong
 * to the instance, but the registry and both cloud flags are static, so they outlast it and are
 * shared by every later instance.
 */
#include "game/persistence/GameSaveData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsDateTime.h"
#include "game/persistence/LocalPrefsInt.h"
#include "game/persistence/LocalPrefsString.h"
#include "game/persistence/SaveBlob.h"

namespace klonky {
namespace {

// Function-local statics: preferences may be made during static initialisation (SaveData's
// own), before any namespace-scope list here would be guaranteed to exist.
template <typename T>
std::vector<std::shared_ptr<T>>& Registry() {
    // Each T has its own list, built on the first call and shared by all later ones.
    static std::vector<std::shared_ptr<T>> list;
    return list;
}

// The lists are walked in place, so a pass must not create a preference: the push_back could move
// the list's storage under the loop.
template <typename Pass>
void EveryPref(Pass pass) {
    for (auto& p : Registry<LocalPrefsInt>()) pass(*p);
    for (auto& p : Registry<LocalPrefsBool>()) pass(*p);
    for (auto& p : Registry<LocalPrefsString>()) pass(*p);
    for (auto& p : Registry<LocalPrefsDateTime>()) pass(*p);
}

}  // namespace

std::vector<uint8_t> GameSaveData::SerializeData() const {
    return SaveBlob::Write(savedData);
}

BlobStatus GameSaveData::CheckIfHasData(std::span<const uint8_t> bytes) {
    std::optional<int32_t> count = SaveBlob::ReadCount(bytes);
    if (!count)
        return BlobStatus::Failed("the blob of " + std::to_string(bytes.size()) +
                                  " bytes is too short to hold its entry count");
    Log::Info("CLOUD SAVES: numberOfEntries: " + std::to_string(*count));
    // A count of 0 leaves the flag as it was, so a non-empty blob seen earlier still counts.
    if (*count > 0) hasCloudData = true;
    return BlobStatus::Ok();
}

BlobStatus GameSaveData::DeserializeData(std::span<const uint8_t> bytes) {
    Log::Info("CLOUD SAVES: Deserilising data");
    BlobRead read = SaveBlob::Read(bytes);
    // The blob is parsed into a local first, so a bad one returns here before the entries or
    // either flag change.
    if (!read.Ok()) return BlobStatus::Failed(read.error);
    savedData.clear();
    // A valid blob with no entries skips this block: the list stays empty and the preferences are
    // not re-initialised, yet the load still counts as done.
    if (read.count > 0) {
        savedData = std::move(read.entries);
        hasCloudData = true;
        LoadAllPrefs();
    }
    cloudSavesLoaded = true;
    return BlobStatus::Ok();
}

void GameSaveData::ClearData() {
    savedData.clear();
    // The wipe has to come before the preferences are re-initialised: they fall back to their
    // defaults only once their keys are gone, and the opposite order would leave the store empty.
    // Both cloud flags keep their values.
    Store::Instance().DeleteAll();
    LoadAllPrefs();
}

namespace {
// Sets only name and type. The value fields keep the defaults of GameSaveEntry until the caller
// fills the one that matches the type.
GameSaveEntry Entry(std::string name, EntryType type) {
    GameSaveEntry entry;
    entry.Name = std::move(name);
    entry.Type = type;
    return entry;
}
}  // namespace

void GameSaveData::SaveEntry(std::string name, std::string value) {
    GameSaveEntry entry = Entry(std::move(name), EntryType::STRING);
    entry.StringValue = std::move(value);
    AddOrEditEntry(std::move(entry));
}

// The value must not be null, since a std::string is built straight from it.
void GameSaveData::SaveEntry(std::string name, const char* value) {
    SaveEntry(std::move(name), std::string(value));
}

void GameSaveData::SaveEntry(std::string name, int32_t value) {
    GameSaveEntry entry = Entry(std::move(name), EntryType::INT);
    entry.IntValue = value;
    AddOrEditEntry(std::move(entry));
}

void GameSaveData::SaveEntry(std::string name, bool value) {
    GameSaveEntry entry = Entry(std::move(name), EntryType::BOOL);
    entry.BoolValue = value;
    AddOrEditEntry(std::move(entry));
}

void GameSaveData::SaveEntry(std::string name, DateTime value) {
    GameSaveEntry entry = Entry(std::move(name), EntryType::DATETIME);
    entry.DateTimeValue = value;
    AddOrEditEntry(std::move(entry));
}

// The whole entry is replaced, type included. Saving 5 and then "x" under one name leaves a single
// STRING entry in the same position, its IntValue back at the 32-bit minimum.
void GameSaveData::AddOrEditEntry(GameSaveEntry entry) {
    auto it = std::find_if(savedData.begin(), savedData.end(),
                           [&](const GameSaveEntry& e) { return e.Name == entry.Name; });
    if (it != savedData.end()) {
        *it = std::move(entry);
    } else {
        savedData.push_back(std::move(entry));
    }
}

// The pointer leads into savedData and is good only until the list next changes, so the LoadEntry
// methods copy the value out at once.
const GameSaveEntry* GameSaveData::Find(std::string_view name) const {
    auto it = std::find_if(savedData.begin(), savedData.end(),
                           [&](const GameSaveEntry& e) { return e.Name == name; });
    return it == savedData.end() ? nullptr : &*it;
}

std::optional<std::string> GameSaveData::LoadEntryString(std::string_view name) const {
    const GameSaveEntry* e = Find(name);
    // An entry whose text was never set, such as one saved as an integer, gives the same empty
    // result as a missing name.
    return e ? e->StringValue : std::nullopt;
}

std::optional<int32_t> GameSaveData::LoadEntryInt(std::string_view name) const {
    const GameSaveEntry* e = Find(name);
    // Empty only when the name is missing. An entry saved as text is still found and gives the
    // default IntValue, the 32-bit minimum.
    return e ? std::optional(e->IntValue) : std::nullopt;
}

std::optional<bool> GameSaveData::LoadEntryBool(std::string_view name) const {
    const GameSaveEntry* e = Find(name);
    return e ? std::optional(e->BoolValue) : std::nullopt;
}

std::optional<DateTime> GameSaveData::LoadEntryDateTime(std::string_view name) const {
    const GameSaveEntry* e = Find(name);
    return e ? std::optional(e->DateTimeValue) : std::nullopt;
}

// Nothing checks for duplicates, so a preference added twice is visited twice in each pass.
void GameSaveData::AddLocalPrefEntry(std::shared_ptr<LocalPrefsInt> pref) {
    Registry<LocalPrefsInt>().push_back(std::move(pref));
}
void GameSaveData::AddLocalPrefEntry(std::shared_ptr<LocalPrefsBool> pref) {
    Registry<LocalPrefsBool>().push_back(std::move(pref));
}
void GameSaveData::AddLocalPrefEntry(std::shared_ptr<LocalPrefsString> pref) {
    Registry<LocalPrefsString>().push_back(std::move(pref));
}
void GameSaveData::AddLocalPrefEntry(std::shared_ptr<LocalPrefsDateTime> pref) {
    Registry<LocalPrefsDateTime>().push_back(std::move(pref));
}

const std::vector<std::shared_ptr<LocalPrefsInt>>& GameSaveData::IntPrefList() {
    return Registry<LocalPrefsInt>();
}
const std::vector<std::shared_ptr<LocalPrefsBool>>& GameSaveData::BoolPrefList() {
    return Registry<LocalPrefsBool>();
}
const std::vector<std::shared_ptr<LocalPrefsString>>& GameSaveData::StringPrefList() {
    return Registry<LocalPrefsString>();
}
const std::vector<std::shared_ptr<LocalPrefsDateTime>>& GameSaveData::DatePrefList() {
    return Registry<LocalPrefsDateTime>();
}

void GameSaveData::LoadAllPrefs() {
    Log::Info("CLOUD SAVES: Loading all prefs");
    EveryPref([](BasePref& p) { p.InitialiseValue(); });
}

void GameSaveData::LoadAllPrefsIntoCloud() {
    Log::Info("CLOUD SAVES: Loading all prefs");
    EveryPref([](BasePref& p) { p.PutLocalDataIntoCloudData(); });
}

}  // namespace klonky
