// The battle's pictures: status effects, moves and items as the content defines them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleItemSlot.h"
#include "game/battle/hud/ItemPanel.h"
#include "game/battle/hud/MoveLook.h"
#include "game/battle/hud/StatusPill.h"
#include "game/items/ItemContent.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"
#include "game/persistence/SaveData.h"
#include "tests/engine/ui/UiFixture.h"

namespace klonky {
namespace {

// Gives the tests one shared copy of the monster content beside what the UI fixture sets up. The
// content is const, so a test that wants an effect with other figures copies it first, as the pill
// test does with Sleep.
class PicturesTest : public UiFixture {
  protected:
    PicturesTest() { Log::SetConsoleLevel(LogLevel::Error); }
    static const MonsterContent& Monsters() {
        // The lambda runs on the first call only, and every later test in the process gets the
        // same object. The progression tables are loaded first because the monsters' loader needs
        // the XP per level from them.
        static const MonsterContent content = [] {
            ProgressionTables tables = LoadProgressionTables(KLONKY_CONTENT_DIR);
            return LoadMonsterContent(KLONKY_CONTENT_DIR, tables.XPPerLevel);
        }();
        return content;
    }
};

TEST_F(PicturesTest, EveryStatusEffectOfTheContentShowsWhatItDoes) {
    const std::map<std::string, Icon> expected{
        {"Poison", Icon::Skull},
        {"Toxic", Icon::Skull},
        {"Burn", Icon::Skull},
        {"Regeneration", Icon::Heart},
        {"Shield", Icon::Shield},
        {"Barrier", Icon::Shield},
        {"Attack Up", Icon::AttackUp},
        {"Attack Down", Icon::AttackDown},
        {"Defence Up", Icon::DefenceUp},
        {"Defence Down", Icon::DefenceDown},
        {"Speed Up", Icon::SpeedUp},
        {"Speed Down", Icon::SpeedDown},
        {"CritUp", Icon::LuckUp},
        {"CritDown", Icon::LuckDown},
        {"Berserk", Icon::AttackUp},
        {"Iron Skin", Icon::DefenceUp},
        {"Sleep", Icon::Sleep},
        {"Stun", Icon::Stun},
        {"Curse", Icon::HeartBlock},
        {"Perk Attack Up", Icon::AttackUp},
        {"Perk Attack Down", Icon::AttackDown},
        {"Perk Defence Up", Icon::DefenceUp},
        {"Perk Defence Down", Icon::DefenceDown},
        {"Perk Speed Up", Icon::SpeedUp},
        {"Perk Speed Down", Icon::SpeedDown},
    };
    // The loop walks the content, not the table: an effect without a row fails, while a row whose
    // effect has left the content goes unnoticed.
    for (const auto& [name, effect] : Monsters().StatusEffects) {
        auto it = expected.find(name);
        // This has to stop the test, since the next line reads through the iterator.
        ASSERT_NE(it, expected.end()) << name << " is new: give it a row here";
        EXPECT_EQ(StatusPill::IconOf(effect), it->second) << name;
    }
    // An effect with nothing filled in falls back to the star.
    StatusEffect nothing;
    EXPECT_EQ(StatusPill::IconOf(nothing), Icon::Star);
}

TEST_F(PicturesTest, APillShowsTheTurnsLeftAndNoBadgeForAnEffectThatNeverRunsOut) {
    GameObject& o = Box("status", {0, 0, 62, 58});
    auto& pill = o.AddComponent<StatusPill>();
    pill.icon = &Box("icon", {0, 0, 50, 50}, &o).AddComponent<Label>();
    pill.turnsBadge = &Box("badge", {30, 30, 30, 30}, &o);
    // The number's label sits on the badge object itself, so switching the badge off takes the
    // number with it.
    pill.turns = &pill.turnsBadge->AddComponent<Label>();
    StatusEffect sleep = Monsters().StatusEffects.at("Sleep");
    sleep.Duration = 2;
    pill.Show(sleep);
    EXPECT_EQ(pill.icon->Text(), SpriteTag(Icon::Sleep));
    EXPECT_EQ(pill.turns->Text(), "2");
    EXPECT_TRUE(pill.turnsBadge->ActiveSelf());
    // A negative duration marks an effect without an end. The same pill is shown again, so the "2"
    // from before must be cleared as well as the badge hidden.
    sleep.Duration = -1;
    pill.Show(sleep);
    EXPECT_EQ(pill.turns->Text(), "");
    EXPECT_FALSE(pill.turnsBadge->ActiveSelf());
}

TEST_F(PicturesTest, EveryMoveHasAPictureAndItsFigures) {
    for (const auto& [id, move] : Monsters().Moves) {
        // The star means that no picture was found. Stat moves are let off here because they take
        // their picture from the effects they carry, which the end of this test checks.
        if (move.MoveTypeForUI != MoveType::STAT_CHANGE) {
            EXPECT_NE(MoveLook::IconOf(move), Icon::Star) << id;
        }
        if (move.AttackDamage > 0.0f) {
            EXPECT_TRUE(MoveLook::PowerText(move).starts_with(SpriteTag(Icon::Burst))) << id;
        }
        EXPECT_TRUE(MoveLook::AccuracyText(move).ends_with("%")) << id;
    }
    // One move is changed step by step from here on, so each expectation depends on the fields set
    // above it. Power is rounded to the nearest whole number: 26.6 reads 27, where cutting off the
    // fraction would give 26.
    MoveInfo move;
    move.AttackDamage = 26.6f;
    move.Accuracy = 0.85f;
    EXPECT_EQ(MoveLook::PowerText(move), SpriteTag(Icon::Burst) + " 27");
    EXPECT_EQ(MoveLook::AccuracyText(move), SpriteTag(Icon::Target) + " 85%");
    move.Accuracy = 0.0f;  // never misses
    EXPECT_EQ(MoveLook::AccuracyText(move), SpriteTag(Icon::Target) + " 100%");
    // Damage goes to zero before healing is set, so the heart is tested on a move that only heals.
    // With both at zero the power text is empty, without even an icon.
    move.AttackDamage = 0.0f;
    move.HealAmount = 20;
    EXPECT_EQ(MoveLook::PowerText(move), SpriteTag(Icon::Heart) + " +20");
    move.HealAmount = 0;
    EXPECT_EQ(MoveLook::PowerText(move), "");
    EXPECT_EQ(MoveLook::CooldownText(1), SpriteTag(Icon::Cooldown) + " 1 TURN");
    // A stat move shows what it does to the opponent before what it does to its user.
    move.MoveTypeForUI = MoveType::STAT_CHANGE;
    move.EffectOnMe = {Monsters().StatusEffects.at("Attack Up")};
    EXPECT_EQ(MoveLook::IconOf(move), Icon::AttackUp);
    // The effect on the user is still set, so the change from attack up to defence down proves
    // which of the two wins.
    move.EffectOnOpponent = {Monsters().StatusEffects.at("Defence Down")};
    EXPECT_EQ(MoveLook::IconOf(move), Icon::DefenceDown);
}

TEST_F(PicturesTest, EveryItemOfTheContentHasItsOwnPicture) {
    ItemContent items = LoadItemContent(KLONKY_CONTENT_DIR, Monsters().StatusEffects);
    // Keyed by picture, so a second item with the same picture finds its place taken. The
    // insertion then leaves the first item in place, and the message can name both.
    std::map<Icon, std::string> battleListPictures;
    for (const auto& item : items.ItemPrefabs) {
        Icon picture = BattleItemSlot::PictureOf(item->Icon);
        EXPECT_NE(picture, Icon::Bag) << item->DisplayName();
        // Items outside the battle list need a picture other than the bag, but may share it with
        // another item.
        if (!item->InBattleList) continue;
        auto [it, fresh] = battleListPictures.emplace(picture, item->DisplayName());
        EXPECT_TRUE(fresh) << item->DisplayName() << " looks like " << it->second;
    }
    // An unknown path gives the bag, which is why the loop above treats the bag as a missing
    // picture.
    EXPECT_EQ(BattleItemSlot::PictureOf("items/unheard-of"), Icon::Bag);
}

TEST_F(PicturesTest, TheBagSaysItIsEmptyOnlyWhenNoRowIsShown) {
    game.GetScene().CreateObject("SaveData").AddComponent<SaveData>();
    GameObject& o = Box("ItemPanel", {0, 0, 900, 1200});
    auto& panel = o.AddComponent<ItemPanel>();
    panel.list = &Box("list", {0, 0, 900, 1000}, &o);
    panel.emptyNote = &Box("empty", {0, 0, 900, 300}, &o);
    // The panel asks this callback for each row it needs and gets back the slot component on a new
    // child of the list. The callback holds the fixture's pointer, so it must not be called after
    // the test has ended.
    panel.makeRow = [this](GameObject& list, size_t index) -> BattleItemSlot& {
        return Box("slot" + std::to_string(index), {0, 0, 900, 100}, &list)
            .AddComponent<BattleItemSlot>();
    };
    auto& battle = game.GetScene().CreateObject("BattleScreen").AddComponent<BattleScreen>();
    Frame();
    ItemContent items = LoadItemContent(KLONKY_CONTENT_DIR, Monsters().StatusEffects);
    panel.SetUp({}, battle);
    EXPECT_TRUE(panel.emptyNote->ActiveSelf());
    // The same panel is filled again, so the note that the empty bag switched on has to be
    // switched off by this call.
    panel.SetUp({items.PotionPrefab}, battle);
    EXPECT_EQ(panel.Slots().size(), 1u);
    EXPECT_FALSE(panel.emptyNote->ActiveSelf());
}

}  // namespace
}  // namespace klonky
