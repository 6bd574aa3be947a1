#pragma once
// Where the store's values last between runs. The store serves every read from memory and hands
// each frame's changes to its backend as one batch.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store/StoreKey.h"

namespace klonky {

struct StoreChange {
    std::string key;
    std::optional<StoreValue> value;  // empty: the key was deleted
};

// One frame's worth of changes, applied as a whole or not at all.
struct StoreBatch {
    bool deleteAllFirst = false;
    std::vector<StoreChange> changes;
    bool Empty() const { return !deleteAllFirst && changes.empty(); }
};

// Whether the changes reach the disk: the game tells the player while they do not, and quitting
// with changes still in memory is a failure, not a clean exit.
struct SaveState {
    bool failing = false;  // the last attempt to write failed; the backend keeps trying
    size_t unsaved = 0;    // changes that failed to reach the disk and wait in memory
    std::string problem;   // why the last attempt failed, naming the file
};

class StoreBackend {
  public:
    virtual ~StoreBackend() = default;
    // Every value saved so far; called once, when the store opens.
    virtual std::unordered_map<std::string, StoreValue> Load() = 0;
    // Takes a batch without waiting for the disk.
    virtual void Submit(StoreBatch batch) = 0;
    // Returns once every submitted batch is durable (or has failed and been reported).
    virtual void Flush() = 0;
    // False for a backend that drops every batch: the store then gathers none.
    virtual bool KeepsChanges() const { return true; }
    // Cheap enough to ask every frame.
    virtual bool Failing() const { return false; }
    virtual SaveState State() const { return {}; }
};

// Keeps nothing at all, not even in memory: runs whose values matter only while they last
// (quick play, simulations), however long they go on.
class DiscardingBackend final : public StoreBackend {
  public:
    std::unordered_map<std::string, StoreValue> Load() override { return {}; }
    void Submit(StoreBatch /*batch*/) override {}
    void Flush() override {}
    bool KeepsChanges() const override { return false; }
};

// Keeps nothing beyond the process: unit tests and throwaway runs.
class MemoryBackend final : public StoreBackend {
  public:
    std::unordered_map<std::string, StoreValue> Load() override { return {}; }
    void Submit(StoreBatch batch) override { submitted.push_back(std::move(batch)); }
    void Flush() override {}
    // What was handed over, for tests of the batching itself.
    std::vector<StoreBatch> submitted;
};

}  // namespace klonky
