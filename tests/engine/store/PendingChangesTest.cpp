// Folding several batches into one gives what applying them in order gives.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/store/PendingChanges.h"

namespace klonky {
namespace {

using State = std::map<std::string, StoreValue>;

// A missing value stands for a deletion, and erasing an absent key does nothing.
void Apply(State& state, const std::string& key, const std::optional<StoreValue>& value) {
    if (value) {
        state.insert_or_assign(key, *value);
    } else {
        state.erase(key);
    }
}

// The reference the folded result is measured against: the clear comes before the batch's own
// changes, so it cannot remove them, and a key listed twice ends with its last value.
void Apply(State& state, const StoreBatch& batch) {
    if (batch.deleteAllFirst) state.clear();
    for (const StoreChange& change : batch.changes) Apply(state, change.key, change.value);
}

// Changes holds one entry per key, so the order of this loop does not affect the result.
void Apply(State& state, const PendingChanges& pending) {
    if (pending.DeleteAll()) state.clear();
    for (const auto& [key, value] : pending.Changes()) Apply(state, key, value);
}

StoreBatch Batch(bool deleteAll, std::vector<StoreChange> changes) {
    StoreBatch batch;
    batch.deleteAllFirst = deleteAll;
    batch.changes = std::move(changes);
    return batch;
}

TEST(PendingChanges, LaterChangesWinAndDeleteAllDropsEarlierOnes) {
    PendingChanges pending;
    EXPECT_TRUE(pending.Empty());
    pending.Add(Batch(false, {{"a", int32_t{1}}, {"b", int32_t{2}}}));
    pending.Add(Batch(false, {{"a", std::nullopt}, {"c", 3.0f}}));
    EXPECT_EQ(pending.Batches(), 2u);
    EXPECT_FALSE(pending.DeleteAll());
    // "a" still counts although it was deleted: the deletion has to be kept, since the saved state
    // may hold an older "a".
    ASSERT_EQ(pending.Changes().size(), 3u);
    EXPECT_FALSE(pending.Changes().at("a"));

    pending.Add(Batch(true, {{"d", std::string("x")}}));
    EXPECT_TRUE(pending.DeleteAll());
    // The clear covers everything saved before, so the entries for a, b and c can go and just "d"
    // stays.
    ASSERT_EQ(pending.Changes().size(), 1u);
    EXPECT_EQ(std::get<std::string>(*pending.Changes().at("d")), "x");
    pending.Add(Batch(false, {{"e", int32_t{5}}}));
    EXPECT_TRUE(pending.DeleteAll()) << "a later batch does not undo the DeleteAll";
    EXPECT_EQ(pending.Changes().size(), 2u);
}

TEST(PendingChanges, FoldingAFoldedBatchKeepsTheOrder) {
    PendingChanges earlier;
    earlier.Add(Batch(false, {{"a", int32_t{1}}}));
    PendingChanges later;
    later.Add(Batch(true, {{"b", int32_t{2}}}));
    earlier.Add(std::move(later));
    EXPECT_TRUE(earlier.DeleteAll());
    EXPECT_EQ(earlier.Changes().count("a"), 0u);
    // The count adds up to 1 + 1, even though the first batch's change was dropped.
    EXPECT_EQ(earlier.Batches(), 2u);
}

TEST(PendingChanges, RandomBatchesFoldToTheSameStateAsAppliedOneByOne) {
    // The fixed seed gives the same batches on each run, so a failing round can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        State start;
        // The start holds k0 to k4 while changes draw from k0 to k7, so both present and absent
        // keys get set and deleted.
        for (int k = 0; k < 5; ++k) start[fmt::format("k{}", k)] = int32_t{-1};
        State sequential = start;
        PendingChanges pending;
        int batches = 1 + static_cast<int>(rng() % 8);
        for (int b = 0; b < batches; ++b) {
            StoreBatch batch;
            batch.deleteAllFirst = rng() % 6 == 0;
            int changes = static_cast<int>(rng() % 5);
            for (int c = 0; c < changes; ++c) {
                std::string key = fmt::format("k{}", rng() % 8);
                std::optional<StoreValue> value;
                switch (rng() % 4) {
                    case 0:
                        break;
                    case 1:
                        value = static_cast<int32_t>(rng());
                        break;
                    case 2:
                        // Quarters from 0 to 24.75 are exact floats, and no NaN can arise, which
                        // would make equal states compare unequal.
                        value = static_cast<float>(rng() % 100) / 4.0f;
                        break;
                    default:
                        value = std::to_string(rng());
                        break;
                }
                batch.changes.push_back({key, value});
            }
            // Has to come before Add, which is given the batch by move.
            Apply(sequential, batch);
            pending.Add(std::move(batch));
        }
        State folded = start;
        Apply(folded, pending);
        ASSERT_EQ(folded, sequential) << "round " << round;
    }
}

}  // namespace
}  // namespace klonky
