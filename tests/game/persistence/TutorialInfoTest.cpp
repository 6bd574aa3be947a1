/*
 * Checks that each tutorial flag is kept under its own store key and counts as completed only when
 * that key holds the integer 1. The tests go through TutorialInfo on one side and read or write
 * the raw store on the other.
 */
#include "game/persistence/TutorialInfo.h"
#include "tests/game/persistence/PersistenceFixture.h"

namespace klonky {
namespace {

using Tutorial = TutorialInfo::Tutorial;
using TutorialInfoTest = PersistenceTest;

TEST_F(TutorialInfoTest, EachFlagHasItsOwnKey) {
    const std::pair<Tutorial, const char*> keys[] = {
        {Tutorial::NONE, "TutorialNONE"},
        {Tutorial::RAMPAGE, "TutorialRAMPAGE"},
        {Tutorial::POTION, "TutorialPOTION"},
        {Tutorial::FIRST_MOVE, "TutorialFIRST_MOVE"},
        {Tutorial::FIRST_DAMAGE, "TutorialFIRST_DAMAGE"},
        {Tutorial::SECOND_MOVE, "TutorialSECOND_MOVE"},
        {Tutorial::VICTORY, "TutorialVICTORY"},
        {Tutorial::TOURNAMENT_INFO, "TutorialTOURNAMENT_INFO"},
        {Tutorial::TYPE_INFO, "TutorialTYPE_INFO"},
        {Tutorial::TAP_TRAIN, "TutorialTAP_TRAIN"},
    };
    for (auto [tutorial, key] : keys) {
        // All flags share one store, so this also fails if an earlier flag in the list was saved
        // under this one's key.
        EXPECT_FALSE(TutorialInfo::CompletedTutorial(tutorial)) << key;  // fresh install
        if (tutorial == Tutorial::NONE) continue;                        // never set
        TutorialInfo::SetCompletedTutorial(tutorial);
        EXPECT_EQ(store().GetInt(key), 1) << key;
        EXPECT_TRUE(TutorialInfo::CompletedTutorial(tutorial)) << key;
    }
    EXPECT_EQ(store().Size(), 9u);  // one key per flag set, nothing else
}

TEST_F(TutorialInfoTest, OnlyExactlyOneIsCompleted) {
    for (int32_t stored : {0, 2, -1}) {
        store().SetInt("TutorialPOTION", stored);
        EXPECT_FALSE(TutorialInfo::CompletedTutorial(Tutorial::POTION)) << stored;
    }
    // A text of "1" is not converted to a number, so it does not count as completed. Setting the
    // flag afterwards replaces the text, and setting it twice changes nothing more.
    store().SetString("TutorialPOTION", "1");
    EXPECT_FALSE(TutorialInfo::CompletedTutorial(Tutorial::POTION));

    TutorialInfo::SetCompletedTutorial(Tutorial::POTION);
    TutorialInfo::SetCompletedTutorial(Tutorial::POTION);
    EXPECT_EQ(store().GetInt("TutorialPOTION"), 1);
}

}  // namespace
}  // namespace klonky
