#pragma once
// Several frames' batches folded into one, so the writer can commit them in one transaction and
// keep what a failed commit could not save. Applying the folded batch gives the same state as
// applying the batches one after another: a DeleteAll drops every change before it, and a later
// change to a key replaces an earlier one.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/store/StoreBackend.h"

namespace klonky {

class PendingChanges {
  public:
    void Add(StoreBatch batch) {
        if (batch.deleteAllFirst) {
            deleteAll = true;
            changes.clear();
        }
        for (StoreChange& change : batch.changes) {
            changes.insert_or_assign(std::move(change.key), std::move(change.value));
        }
        ++batches;
    }
    // Folds `later` in after everything already here.
    void Add(PendingChanges later) {
        if (later.deleteAll) {
            deleteAll = true;
            changes.clear();
        }
        for (auto& [key, value] : later.changes) changes.insert_or_assign(key, std::move(value));
        batches += later.batches;
    }

    bool Empty() const { return !deleteAll && changes.empty(); }
    void Clear() {
        deleteAll = false;
        changes.clear();
        batches = 0;
    }

    // Erase every saved value before applying `changes`.
    bool DeleteAll() const { return deleteAll; }
    // Key -> new value, or empty when the key is deleted.
    const std::unordered_map<std::string, std::optional<StoreValue>>& Changes() const {
        return changes;
    }
    // How many changes a commit of this would make (a DeleteAll counts as one).
    size_t Count() const { return changes.size() + (deleteAll ? 1 : 0); }
    // How many batches were folded in.
    size_t Batches() const { return batches; }

  private:
    bool deleteAll = false;
    std::unordered_map<std::string, std::optional<StoreValue>> changes;
    size_t batches = 0;
};

}  // namespace klonky
