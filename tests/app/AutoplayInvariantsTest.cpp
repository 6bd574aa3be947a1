/*
 * Hands saves with known contents to Invariants and checks which ones it refuses and which key the
 * violation names. The first two tests write values straight into a Store, under key names taken
 * from the shipped content, so they keep fitting when that content changes. An Invariants object
 * remembers ladder progress from one CheckStore call to the next, so the order of calls matters in
 * the second test. The last test works on a real database file: saved, found good, damaged on
 * disk, then refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/autoplay/Invariants.h"
#include "engine/content/Content.h"
#include "engine/store/SqliteBackend.h"
#include "engine/store/Store.h"
#include "game/monsters/CharacterId.h"
#include "game/shell/GameContent.h"

namespace klonky {
namespace {

namespace fs = std::filesystem;

// Loaded on first use and kept for the whole run. The helpers below take front() of its lists, so
// it must hold at least one species and one starter.
const GameContent& Shipped() {
    static const GameContent content = LoadGameContent(Content::DefaultDirectory());
    return content;
}

std::string FirstSpecies() {
    return std::string(CharacterIdName(Shipped().monsters.Species.front()->Id));
}

std::string FirstLadderKey() {
    return "Tournament" + Shipped().campaign.Starters.front().Record.Name;
}

int FirstLadderRounds() {
    return static_cast<int>(Shipped().campaign.Starters.front().Record.Rounds.size());
}

// A save as play leaves it, with one value edited the way a fault would leave it.
struct BrokenStore {
    const char* fault;
    std::function<void(Store&)> edit;
    // Called only after the edit, so building the table of cases does not yet load the content.
    std::function<std::string()> key;
};

TEST(AutoplayInvariants, EachFaultIsCaughtAndNamesItsKey) {
    const BrokenStore cases[] = {
        {"negative coins", [](Store& s) { s.SetInt("Money", -5); },
         [] { return std::string("Money"); }},
        {"progress past its ladder",
         [](Store& s) { s.SetInt(FirstLadderKey(), FirstLadderRounds() + 1); }, FirstLadderKey},
        {"energy of 25", [](Store& s) { s.SetInt(FirstSpecies() + " energyRemaining", 25); },
         [] { return FirstSpecies() + " energyRemaining"; }},
        {"unreadable value", [](Store& s) { s.SetString("Gems", "lots"); },
         [] { return std::string("Gems"); }},
        {"level past the cap",
         [](Store& s) {
             // One above the species' own cap, so the case holds whatever that cap is.
             s.SetInt(FirstSpecies() + " Level", Shipped().monsters.Species.front()->MaxLevel + 1);
         },
         [] { return FirstSpecies() + " Level"; }},
        {"negative item count", [](Store& s) { s.SetInt("ItemPotion", -1); },
         [] { return std::string("ItemPotion"); }},
    };
    for (const BrokenStore& c : cases) {
        SCOPED_TRACE(c.fault);
        Store store;
        store.SetInt("Money", 100);
        store.SetInt(FirstLadderKey(), 1);
        // Fresh for each case: progress remembered from one case would otherwise count against the
        // next.
        Invariants invariants(Shipped());
        // The unedited save must pass first, so that the violation below can only come from the
        // edit. It also sets the remembered progress to 1, which makes the ladder case a rise past
        // the end and not a fall.
        ASSERT_FALSE(invariants.CheckStore(store)) << "the healthy save already fails";
        c.edit(store);
        std::optional<Violation> broken = invariants.CheckStore(store);
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->key, c.key());
    }
}

TEST(AutoplayInvariants, ProgressMayRiseToItsEndButNeverFall) {
    Store store;
    Invariants invariants(Shipped());
    // The end is included: a ladder of N rounds has N + 1 valid values, from 0 to N.
    for (int progress = 0; progress <= FirstLadderRounds(); ++progress) {
        store.SetInt(FirstLadderKey(), progress);
        EXPECT_FALSE(invariants.CheckStore(store)) << "progress " << progress;
    }
    // Progress of 1 is valid by itself, as the loop showed. It is refused here only because the
    // same Invariants last saw the full ladder, so the ladder needs at least two rounds for this
    // to be a drop.
    store.SetInt(FirstLadderKey(), 1);
    std::optional<Violation> broken = invariants.CheckStore(store);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->key, FirstLadderKey());
    EXPECT_NE(broken->what.find("fell"), std::string::npos) << broken->what;
}

TEST(AutoplayInvariants, SaveFileIntegrity) {
    const fs::path dir = fs::temp_directory_path() / "klonky_autoplay_integrity";
    fs::remove_all(dir);
    {
        // The block ends the Store's life before its file is overwritten below.
        Store store(SqliteBackend::Open(dir));
        store.SetInt("Money", 7);
        store.Save();
        EXPECT_FALSE(Invariants::CheckSaveFile(dir / "save.db"));
    }
    // The same file with its pages overwritten past the header.
    {
        // Opening for both reading and writing keeps the existing contents; writing alone would
        // empty the file.
        std::fstream file(dir / "save.db", std::ios::in | std::ios::out | std::ios::binary);
        // An SQLite header is 100 bytes long. Keeping it means the file still looks like a
        // database, while bytes 100 to 8099 become garbage.
        file.seekp(100);
        const std::string garbage(8000, '\x5a');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // A leftover write-ahead log could supply good copies of the damaged pages. Removing a file
    // that is not there is no error.
    fs::remove(dir / "save.db-wal");
    std::optional<Violation> broken = Invariants::CheckSaveFile(dir / "save.db");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->key, (dir / "save.db").string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace klonky
