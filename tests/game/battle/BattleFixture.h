/*
 * Gives each battle test a fresh game with its own save data and log, over content that is loaded
 * once and shared. The constructor fixes the random seed and fills the scene; a test then calls
 * Harness, which has to come before Screen, Mine, Theirs and Phase because they read through it.
 * Frames moves time on, and FramesUntil and UntilPhase build on it to wait for a condition. What
 * happened is then read from the log through Lines, IndexOf and Saw.
 */
#pragma once
// A running game with an in-memory store, the shipped content, a battle log and the battle
// harness; helpers make species with exactly the moves a case needs, step frames and run
// routines to their end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/items/ItemContent.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"

namespace klonky {

// Loaded once for the whole test program; nothing changes it afterwards.
struct ShippedContent {
    ProgressionTables progression;
    MonsterContent monsters;
    ItemContent items;
    static const ShippedContent& Get() {
        // A local static is filled on the first call and kept, so later tests pay nothing for
        // loading.
        static const ShippedContent content = [] {
            ShippedContent c;
            auto dir = Content::DefaultDirectory();
            // The order matters: the monsters need the XP table from the progression, and the
            // items need the monsters' status effects.
            c.progression = LoadProgressionTables(dir);
            c.monsters = LoadMonsterContent(dir, c.progression.XPPerLevel);
            c.items = LoadItemContent(dir, c.monsters.StatusEffects);
            return c;
        }();
        return content;
    }
};

class BattleTest : public ::testing::Test {
  protected:
    static constexpr float DT = 1.0f / 60.0f;
    using Tutorial = TutorialInfo::Tutorial;

    BattleTest() {
        Log::SetConsoleLevel(LogLevel::Warning);
        // The constructor runs for each test, so each starts from the same seed and its random
        // results do not depend on which tests ran before.
        Random::SeedAll(12345);
        auto& data = game.GetScene().CreateObject("SaveData").AddComponent<SaveData>();
        data.XPPerLevel = Content().progression.XPPerLevel;
        data.PlayerLevelXP = Content().progression.PlayerLevelXP;
        // The level is set last, once the save data exists and has its XP tables.
        SaveData::SetPlayerLevel(10);
        game.GetScene().CreateObject("BattleLog").AddComponent<BattleLog>(LOG_LINES);
    }
    static constexpr int LOG_LINES = 500;

    static const ShippedContent& Content() { return ShippedContent::Get(); }
    const ItemContent& Items() const { return Content().items; }
    // The item belongs to the shared content, so changing it in one test would carry over into the
    // next.
    Item& ItemNamed(std::string_view name) const {
        Item* item = Items().Find(name);
        EXPECT_NE(item, nullptr) << name;
        return *item;
    }

    void CompleteBattleTutorials() {
        for (Tutorial t : {Tutorial::RAMPAGE, Tutorial::POTION, Tutorial::FIRST_MOVE,
                           Tutorial::FIRST_DAMAGE, Tutorial::SECOND_MOVE})
            TutorialInfo::SetCompletedTutorial(t);
    }

    // ---- crafted species ----
    static MoveInfo Hit(std::string name, float damage) {
        MoveInfo move;
        // The name is copied here before the next line moves it away; swapped, the Id would be
        // taken from a moved-from string.
        move.Id = name;
        move.moveName = std::move(name);
        move.AttackDamage = damage;
        // A critical hit would make the damage vary, so crafted moves rule it out.
        move.CanCriticalHit = false;
        // One second, which is 60 frames of DT.
        move.MoveDuration = 1.0f;
        return move;
    }
    // Constant stats at every level; the four moves given (missing ones are weak hits).
    static std::shared_ptr<MonsterBreed> Species(CharacterId id, int health, int attack,
                                                 int defence, int speed,
                                                 std::vector<MoveInfo> moves,
                                                 MonsterType type = MonsterType::RED) {
        auto s = std::make_shared<MonsterBreed>();
        s->Id = id;
        s->Type = type;
        // Both ends of each curve have the same value, so the level makes no difference to the
        // stat.
        s->HealthCurve = {static_cast<float>(health), static_cast<float>(health)};
        s->AttackCurve = {static_cast<float>(attack), static_cast<float>(attack)};
        s->DefenceCurve = {static_cast<float>(defence), static_cast<float>(defence)};
        s->SpeedCurve = {static_cast<float>(speed), static_cast<float>(speed)};
        // There are four slots: with two moves given, slots 2 and 3 become "Poke" with damage 1,
        // and moves beyond the fourth are ignored.
        for (size_t i = 0; i < 4; ++i)
            s->movePrefabs[i] = i < moves.size() ? moves[i] : Hit("Poke", 1.0f);
        s->rampagePrefab = Hit("Rampage", 50.0f);
        // Hit used the display name as the Id too, so the Id is set again here.
        s->rampagePrefab.Id = "rampage";
        return s;
    }
    // Makes the harness over these species only (the shipped ones when none are given).
    BattleHarness& Harness(std::vector<std::shared_ptr<MonsterBreed>> species = {}) {
        if (!species.empty()) {
            // The fixture keeps the crafted content because the harness is built over it and goes
            // on using it after this call.
            custom = std::make_unique<MonsterContent>();
            for (auto& s : species) custom->Species.push_back(s);
        }
        harness =
            std::make_unique<BattleHarness>(game, custom ? *custom : Content().monsters, Items());
        return *harness;
    }
    BattleScreen& Screen() { return harness->Screen(); }
    Monster& Mine() { return *Screen().MyMonster(); }
    Monster& Theirs() { return *Screen().EnemyMonster(); }
    BattleLog& TheLog() { return *BattleLog::Instance(); }
    TurnPhase Phase() { return Screen().CurrentTurnPhase(); }

    void Frames(int n) {
        // Once there is a harness, frames go through it; before that the bare game is stepped.
        for (int i = 0; i < n; ++i) harness ? harness->Step(DT) : game.Step(DT);
    }
    // Steps until `done` holds; the number of frames it took, or -1 after `limit` frames.
    int FramesUntil(const std::function<bool()>& done, int limit = 20000) {
        // The condition is checked before each step, so one that already holds gives 0 and costs
        // no frame. The check after the loop catches one that comes true on the very last frame
        // and returns the limit. The default limit is about 333 seconds of play.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }
    void UntilPhase(TurnPhase phase, int limit = 20000) {
        // A failed ASSERT leaves only this helper, not the test that called it. The message names
        // the phase in which the battle was stuck.
        ASSERT_GE(FramesUntil([&] { return Phase() == phase; }, limit), 0)
            << "still in " << TURN_PHASE_NAMES.Name(Phase()) << ", waiting for "
            << TURN_PHASE_NAMES.Name(phase);
    }
    // The log's lines so far, oldest first (the test log is long enough never to scroll).
    std::vector<std::string> Lines() {
        // Empty lines are left out, so the positions that IndexOf returns count only lines with
        // text.
        std::vector<std::string> lines;
        for (const auto& line : TheLog().Lines())
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    // Finds the first line that contains the text, or -1. Comparing two results tells which of two
    // things was logged first.
    int IndexOf(std::string_view text) {
        auto lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    bool Saw(std::string_view text) { return IndexOf(text) >= 0; }

    // Members are destroyed in reverse order, so the harness goes first, then the crafted content
    // and the game it was built over. Keep this order.
    Game game;
    std::unique_ptr<MonsterContent> custom;
    std::unique_ptr<BattleHarness> harness;
};

}  // namespace klonky
