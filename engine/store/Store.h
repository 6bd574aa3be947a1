#pragma once
// The persistent key-value store: integers, floats and texts by key. Reads come from memory;
// writes land in memory at once and reach the backend in one batch per frame (EndFrame), so a
// frame never waits for the disk. Save() waits until everything handed over is durable.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/store/StoreBackend.h"
#include "engine/store/StoreKey.h"

namespace klonky {

class Store {
  public:
    explicit Store(std::unique_ptr<StoreBackend> backend = std::make_unique<MemoryBackend>());
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The store of the running game; set while a Store lives.
    static Store& Instance();
    static bool HasInstance();

    // A value of another type than asked reads as the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    const StoreValue* Find(std::string_view key) const;
    // The same rows by a key hashed once, for readers that run every frame.
    int32_t GetInt(const StoreKey& key, int32_t defaultValue = 0) const;
    const StoreValue* Find(const StoreKey& key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetInt(const StoreKey& key, int32_t value);

    bool HasKey(std::string_view key) const;
    // Every key with its value, sorted by key, so a copy of the whole store is the same bytes
    // however the values were written.
    std::vector<std::pair<std::string, StoreValue>> Snapshot() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Hands this frame's changes to the backend; cheap when nothing changed.
    void EndFrame();
    // EndFrame, then wait until the backend has made everything durable.
    void Save();
    // Save, and while the backend fails try again until `budget` has passed (quitting gives a
    // full disk a last chance). True when everything is on disk.
    bool SaveRetrying(std::chrono::milliseconds budget);

    // Whether saving fails, as of the last EndFrame or Save; the backend keeps trying meanwhile.
    bool SaveFailing() const { return saveFailing; }
    // Raised on the game's thread when saving starts failing (true) or works again (false).
    Event<bool> SaveFailingChanged;
    SaveState SavingState() const { return backend->State(); }

    size_t Size() const { return values.size(); }
    StoreBackend& Backend() { return *backend; }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        size_t operator()(const StoreKey& key) const { return key.Hash(); }
    };
    using Map = std::unordered_map<std::string, StoreValue, Hash, std::equal_to<>>;

    StoreValue* FindValue(std::string_view key) const;
    StoreValue* FindValue(const StoreKey& key) const;
    template <typename Key>
    void Set(const Key& key, StoreValue value);
    void Erased();
    void UpdateSaveFailing();

    std::unique_ptr<StoreBackend> backend;
    Map values;
    Map pendingSets;
    std::unordered_map<std::string, bool, Hash, std::equal_to<>> pendingDeletes;
    bool pendingDeleteAll = false;
    // Whether the frame's changes are gathered for the backend at all.
    bool gatherChanges;
    // Changes whenever a row is erased, and differs between stores: the rows keys remember
    // are good only in the era they were found in.
    uint64_t era;
    bool saveFailing = false;
    static Store* instance;
};

}  // namespace klonky
