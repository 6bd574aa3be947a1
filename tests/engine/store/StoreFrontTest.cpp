// The Store front's rules, on the in-memory backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/store/Store.h"

namespace klonky {
namespace {

// Drives a Store through its public calls and checks two things: what the getters answer at once,
// and which batches the backend receives. Changes gather in the store and are handed over at
// EndFrame or Save, so a test must end the frame before it expects anything in Submitted(). The
// fixture's tests share this setup, with a fresh store and MemoryBackend for each. The tests after
// them bring their own StoreBackend types to cover a backend that keeps nothing, the initial Load,
// and the flush on Save.
struct FrontFixture : ::testing::Test {
    MemoryBackend* backend = nullptr;
    std::unique_ptr<Store> store;

    void SetUp() override {
        auto memory = std::make_unique<MemoryBackend>();
        // The raw pointer must be taken before the move, which leaves memory null. The store owns
        // the backend from then on, so the pointer is good only while the store lives.
        backend = memory.get();
        store = std::make_unique<Store>(std::move(memory));
    }
    const std::vector<StoreBatch>& Submitted() const { return backend->submitted; }
};

TEST_F(FrontFixture, MissingKeysReadTheDefault) {
    EXPECT_EQ(store->GetInt("none"), 0);
    // A default other than zero shows that the caller's argument comes back, not a fixed 0.
    EXPECT_EQ(store->GetInt("none", 7), 7);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "x"), "x");
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_EQ(store->Find("none"), nullptr);
}

TEST_F(FrontFixture, AValueOfAnotherTypeReadsAsTheDefault) {
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("i", 1), 5);
    // No conversion takes place between number types: the stored 5 does not read as 5.0f, and
    // below 2.5f does not read as 2. Each default differs from the converted value, so a
    // conversion would fail the test.
    EXPECT_EQ(store->GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetFloat("f", 1.0f), 2.5f);
    EXPECT_EQ(store->GetInt("f", 3), 3);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetString("s", "d"), "text");
    EXPECT_EQ(store->GetInt("s", 4), 4);
    EXPECT_EQ(store->GetFloat("s", 4.5f), 4.5f);
}

TEST_F(FrontFixture, SettingAnotherTypeReplacesTheValue) {
    store->SetInt("k", 1);
    store->SetString("k", "now text");
    // A key has one row whatever the type. The string takes the int's place, so the int read falls
    // back to -1 and the size stays 1, not 2.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "now text");
    EXPECT_EQ(store->Size(), 1u);
}

TEST_F(FrontFixture, HasKeyDeleteKeyDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->Size(), 0u);
    // The store stays usable after the wipe, within the same frame.
    store->SetInt("c", 3);
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(FrontFixture, OneBatchPerFrameWithTheLastValueOfEachKey) {
    store->SetInt("a", 1);
    store->SetInt("a", 2);
    store->SetString("b", "x");
    EXPECT_TRUE(Submitted().empty()) << "nothing reaches the backend before the frame ends";
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 1u);
    // This refers into the backend's own vector, which the next EndFrame grows and may reallocate,
    // so batch is not read after that.
    const StoreBatch& batch = Submitted()[0];
    EXPECT_FALSE(batch.deleteAllFirst);
    ASSERT_EQ(batch.changes.size(), 2u);
    // The order of changes within a batch is not part of the rule, so entries are matched by key.
    for (const StoreChange& change : batch.changes) {
        // A change with a value is a set; one without is a delete.
        ASSERT_TRUE(change.value);
        if (change.key == "a") {
            EXPECT_EQ(std::get<int32_t>(*change.value), 2);
        } else {
            EXPECT_EQ(change.key, "b");
            EXPECT_EQ(std::get<std::string>(*change.value), "x");
        }
    }
    store->SetInt("c", 3);
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 2u);
    ASSERT_EQ(Submitted()[1].changes.size(), 1u);
    // Only c is sent: a and b went out with the first batch and are not repeated.
    EXPECT_EQ(Submitted()[1].changes[0].key, "c");
}

TEST_F(FrontFixture, NothingIsSubmittedWhenNothingChanged) {
    store->EndFrame();
    store->EndFrame();
    EXPECT_TRUE(Submitted().empty());
    // Deleting a key the store does not hold counts as no change, so it makes no batch.
    store->DeleteKey("never there");
    store->EndFrame();
    EXPECT_TRUE(Submitted().empty());
    store->SetInt("a", 1);
    store->EndFrame();
    store->EndFrame();
    // Save has nothing pending here either, so the count stays at the one batch from the first
    // EndFrame.
    store->Save();
    EXPECT_EQ(Submitted().size(), 1u);
}

