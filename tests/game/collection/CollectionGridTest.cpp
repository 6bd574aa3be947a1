// What the monster select grid lists in each mode, and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/collection/CharacterSelectScreen.h"
#include "tests/game/collection/CollectionFixture.h"

namespace klonky {
namespace {

class CollectionGridTest : public CollectionFixture {
  protected:
    // Keeps the order of the tiles, so tests can check sorting as well as content.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Monster* m : scene.characterSelectScreen->Tiles())
            names.push_back(m->CharacterName());
        return names;
    }
    size_t SpeciesCount() const { return scene.catalogue->AllMonsters().size(); }
};

TEST_F(CollectionGridTest, BrowsingListsOwnedFirstThenLockedAndTheOtherModesOnlyOwned) {
    Owned("Barney", 8);
    Owned("Kong", 3);
    CharacterSelectScreen& select = *scene.characterSelectScreen;
    const Tournament* round = scene.tournaments->TournamentList.front();
    struct Mode {
        const char* name;
        void (*set)(CharacterSelectScreen&, const Tournament*);
        int columns;
        bool locked;
    };
    // The modes run in this order on one screen. Gauntlet follows round, so the Opponent check
    // also proves that a mode change drops the opponent chosen before it.
    const Mode modes[] = {
        {"browsing",
         [](CharacterSelectScreen& s, const Tournament*) { s.SetRoundInfo(nullptr, 0); }, 4, true},
        {"round", [](CharacterSelectScreen& s, const Tournament* t) { s.SetRoundInfo(t, 0); }, 2,
         false},
        {"gauntlet", [](CharacterSelectScreen& s, const Tournament*) { s.SetGauntlettMode(); }, 2,
         false},
        {"training", [](CharacterSelectScreen& s, const Tournament*) { s.SetTrainingMode(); }, 2,
         false},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.set(select, round);
        select.FillMonsterScroll();
        std::vector<std::string> names = Names();
        // Browsing lists the whole catalogue; the picking modes list just the two monsters owned
        // above.
        ASSERT_EQ(names.size(), mode.locked ? SpeciesCount() : 2u);
        EXPECT_EQ(names[0], "Barney") << "the higher level first";
        EXPECT_EQ(names[1], "Kong");
        EXPECT_EQ(select.Columns(), mode.columns);
        if (mode.locked) {
            // Two monsters are owned, so index 2 is the first tile after them and must be locked.
            EXPECT_FALSE(select.Tiles()[2]->Unlocked());
        }
        EXPECT_EQ(select.Opponent() != nullptr, std::string(mode.name) == "round");
    }
}

TEST_F(CollectionGridTest, AnOwnedEvolutionStandsInForItsLineOnce) {
    Owned("Finn");
    Owned("Sharky");
    Owned("Bit");
    CharacterSelectScreen& select = *scene.characterSelectScreen;
    select.SetRoundInfo(scene.tournaments->TournamentList.front(), 0);
    select.FillMonsterScroll();
    std::vector<std::string> names = Names();
    // All three share the default level of 5 and order is not the point here, so the names are
    // sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bit", "Sharky"}))
        << "Finn shows as Sharky, once; Bit's evolution is not owned";
}

TEST_F(CollectionGridTest, EachSortOrderPutsItsKeyFirst) {
    Owned("Barney", 3);  // red common
    Owned("Kong", 6);    // red rare
    Owned("Claire", 9);  // blue common
    Owned("Nero", 4);    // epic
    CharacterSelectScreen& select = *scene.characterSelectScreen;
    // Training mode limits the grid to the four owned monsters. OrderingChanged refills the tiles
    // itself, so no FillMonsterScroll call is needed between the orders.
    select.SetTrainingMode();
    select.OrderingChanged(0);
    // Order 0 is by level, highest first: 9, 6, 4, 3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Claire", "Kong", "Nero", "Barney"}));
    select.OrderingChanged(1);
    // Order 1 is by rarity, rarest first: the epic, then the rare. The two commons tie, so their
    // order is left unchecked.
    EXPECT_EQ(Names().front(), "Nero");
    EXPECT_EQ(Names()[1], "Kong");
    select.OrderingChanged(2);
    std::vector<std::string> byType = Names();
    // Comparing neighbours is enough to show that the type values never fall along the grid,
    // without fixing the order inside a type.
    for (size_t i = 1; i < byType.size(); ++i)
        EXPECT_LE(static_cast<int>(Species(byType[i - 1]).Type()),
                  static_cast<int>(Species(byType[i]).Type()));
    select.OrderingChanged(7);
    EXPECT_EQ(select.Order(), CollectionOrder::BY_TYPE) << "an unknown order is ignored";
}

TEST_F(CollectionGridTest, TheTypeTutorialNeedsTwoMonstersAndClosesForGood) {
    CharacterSelectScreen& select = *scene.characterSelectScreen;
    Owned("Barney");
    select.SetRoundInfo(nullptr, 0);
    select.FillMonsterScroll();
    EXPECT_FALSE(select.TypeTutorialShown());
    Owned("Kong");
    select.FillMonsterScroll();
    EXPECT_TRUE(select.TypeTutorialShown());
    select.SetTrainingMode();
    select.FillMonsterScroll();
    EXPECT_FALSE(select.TypeTutorialShown()) << "not while picking for training";
    // Going back to browsing restores the state in which the tutorial showed earlier, so its
    // absence at the end comes from CloseTutorial and not from training mode.
    select.SetRoundInfo(nullptr, 0);
    select.CloseTutorial();
    select.FillMonsterScroll();
    EXPECT_FALSE(select.TypeTutorialShown());
}

}  // namespace
}  // namespace klonky
