/*
 * Serves reads from an in-memory map and gathers writes into pending sets and deletes, which
 * EndFrame turns into a single batch for the backend. A write changes the map first, so a read
 * later in the same frame already sees it. Within a frame a key is pending either as a set or as a
 * delete, not both, which lets the batch list them without regard to the order of the calls.
 * Lookups by StoreKey skip the hash table while the key's recorded era matches the store's.
 * Nothing here takes a lock, so calls on one store must not overlap between threads.
 */
#include "engine/store/Store.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <thread>

namespace klonky {
namespace {
// Between the tries of SaveRetrying: the writer answers each Flush with an attempt.
constexpr std::chrono::milliseconds SAVE_RETRY_PAUSE{100};

std::string_view KeyText(std::string_view key) {
    return key;
}
std::string_view KeyText(const StoreKey& key) {
    return key.Text();
}

int32_t IntOr(const StoreValue* value, int32_t defaultValue) {
    const int32_t* i = value ? std::get_if<int32_t>(value) : nullptr;
    return i ? *i : defaultValue;
}

// Eras are never reused, so a key's remembered row can never be taken for another store's.
uint64_t nextEra = 1;

}  // namespace

Store* Store::instance = nullptr;

// backendIn is already moved from when gatherChanges is set, so the question goes to the member,
// which is declared earlier and therefore built first.
Store::Store(std::unique_ptr<StoreBackend> backendIn)
    : backend(std::move(backendIn)), gatherChanges(backend->KeepsChanges()), era(nextEra++) {
    for (auto& [key, value] : backend->Load()) values.emplace(key, std::move(value));
    instance = this;
}

// Hands over changes made since the last EndFrame and waits for the flush while the backend still
// exists. A store created later may have taken over the instance pointer, which is then left
// alone.
Store::~Store() {
    Save();
    if (instance == this) instance = nullptr;
}

Store& Store::Instance() {
    if (!instance) throw std::logic_error("the store was used before it was opened");
    return *instance;
}

bool Store::HasInstance() {
    return instance != nullptr;
}

// The rows are the store's own to change; its const readers only read through these.
StoreValue* Store::FindValue(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : const_cast<StoreValue*>(&it->second);
}

StoreValue* Store::FindValue(const StoreKey& key) const {
    // Eras start at 1 and a new key holds 0, so its first lookup takes the slow path. A miss
    // records nothing, so an absent key is searched for again each time.
    if (key.rowEra == era) return key.row;
    auto it = values.find(key);
    if (it == values.end()) return nullptr;
    key.row = const_cast<StoreValue*>(&it->second);
    key.rowEra = era;
    return key.row;
}

// A new era disowns the rows remembered by all keys at once, since the store cannot tell which of
// them point at the erased row. Inserting needs no such step: unordered_map keeps its elements in
// place even when it rehashes.
void Store::Erased() {
    era = nextEra++;
}

// The pointer stays good until its row is erased; later sets overwrite the value behind it.
const StoreValue* Store::Find(std::string_view key) const {
    return FindValue(key);
}

const StoreValue* Store::Find(const StoreKey& key) const {
    return FindValue(key);
}

int32_t Store::GetInt(std::string_view key, int32_t defaultValue) const {
    return IntOr(FindValue(key), defaultValue);
}

int32_t Store::GetInt(const StoreKey& key, int32_t defaultValue) const {
    return IntOr(FindValue(key), defaultValue);
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const StoreValue* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const StoreValue* value = Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(defaultValue);
}

void Store::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void Store::SetInt(const StoreKey& key, int32_t value) {
    Set(key, value);
}

template <typename Key>
void Store::Set(const Key& key, StoreValue value) {
    // The row gets a copy because the value is still needed for the pending set below.
    if (StoreValue* row = FindValue(key))
        *row = value;
    else
        values.emplace(std::string(KeyText(key)), value);
    if (!gatherChanges) return;
    if (!pendingDeletes.empty())
        if (auto del = pendingDeletes.find(key); del != pendingDeletes.end())
            pendingDeletes.erase(del);
    // The last write in a frame wins: setting a key to 5 and then to 7 submits one change, 7.
    if (auto set = pendingSets.find(key); set != pendingSets.end()) {
        set->second = std::move(value);
    } else {
        pendingSets.emplace(std::string(KeyText(key)), std::move(value));
    }
}

bool Store::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::vector<std::pair<std::string, StoreValue>> Store::Snapshot() const {
    std::vector<std::pair<std::string, StoreValue>> all(values.begin(), values.end());
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

void Store::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Erased();
    if (!gatherChanges) return;
    if (auto set = pendingSets.find(key); set != pendingSets.end()) pendingSets.erase(set);
    // After a DeleteAll in the same frame the key is already gone on disk.
    if (!pendingDeleteAll) pendingDeletes.emplace(std::string(key), true);
}

void Store::DeleteAll() {
    values.clear();
    Erased();
    // Earlier sets and deletes of this frame are covered by the wipe; sets made afterwards gather
    // anew and are applied after it.
    pendingSets.clear();
    pendingDeletes.clear();
    pendingDeleteAll = gatherChanges;
}

void Store::EndFrame() {
    // Comes before the early return so that a frame without changes still notices saving fail or
    // recover.
    UpdateSaveFailing();
    if (!pendingDeleteAll && pendingSets.empty() && pendingDeletes.empty()) return;
    StoreBatch batch;
    batch.deleteAllFirst = pendingDeleteAll;
    batch.changes.reserve(pendingSets.size() + pendingDeletes.size());
    for (auto& [key, _] : pendingDeletes) batch.changes.push_back({key, std::nullopt});
    for (auto& [key, value] : pendingSets) batch.changes.push_back({key, std::move(value)});
    pendingSets.clear();
    pendingDeletes.clear();
    pendingDeleteAll = false;
    backend->Submit(std::move(batch));
}

void Store::Save() {
    EndFrame();
    backend->Flush();
    UpdateSaveFailing();
}

bool Store::SaveRetrying(std::chrono::milliseconds budget) {
    auto deadline = std::chrono::steady_clock::now() + budget;
    Save();
    // The deadline is checked before the pause, so the call can overrun it. With a budget of 250
    // ms and instant failures, retries run at about 100, 200 and 300 ms; a budget of 0 leaves just
    // the first Save.
    while (saveFailing && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(SAVE_RETRY_PAUSE);
        backend->Flush();
        UpdateSaveFailing();
    }
    return !saveFailing;
}

void Store::UpdateSaveFailing() {
    bool now = backend->Failing();
    if (now == saveFailing) return;
    // Stored before the event is raised, so a handler that asks SaveFailing gets the new state.
    saveFailing = now;
    SaveFailingChanged.Invoke(now);
}

}  // namespace klonky