TEST_F(FrontFixture, DeleteThenSetInOneFrameSubmitsTheSet) {
    // Committed in a frame of its own, so that the delete below meets a row the backend already
    // has.
    store->SetInt("a", 1);
    store->EndFrame();
    store->DeleteKey("a");
    store->SetInt("a", 2);
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 2u);
    const StoreBatch& batch = Submitted()[1];
    ASSERT_EQ(batch.changes.size(), 1u);
    ASSERT_TRUE(batch.changes[0].value);
    EXPECT_EQ(std::get<int32_t>(*batch.changes[0].value), 2);
}

TEST_F(FrontFixture, SetThenDeleteInOneFrameSubmitsTheDelete) {
    store->SetInt("a", 1);
    store->EndFrame();
    store->SetInt("a", 2);
    store->DeleteKey("a");
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 2u);
    const StoreBatch& batch = Submitted()[1];
    ASSERT_EQ(batch.changes.size(), 1u);
    EXPECT_EQ(batch.changes[0].key, "a");
    EXPECT_FALSE(batch.changes[0].value);
}

TEST_F(FrontFixture, DeleteAllDropsTheFramesEarlierChangesAndKeepsLaterOnes) {
    store->SetInt("old", 1);
    store->EndFrame();
    store->SetInt("x", 1);
    store->DeleteKey("old");
    // Drops the pending x and the delete of old, since the wipe covers both. Afterwards y is set
    // and deleted, which leaves nothing to send, and only z remains.
    store->DeleteAll();
    store->SetInt("y", 2);
    store->DeleteKey("y");
    store->SetInt("z", 3);
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 2u);
    const StoreBatch& batch = Submitted()[1];
    EXPECT_TRUE(batch.deleteAllFirst);
    ASSERT_EQ(batch.changes.size(), 1u) << "the deletes after DeleteAll need not reach the disk";
    EXPECT_EQ(batch.changes[0].key, "z");
}

TEST_F(FrontFixture, DeleteAllAloneIsABatch) {
    // The store is empty here, yet the wipe is still submitted, unlike the delete of an absent
    // key.
    store->DeleteAll();
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 1u);
    EXPECT_TRUE(Submitted()[0].deleteAllFirst);
    EXPECT_TRUE(Submitted()[0].changes.empty());
}

// A key hashed once names the same row as its text, for reads, writes, deletes and the batch.
TEST_F(FrontFixture, AKeyHashedOnceNamesTheSameRowAsItsText) {
    const StoreKey level("Barney Level");
    const StoreKey other("Kong Level");
    store->SetInt(level, 7);
    EXPECT_EQ(store->GetInt("Barney Level"), 7);
    // Looks the key up before its row exists. That miss must not stick, because the row is written
    // by text next and the same key object has to find it.
    EXPECT_EQ(store->GetInt(other, 3), 3);
    store->SetInt("Kong Level", 4);
    EXPECT_EQ(store->GetInt(other), 4);
    store->SetFloat("Kong Level", 1.5f);
    EXPECT_EQ(store->GetInt(other, 9), 9) << "another type reads as the default";
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 1u);
    std::vector<std::string> keys;
    for (const StoreChange& change : Submitted()[0].changes) keys.push_back(change.key);
    // Sorted because the batch promises no order. The two writes to one key, of different types,
    // still make a single entry.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Barney Level", "Kong Level"}));

    // Deleted by text, then written by key in the same frame: the write reaches the disk.
    store->DeleteKey("Barney Level");
    EXPECT_EQ(store->GetInt(level, 5), 5);
    EXPECT_EQ(store->Find(level), nullptr);
    store->SetInt(level, 8);
    store->EndFrame();
    ASSERT_EQ(Submitted().size(), 2u);
    ASSERT_EQ(Submitted()[1].changes.size(), 1u);
    EXPECT_EQ(Submitted()[1].changes[0].key, "Barney Level");
    ASSERT_TRUE(Submitted()[1].changes[0].value);
    EXPECT_EQ(std::get<int32_t>(*Submitted()[1].changes[0].value), 8);

    store->DeleteAll();
    EXPECT_EQ(store->GetInt(level, 1), 1);
}

