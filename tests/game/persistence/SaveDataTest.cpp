/*
 * Checks the static SaveData properties against the raw store, so that both the values and the key
 * names of a player's save stay stable. Most tests set a property and read the store, or write the
 * store and read the property. The level tests also need a SaveData component in the scene,
 * because the XP curve lives on it while level and XP live in the store. Event tests look at the
 * stored state from inside the handler, which pins the order of storing and notifying.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "tests/game/persistence/PersistenceFixture.h"

namespace klonky {
namespace {

Keyframe Key(float time, float value) {
    Keyframe k;
    k.Time = time;
    k.Value = value;
    return k;
}

// With the same slope on both sides, two keys whose values differ by that slope per unit of time
// are joined by a straight line.
Keyframe Key(float time, float value, float slope) {
    Keyframe k = Key(time, value);
    k.InTangent = k.OutTangent = slope;
    return k;
}

class SaveDataTest : public PersistenceTest {
  protected:
    // The scene's SaveData with a curve that is `need` at every level.
    SaveData& WithFlatNeed(float need) { return WithCurve(AnimationCurve({Key(1.0f, need)})); }
    // Returns the component by reference so that a test can swap the curve later without adding a
    // second SaveData to the scene.
    SaveData& WithCurve(AnimationCurve curve) {
        auto& data = scene().CreateObject("SaveData").AddComponent<SaveData>();
        data.PlayerLevelXP = std::move(curve);
        return data;
    }
};

// These values are the getters' own fallbacks, as the last check shows that the store is still
// empty. Changing one changes what players without that key see.
TEST_F(SaveDataTest, FreshInstallDefaults) {
    EXPECT_EQ(SaveData::Money(), 0);
    EXPECT_EQ(SaveData::Gems(), 0);
    EXPECT_EQ(SaveData::FreeEggs(), 0);
    EXPECT_EQ(SaveData::PlayerLevel(), 0);
    EXPECT_EQ(SaveData::PlayerXP(), 1);
    EXPECT_EQ(SaveData::TrainingLeft(), 5);
    EXPECT_FLOAT_EQ(SaveData::Volume(), 1.0f);
    EXPECT_EQ(SaveData::BattleLogLines(), 4);
    EXPECT_TRUE(SaveData::Notifications());
    EXPECT_TRUE(SaveData::ShowBattleLog());
    EXPECT_FALSE(SaveData::TrainingComplete());
    EXPECT_FALSE(SaveData::UnlockedGauntlett());
    EXPECT_FALSE(SaveData::ShowGauntlettFirst());
    EXPECT_FALSE(SaveData::AskedToRate());
    EXPECT_FALSE(SaveData::AskToRateNext());
    EXPECT_FALSE(SaveData::AskedToNotify());
    EXPECT_EQ(SaveData::EggsHatched(), 0);
    EXPECT_EQ(SaveData::RareEggsHatched(), 0);
    EXPECT_EQ(SaveData::FirstHatchedMonsterType(), MonsterType::RED);
    EXPECT_EQ(SaveData::PreviousHatchedMonsterType(), MonsterType::RED);
    EXPECT_EQ(store().Size(), 0u);  // reading wrote nothing
}

TEST_F(SaveDataTest, IntegerPropertiesUseTheirKeys) {
    struct Case {
        const char* key;
        std::function<int32_t()> get;
        std::function<void(int32_t)> set;
    };
    const Case cases[] = {
        {"Money", SaveData::Money, SaveData::SetMoney},
        {"Gems", SaveData::Gems, SaveData::SetGems},
        {"FreeEggs", SaveData::FreeEggs, SaveData::SetFreeEggs},
        {"BattleLogLines", SaveData::BattleLogLines, SaveData::SetBattleLogLines},
        {"EggsHatched", SaveData::EggsHatched, SaveData::SetEggsHatched},
        {"RareEggsHatched", SaveData::RareEggsHatched, SaveData::SetRareEggsHatched},
    };
    // The setter and the getter are each tested against the raw key. Setting and reading back
    // through SaveData alone would still pass if both used the same wrong key.
    for (const Case& c : cases) {
        c.set(-37);  // no lower bound: callers check affordability
        EXPECT_EQ(store().GetInt(c.key), -37) << c.key;
        store().SetInt(c.key, 1234);
        EXPECT_EQ(c.get(), 1234) << c.key;
    }
}

TEST_F(SaveDataTest, FlagPropertiesStoreOneOrZeroAndReadOnlyOneAsTrue) {
    struct Case {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"TrainingComplete", SaveData::TrainingComplete, SaveData::SetTrainingComplete},
        {"UnlockedGauntlett", SaveData::UnlockedGauntlett, SaveData::SetUnlockedGauntlett},
        {"ShowGauntlettFirst", SaveData::ShowGauntlettFirst, SaveData::SetShowGauntlettFirst},
        {"AskedToRate", SaveData::AskedToRate, SaveData::SetAskedToRate},
        {"AskToRateNext", SaveData::AskToRateNext, SaveData::SetAskToRateNext},
        {"AskedToNotify", SaveData::AskedToNotify, SaveData::SetAskedToNotify},
        {"Notifications", SaveData::Notifications, SaveData::SetNotifications},
        {"ShowBattleLog", SaveData::ShowBattleLog, SaveData::SetShowBattleLog},
    };
    for (const Case& c : cases) {
        c.set(true);
        // The fallback of -1 tells a missing key from a stored 0, so a setter that skipped writing
        // false would be noticed.
        EXPECT_EQ(store().GetInt(c.key, -1), 1) << c.key;
        EXPECT_TRUE(c.get()) << c.key;
        c.set(false);
        EXPECT_EQ(store().GetInt(c.key, -1), 0) << c.key;
        // The getters compare with 1 instead of testing for non-zero. This holds even for
        // Notifications and ShowBattleLog, which read as true when their key is absent.
        store().SetInt(c.key, 2);
        EXPECT_FALSE(c.get()) << c.key;
    }
}

TEST_F(SaveDataTest, VolumeIsAFloat) {
    SaveData::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(store().GetFloat("Volume"), 0.25f);
    EXPECT_FLOAT_EQ(SaveData::Volume(), 0.25f);
}

// The cap is 5, so 7 is stored as 5. Negative counts pass through the setter and the getter
// unchanged, and callers have to cope with them.
TEST_F(SaveDataTest, TrainingLeftIsCappedAboveOnly) {
    SaveData::SetTrainingLeft(7);
    EXPECT_EQ(store().GetInt("TrainingLeft"), 5);
    SaveData::SetTrainingLeft(-1);
    EXPECT_EQ(store().GetInt("TrainingLeft"), -1);
    EXPECT_EQ(SaveData::TrainingLeft(), -1);
}

// Levelling needs strictly more XP than the need. With a need of 100, writing 100 changes no level
// and raises no event, while 101 pays the 100, reaches level 1 and leaves 1 XP.
TEST_F(SaveDataTest, PlayerXPEqualToTheNeedStaysAtTheLevel) {
    WithFlatNeed(100.0f);
    int raised = 0;
    auto sub = SaveData::PlayerLevelChanged.Subscribe([&] { ++raised; });
    SaveData::SetPlayerXP(100);
    EXPECT_EQ(SaveData::PlayerXP(), 100);
    EXPECT_EQ(SaveData::PlayerLevel(), 0);
    EXPECT_EQ(raised, 0);

    SaveData::SetPlayerXP(101);
    EXPECT_EQ(SaveData::PlayerLevel(), 1);
    EXPECT_EQ(SaveData::PlayerXP(), 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(SaveDataTest, PlayerXPLevelsUpSeveralTimesWithEachLevelsNeed) {
    // A straight line: level 1 needs 100, level 2 needs 200, level 3 needs 300.
    WithCurve(AnimationCurve({Key(0.0f, 0.0f, 100.0f), Key(16.0f, 1600.0f, 100.0f)}));
    std::vector<int32_t> levelsSeen;
    auto sub = SaveData::PlayerLevelChanged.Subscribe(
        [&] { levelsSeen.push_back(SaveData::PlayerLevel()); });
    // From level 0, 350 pays 100 for level 1 and leaves 250, then pays 200 for level 2 and leaves
    // 50. That is below the 300 for level 3, so the loop stops. The handler reads the level back
    // from SaveData, so each new level must be stored before its event is raised.
    SaveData::SetPlayerXP(350);
    EXPECT_THAT(levelsSeen, ::testing::ElementsAre(1, 2));  // raised after each store
    EXPECT_EQ(SaveData::PlayerXP(), 50);
    EXPECT_EQ(SaveData::NextLevelXP(), 300);
}

TEST_F(SaveDataTest, NextLevelXPReadsTheCurveAtTheNextLevelAndIsAtLeastOne) {
    struct Case {
        float curve;
        int32_t expected;
    };
    SaveData& data = WithFlatNeed(0.0f);
    // The need is cut to a whole number and then raised to at least 1: 250.9 gives 250, while 0.5,
    // 0 and -20 all give 1.
    for (Case c : {Case{250.9f, 250}, Case{0.5f, 1}, Case{0.0f, 1}, Case{-20.0f, 1}}) {
        data.PlayerLevelXP = AnimationCurve({Key(0.0f, c.curve)});
        EXPECT_EQ(SaveData::NextLevelXP(), c.expected) << c.curve;
    }
    // A need below 1 still lets a big write finish, one level per XP.
    SaveData::SetPlayerXP(5);
    // The curve is still at -20, so each level costs 1. The 5 XP pay for four levels and the last
    // 1 stays, since it equals the need and does not exceed it. Without the lower bound, a need of
    // zero would never use up the XP and the levelling would not end.
    EXPECT_EQ(SaveData::PlayerLevel(), 4);
    EXPECT_EQ(SaveData::PlayerXP(), 1);

    data.PlayerLevelXP = AnimationCurve({Key(1.0f, 10.0f), Key(2.0f, 20.0f)});
    // At level 1 the curve must be read at 2, giving 20. Reading it at the current level would
    // give 10.
    store().SetInt("PlayerLevel", 1);
    EXPECT_EQ(SaveData::NextLevelXP(), 20);
}

// Uses a bare Game and adds no SaveData, so there is no curve to read. The call must throw a
// logic_error and not go through the null instance.
TEST(SaveDataNoSceneTest, NextLevelXPNeedsTheScenesSaveData) {
    Game game;
    EXPECT_EQ(SaveData::Instance(), nullptr);
    EXPECT_THROW(SaveData::NextLevelXP(), std::logic_error);
}

TEST_F(SaveDataTest, InstanceIsTheScenesObjectUntilItIsDestroyed) {
    SaveData& data = WithFlatNeed(10.0f);
    EXPECT_EQ(SaveData::Instance(), &data);
    scene().Destroy(data.gameObject());
    // The instance is checked after a full step, so the test does not demand that it clears inside
    // Destroy itself.
    game.Step(0.016f);
    EXPECT_EQ(SaveData::Instance(), nullptr);
}

// The answer is derived from the egg count, so writing the count is enough and no second flag has
// to be kept in step.
TEST_F(SaveDataTest, HatchedFirstMonsterFollowsEggsHatched) {
    EXPECT_FALSE(SaveData::HatchedFirstMonster());
    SaveData::SetEggsHatched(1);
    EXPECT_TRUE(SaveData::HatchedFirstMonster());
}

TEST_F(SaveDataTest, FirstHatchedMonsterTypeLogsStoresThenAsksForTheTutorial) {
    LogCapture log;
    std::vector<MonsterType> asked;
    auto sub = SaveData::FirstHatchedMonsterTypeChanged.Subscribe([&](MonsterType t) {
        EXPECT_EQ(SaveData::FirstHatchedMonsterType(), t);  // already stored
        asked.push_back(t);
    });
    // GREEN differs from the RED that an absent key reads as, so the handler's check can't pass on
    // the default. The type is stored by name, not by number.
    SaveData::SetFirstHatchedMonsterType(MonsterType::GREEN);
    EXPECT_TRUE(log.Contains("First type = GREEN"));
    EXPECT_EQ(store().GetString("FirstHatchedMonsterType"), "GREEN");
    EXPECT_THAT(asked, ::testing::ElementsAre(MonsterType::GREEN));

    SaveData::SetPreviousHatchedMonsterType(MonsterType::PURPLE);
    EXPECT_EQ(store().GetString("PreviousHatchedMonsterType"), "PURPLE");
    EXPECT_EQ(SaveData::PreviousHatchedMonsterType(), MonsterType::PURPLE);
    // The count is still 1: setting the previous type stores it but does not ask for the tutorial
    // again.
    EXPECT_THAT(asked, ::testing::SizeIs(1));
}

// The question has a side effect: a differing version is stored before true is returned, so asking
// again with the same text gives false. Code that needs the answer twice must keep the first
// result.
TEST_F(SaveDataTest, IsNewVersionStoresAChangedVersionOnce) {
    SaveData::SetVersion("1.0");
    EXPECT_EQ(store().GetString("VersionNumber"), "1.0");
    EXPECT_FALSE(SaveData::IsNewVersion("1.0"));
    EXPECT_TRUE(SaveData::IsNewVersion("1.1"));
    EXPECT_EQ(store().GetString("VersionNumber"), "1.1");
    EXPECT_FALSE(SaveData::IsNewVersion("1.1"));

    store().DeleteKey("VersionNumber");
    EXPECT_FALSE(SaveData::IsNewVersion(""));  // absent reads as the empty text
    EXPECT_FALSE(store().HasKey("VersionNumber"));
}

TEST_F(SaveDataTest, TotalPlayTimeIsARegisteredPreference) {
    EXPECT_EQ(SaveData::totalPlayTime->PrefsKey(), "TotalPlayTime");
    EXPECT_EQ(SaveData::totalPlayTime->Value(), 0);
    const auto& ints = GameSaveData::IntPrefList();
    // Being in the shared list shows that the preference is registered without any call from the
    // test.
    EXPECT_NE(std::find(ints.begin(), ints.end(), SaveData::totalPlayTime), ints.end());
}

// Monster types are saved as names, so parsing must reverse naming for each type. Lower case and
// digits give no value instead of a guess, which leaves the fallback to the caller.
TEST(MonsterTypeNameTest, NamesRoundTripAndOnlyExactNamesParse) {
    for (MonsterType t : {MonsterType::RED, MonsterType::BLUE, MonsterType::GREEN,
                          MonsterType::YELLOW, MonsterType::PURPLE})
        EXPECT_EQ(ParseMonsterType(MonsterTypeName(t)), t);
    EXPECT_EQ(MonsterTypeName(MonsterType::YELLOW), "YELLOW");
    EXPECT_EQ(ParseMonsterType("red"), std::nullopt);
    EXPECT_EQ(ParseMonsterType("0"), std::nullopt);
}

}  // namespace
}  // namespace klonky
