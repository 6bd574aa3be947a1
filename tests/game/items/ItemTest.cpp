// Items on real monsters: the stored amount and the purchases, each kind's CanUse and
// DoAction, and the item content's checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/items/ItemContent.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"
#include "game/persistence/SaveData.h"

namespace klonky {
namespace {

// Runs items against real monsters in a bare scene. The progression tables and the status effects
// are loaded from the default content directory, while the species are made by hand so that the
// health figures in the tests stay round.
class ItemTest : public ::testing::Test {
  protected:
    // The members below are initialised before this body runs, so the tables are already loaded
    // when they are copied into the save data.
    ItemTest() {
        Log::SetConsoleLevel(LogLevel::Warning);
        auto& data = game.GetScene().CreateObject("SaveData").AddComponent<SaveData>();
        data.XPPerLevel = tables.XPPerLevel;
        data.PlayerLevelXP = tables.PlayerLevelXP;
    }
    // Both ends of the health curve are 100, so a monster's full health is 100 whatever its level.
    // The low level cap lets a test reach the top with SetLevel(20).
    static std::shared_ptr<MonsterBreed> Species(CharacterId id) {
        auto s = std::make_shared<MonsterBreed>();
        s->Id = id;
        s->HealthCurve = {100.0f, 100.0f};
        s->MaxLevel = 20;
        return s;
    }
    Monster& Spawn(CharacterId id) {
        return game.GetScene().CreateObject("m").AddComponent<Monster>(Species(id));
    }
    // Starts the routine on a fresh object and steps the game until it ends, for at most 100
    // frames, or about 1.7 seconds. A routine that never finishes thus fails the test instead of
    // hanging it. The assertion leaves only this helper, so the calling test goes on.
    void Run(Routine routine) {
        struct Owner : Behaviour<Owner> {};
        auto& owner = game.GetScene().CreateObject("owner").AddComponent<Owner>();
        RoutineHandle handle = owner.StartRoutine(std::move(routine));
        for (int i = 0; i < 100 && game.GetScene().Routines().IsRunning(handle); ++i)
            game.Step(1.0f / 60.0f);
        ASSERT_FALSE(game.GetScene().Routines().IsRunning(handle));
    }
    // An unknown name throws from at(), so a renamed effect in the content fails loudly.
    const StatusEffect& Effect(const std::string& name) { return monsters.StatusEffects.at(name); }