// A key remembers where it found its row; erasing rows, or another store, must not leave it
// reading a row that is gone or not its store's.
TEST_F(FrontFixture, AKeyNeverReadsARowThatIsGoneOrAnotherStoresRow) {
    const StoreKey key("Money");
    store->SetInt(key, 10);
    EXPECT_EQ(store->GetInt(key), 10);
    store->SetInt("Money", 11);
    EXPECT_EQ(store->GetInt(key), 11) << "a write by text lands in the remembered row";
    store->DeleteKey("Money");
    EXPECT_EQ(store->GetInt(key, -1), -1);
    // The row is made anew after its deletion, and the key has to find the new one.
    store->SetInt("Money", 12);
    EXPECT_EQ(store->GetInt(key), 12);
    // Adds and erases an unrelated row before the write through the key, which must still land in
    // the row that its text names.
    store->SetInt("Other", 1);
    store->DeleteKey("Other");
    store->SetInt(key, 13);
    EXPECT_EQ(store->GetInt("Money"), 13);
    store->DeleteAll();
    EXPECT_EQ(store->GetInt(key, -2), -2);

    Store other(std::make_unique<MemoryBackend>());
    other.SetInt("Money", 99);
    store->SetInt("Money", 5);
    // The same key object now alternates between two stores holding 99 and 5 under the same text,
    // so a row remembered from one must not answer for the other.
    EXPECT_EQ(other.GetInt(key), 99);
    EXPECT_EQ(store->GetInt(key), 5);
    EXPECT_EQ(other.GetInt(key), 99);
}

// A backend that keeps nothing is handed nothing, and the store still serves every change.
TEST(DiscardingStoreTest, ServesItsChangesAndGathersNone) {
    struct Dropping final : StoreBackend {
        std::unordered_map<std::string, StoreValue> Load() override { return {}; }
        void Submit(StoreBatch /*batch*/) override { ++batches; }
        void Flush() override {}
        // Tells the store not to gather changes, so neither EndFrame nor Save calls Submit and
        // batches stays 0, while reads are still served from the store's own rows.
        bool KeepsChanges() const override { return false; }
        int batches = 0;
    };
    auto owned = std::make_unique<Dropping>();
    Dropping& backend = *owned;
    Store store(std::move(owned));
    const StoreKey key("Barney RampageValue");
    store.SetInt(key, 3);
    store.SetString("name", "klonky");
    store.EndFrame();
    EXPECT_EQ(store.GetInt(key), 3);
    EXPECT_EQ(store.GetString("name"), "klonky");
    store.DeleteKey("name");
    EXPECT_FALSE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_EQ(store.GetInt(key, -1), -1);
    store.SetInt("after", 1);
    store.Save();
    EXPECT_EQ(store.GetInt("after"), 1);
    EXPECT_EQ(backend.batches, 0);
}

class RecordingBackend final : public StoreBackend {
  public:
    // Gives the store rows to start from, so a read can succeed before anything is set.
    std::unordered_map<std::string, StoreValue> Load() override {
        return {{"saved", int32_t{42}}, {"name", std::string("klonky")}};
    }
    void Submit(StoreBatch batch) override { batches.push_back(std::move(batch)); }
    void Flush() override { ++flushes; }
    std::vector<StoreBatch> batches;
    int flushes = 0;
};

TEST(StoreFront, LoadsTheBackendsValuesAndSaveFlushes) {
    auto backend = std::make_unique<RecordingBackend>();
    // Valid only inside the block below, because the backend goes with the store.
    RecordingBackend* raw = backend.get();
    {
        Store store(std::move(backend));
        // Constructing a store makes it the instance, and destroying it at the end of the block
        // clears that again.
        EXPECT_TRUE(Store::HasInstance());
        EXPECT_EQ(&Store::Instance(), &store);
        EXPECT_EQ(store.GetInt("saved"), 42);
        EXPECT_EQ(store.GetString("name"), "klonky");
        store.SetInt("saved", 43);
        store.Save();
        EXPECT_EQ(raw->batches.size(), 1u);
        EXPECT_EQ(raw->flushes, 1);
        // With nothing changed, Save submits no second batch but still flushes, so batches stays
        // at 1 while flushes goes to 2.
        store.Save();
        EXPECT_EQ(raw->batches.size(), 1u);
        EXPECT_EQ(raw->flushes, 2);
    }
    EXPECT_FALSE(Store::HasInstance());
}

}  // namespace
}  // namespace klonky