    Game game;
    ProgressionTables tables = LoadProgressionTables(Content::DefaultDirectory());
    // Must stay below the tables: members are initialised in the order of declaration, and this
    // one reads XPPerLevel from them.
    MonsterContent monsters = LoadMonsterContent(Content::DefaultDirectory(), tables.XPPerLevel);
};

TEST_F(ItemTest, AmountsLiveInTheStoreAndPurchasesPay) {
    ShieldItem item;
    // The name has to be set before the amount is used, because it is part of the store key:
    // "Shield" is kept under "ItemShield".
    item.SetDisplayName("Shield");
    item.Cost = 100;
    item.X5Cost = 400;
    int changes = 0;
    Subscription counted = item.OnAmountChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(item.AmountOwned(), 0);

    SaveData::SetMoney(1000);
    // The price for five is a total of its own: 1000 - 400 = 600, not five times the single price.
    // The single purchase then takes 100 more.
    item.Purchase5();
    EXPECT_EQ(SaveData::Money(), 600);
    EXPECT_EQ(game.GetStore().GetInt("ItemShield"), 5);
    item.Purchase1();
    EXPECT_EQ(item.AmountOwned(), 6);
    EXPECT_EQ(SaveData::Money(), 500);

    item.CostsGems = true;
    // Having exactly the cost is enough; one gem less is not. Only the gems count now that
    // CostsGems is set.
    SaveData::SetGems(100);
    EXPECT_TRUE(item.CanAfford());
    SaveData::SetGems(99);
    EXPECT_FALSE(item.CanAfford());

    // Consuming does not check ownership; the callers do.
    std::vector<AchievementType> credited;
    Subscription credits =
        Item::AchievementProgress.Subscribe([&](AchievementType t, int) { credited.push_back(t); });
    item.achievementIfUsed = AchievementType::Revive;
    // Written past the item, straight into the store. The -1 after ConsumeOne shows that the item
    // works from the stored value and keeps no count of its own.
    game.GetStore().SetInt("ItemShield", 0);
    item.ConsumeOne();
    EXPECT_EQ(item.AmountOwned(), -1);
    EXPECT_EQ(credited, std::vector<AchievementType>{AchievementType::Revive});
    LogCapture log;
    item.GiveAFreeOne();
    EXPECT_EQ(item.AmountOwned(), 0);
    EXPECT_TRUE(log.Contains("GIVING A FREE ONE"));
    // Two purchases, one use and one free item make four. The direct write to the store does not
    // raise the event.
    EXPECT_EQ(changes, 4);
}

TEST_F(ItemTest, EachKindKnowsWhenItWouldHelp) {
    Monster& me = Spawn(CharacterId::Barney);
    Monster& them = Spawn(CharacterId::Kong);
    HealthPotionItem potion;
    EXPECT_FALSE(potion.CanUse(me, them)) << "full health";
    // Negative health is held at 0, as the check below shows, and a monster at 0 may still take a
    // potion.
    me.SetHealth(-3);
    EXPECT_TRUE(potion.CanUse(me, them));
    EXPECT_EQ(me.Health(), 0);

    RemoveCoolDownsItem coolDown;
    EXPECT_FALSE(coolDown.CanUse(me, them));
    me.Move3().SetCoolDownLeft(2);
    EXPECT_TRUE(coolDown.CanUse(me, them));

    RampageShakeItem shake;
    me.FillRampage(1);
    EXPECT_TRUE(shake.CanUse(me, them)) << "a full meter still takes a shake";
    RampageJuiceItem juice;
    EXPECT_FALSE(juice.CanUse(me, them));

    PoisonItem dart;
    // The user is poisoned first to show that its own state does not block the dart; only poison
    // on the opponent does.
    Run(me.AddStatusEffect(Effect("Poison")));
    EXPECT_TRUE(dart.CanUse(me, them)) << "only the opponent is asked";
    Run(them.AddStatusEffect(Effect("Poison")));
    EXPECT_FALSE(dart.CanUse(me, them));

    XPUpItem xp;
    EXPECT_TRUE(xp.CanUse(me, them));
    // Level 20 is the cap that Species() sets, so more experience would be of no use.
    me.SetLevel(20);
    EXPECT_FALSE(xp.CanUse(me, them));
    EXPECT_EQ(xp.GetRewardAmount(), 1000);
    EXPECT_EQ(LargeXPUpItem().GetRewardAmount(), 2000);

    ReviveItem revive;
    // The user was last set to 0 health further up, which is the state a revive needs. A single
    // point of health is enough to rule it out.
    EXPECT_TRUE(revive.CanUse(me, them));
    me.SetHealth(1);
    EXPECT_FALSE(revive.CanUse(me, them));
}

TEST_F(ItemTest, UsingThemChangesTheMonster) {
    Monster& me = Spawn(CharacterId::Barney);
    Monster& them = Spawn(CharacterId::Kong);
    HealthPotionItem potion;
    // Five points are missing, so the potion must bring the monster exactly to its maximum of 100
    // and not beyond.
    me.SetHealth(95);
    Run(potion.DoAction(me, them));
    EXPECT_EQ(me.CurrentHealth(), 100);

    RampageShakeItem shake;
    Run(shake.DoAction(me, them));
    EXPECT_TRUE(me.HasDoubleRampage());
    EXPECT_FLOAT_EQ(me.RampagePerc(), 1.0f);

    CurePoisonItem antidote;
    // A copy, so that making the effect stackable does not change the loaded record that later
    // steps use.
    StatusEffect stacking = Effect("Poison");
    stacking.Stackable = true;
    Run(me.AddStatusEffect(stacking));
    Run(me.AddStatusEffect(stacking));
    // Two poisons are stacked and one is left: the antidote takes off one per use.
    Run(antidote.DoAction(me, them));
    EXPECT_EQ(me.StatusEffects().size(), 1u);

    CurePotionItem cure;
    // The poison left over above and a helpful effect are now both present. The cure must remove
    // the first and keep the second.
    Run(me.AddStatusEffect(Effect("Attack Up")));
    Run(cure.DoAction(me, them));
    EXPECT_FALSE(me.HasNegativeStatusEffect());
    EXPECT_TRUE(me.HasStatusEffect("Attack Up"));

    // The status items are their record: the shield goes on the user, the poison on the other.
    ShieldItem shield;
    // An item built directly has no effect record until one is assigned; in the game content the
    // loader fills it in.
    shield.StatusEffectOnMe = Effect("Shield");
    PoisonItem dart;
    dart.StatusEffectOnEnemy = Effect("Poison");
    Run(shield.DoAction(me, them));
    Run(dart.DoAction(me, them));
    EXPECT_TRUE(me.HasStatusEffect("Shield"));
    EXPECT_TRUE(them.HasStatusEffect("Poison"));
    EXPECT_FALSE(shield.CanUse(me, them));

    // Killed before each revive, so each starts from 0. The full one restores 100 and the other
    // half of that.
    me.KillMonster();
    FullReviveItem full;
    Run(full.DoAction(me, them));
    EXPECT_EQ(me.CurrentHealth(), 100);
    me.KillMonster();
    ReviveItem half;
    Run(half.DoAction(me, them));
    EXPECT_EQ(me.CurrentHealth(), 50);

    LargeXPUpItem large;
    me.SetLevel(5);
    // Capture has to begin before the routine runs, as the first line is logged with the old level
    // and the second with the new one.
    LogCapture log;
    Run(large.DoAction(me, them));
    EXPECT_TRUE(log.Contains("start Monster Level = 5 , 0"));
    EXPECT_TRUE(log.Contains("end Monster Level = " + std::to_string(me.Level()) + " , " +
                             std::to_string(me.XP())));
    EXPECT_GT(me.Level(), 5);
}

// Adds a way to load made-up item files, while the status effects still come from the shipped
// content that the base fixture loads.
class ItemContentTest : public ItemTest {
  protected:
    // A copy of the shipped content with the item file replaced.
    std::filesystem::path WithItems(const std::string& text) {
        // The process id in the name keeps test processes that run side by side out of each
        // other's directory. What an earlier call left there is removed first.
        auto dir =
            std::filesystem::temp_directory_path() / ("klonky_items_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "items");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
        std::ofstream(dir / ItemContent::ITEMS_FILE) << text;
        return dir;
    }
};

TEST_F(ItemContentTest, TheShippedItemsHoldWhatTheRulesAskFor) {
    ItemContent items = LoadItemContent(Content::DefaultDirectory(), monsters.StatusEffects);
    // Fifteen items but fourteen kinds, as counted below: one kind is sold in two versions.
    EXPECT_EQ(items.ItemPrefabs.size(), 15u);
    ASSERT_NE(items.PotionPrefab, nullptr);
    EXPECT_EQ(items.PotionPrefab->KindName(), "HealthPotionItem");
    EXPECT_NE(dynamic_cast<XPUpItem*>(items.Find("XP Up")), nullptr);
    EXPECT_NE(dynamic_cast<LargeXPUpItem*>(items.Find("Large XP Up")), nullptr);
    std::set<std::string_view> kinds;
    for (const auto& item : items.ItemPrefabs) kinds.insert(item->KindName());
    EXPECT_EQ(kinds.size(), 14u) << "every kind is on sale";
    EXPECT_EQ(items.FirstOfKind<ShieldItem>()->StatusEffectOnMe->Name, "Shield");
    EXPECT_EQ(items.FirstOfKind<PoisonItem>()->StatusEffectOnEnemy->Name, "Poison");
}

TEST_F(ItemContentTest, ABrokenRecordIsNamedWithItsField) {
    // A complete and valid list by itself, as the load at the end of the test confirms. A broken
    // record put in front of it is therefore the only cause of an error.
    const std::string revives =
        R"({"Kind": "ReviveItem", "Name": "Revive", "Cost": 1, "X5Cost": 4, "CostsGems": false},
           {"Kind": "FullReviveItem", "Name": "Full Revive", "Cost": 1, "X5Cost": 4, "CostsGems": true},
           {"Kind": "XPUpItem", "Name": "XP Up", "Cost": 1, "X5Cost": 4, "CostsGems": false},
           {"Kind": "LargeXPUpItem", "Name": "Large XP Up", "Cost": 1, "X5Cost": 4, "CostsGems": false},
           {"Kind": "HealthPotionItem", "Name": "Potion", "Cost": 1, "X5Cost": 4, "CostsGems": false})";
    // Each record has one fault: an effect that does not exist, an unknown kind, a name that the
    // potion in the list already has, a field that is not known, and an effect that does not exist
    // on a kind other than the shield. Each ends in a comma because the valid list follows it.
    struct Case {
        std::string record;
        std::string field;
    };
    const Case cases[] = {
        {R"({"Kind": "ShieldItem", "Name": "Bubble", "Cost": 1, "X5Cost": 4, "CostsGems": false, "StatusEffectOnMe": "Barrier"},)",
         "StatusEffectOnMe"},
        {R"({"Kind": "PotionItem", "Name": "Odd", "Cost": 1, "X5Cost": 4, "CostsGems": false},)",
         "Kind"},
        {R"({"Kind": "CurePotionItem", "Name": "Potion", "Cost": 1, "X5Cost": 4, "CostsGems": false},)",
         "Name"},
        {R"({"Kind": "CurePotionItem", "Name": "Cure", "Cost": 1, "X5Cost": 4, "CostsGems": false, "Colour": 1},)",
         "Colour"},
        {R"({"Kind": "CurePotionItem", "Name": "Cure", "Cost": 1, "X5Cost": 4, "CostsGems": false, "StatusEffectOnMe": "Gloom"},)",
         "StatusEffectOnMe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto dir =
            WithItems(R"({"PotionPrefab": "Potion", "Items": [)" + c.record + revives + "]}");
        try {
            LoadItemContent(dir, monsters.StatusEffects);
            // Reached only if the load did not throw, so a record that slips through fails the
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, ItemContent::ITEMS_FILE);
            EXPECT_EQ(e.field, c.field);
            // The exact index is left open here; the next test checks the whole entry text.
            EXPECT_NE(e.entry.find("Items["), std::string::npos);
        }
    }
    auto dir = WithItems(R"({"PotionPrefab": "Potion", "Items": [)" + revives + "]}");
    EXPECT_NO_THROW(LoadItemContent(dir, monsters.StatusEffects));
    std::filesystem::remove_all(dir);
}

TEST_F(ItemContentTest, TheTutorialPotionMustShowInANewPlayersItemList) {
    const std::string others =
        R"({"Kind": "ReviveItem", "Name": "Revive", "Cost": 1, "X5Cost": 4, "CostsGems": false},
           {"Kind": "FullReviveItem", "Name": "Full Revive", "Cost": 1, "X5Cost": 4, "CostsGems": true},
           {"Kind": "XPUpItem", "Name": "XP Up", "Cost": 1, "X5Cost": 4, "CostsGems": false},
           {"Kind": "LargeXPUpItem", "Name": "Large XP Up", "Cost": 1, "X5Cost": 4, "CostsGems": false})";
    // The closing brace is left off on purpose, so that a case can add one more field before the
    // record is closed.
    const std::string potion =
        R"({"Kind": "HealthPotionItem", "Name": "Potion", "Cost": 1, "X5Cost": 4, "CostsGems": false)";
    struct Case {
        std::string extra;
        std::string field;
    };
    // Either field would hide the tutorial potion from a new player. A needed level of 1 is
    // already too high.
    for (const Case& c : {Case{R"(, "PlayerLevelNeeded": 1)", "PlayerLevelNeeded"},
                          Case{R"(, "InBattleList": false)", "InBattleList"}}) {
        SCOPED_TRACE(c.extra);
        auto dir = WithItems(R"({"PotionPrefab": "Potion", "Items": [)" + others + ", " + potion +
                             c.extra + "}]}");
        try {
            LoadItemContent(dir, monsters.StatusEffects);
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, ItemContent::ITEMS_FILE);
            // The index counts from zero: four other records come first, so the potion is number
            // 4, with its name in brackets.
            EXPECT_EQ(e.entry, "Items[4] (Potion)");
            EXPECT_EQ(e.field, c.field);
        }
        std::filesystem::remove_all(dir);
    }
    // Another potion may wait for a higher level.
    auto dir = WithItems(
        R"({"PotionPrefab": "Potion", "Items": [)" + others + ", " + potion + "}, " +
        R"({"Kind": "HealthPotionItem", "Name": "Big", "Cost": 1, "X5Cost": 4, "CostsGems": false, "PlayerLevelNeeded": 4}]})");
    // The rule holds only for the item that PotionPrefab names. A second item of the same kind may
    // ask for level 4.
    EXPECT_NO_THROW(LoadItemContent(dir, monsters.StatusEffects));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace klonky
