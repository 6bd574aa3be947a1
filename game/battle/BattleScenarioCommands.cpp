/*
 * Gives scenario scripts the commands that play and check a battle: starting one, making the
 * player's taps, setting health, and comparing phase, log, health or result with what the script
 * expects. The handlers find their battle through one shared lookup, `running`, at the moment the
 * command is played. A tap that is not taken or a check that does not hold becomes a failed
 * ScenarioOutcome, which says what was expected. The handlers step no frames themselves, so a
 * script has to let the driver run frames for a battle to move on between commands.
 */
#include "game/battle/BattleScenarioCommands.h"

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleMatch.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/RevivePanel.h"
#include "game/items/ItemContent.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// The whole text has to be the number: "3x" is refused because reading stops before the end. `out`
// may have been written even then (3 in this case), so callers must look at the answer before
// using it.
bool ParseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Makes an owned string of the name, so it can be joined into the failure texts with +.
std::string PhaseName(TurnPhase phase) {
    return std::string(TURN_PHASE_NAMES.Name(phase));
}

}  // namespace

// The handlers outlive this call and hold `monsters` and `items` by reference and `onScreen` as a
// plain pointer, so those must live as long as the commands can be played. The harness slot is a
// shared pointer to a unique pointer: the lambdas copy the outer one, so a harness that
// start-battle puts in the slot is seen by the other commands too, and it goes when the last copy
// does.
void RegisterBattleCommands(ScenarioDriver& driver, const MonsterContent& monsters,
                            const ItemContent& items, BattleHarness* onScreen,
                            std::function<BattleHarness*()> scene) {
    // The battle on screen when there is one; else made at the first battle, in the scene the
    // script is playing.
    auto harness = std::make_shared<std::unique_ptr<BattleHarness>>();
    // The order decides which battle a command reaches: the harness given at registration, then
    // the one made by start-battle, then the scene's. The scene's is asked for afresh at each
    // lookup and counts only while it has a battle on screen. A harness from the first two is
    // returned even when its battle is over, which lets expect-battle-result read the outcome
    // afterwards; commands that need a live battle must check for it themselves.
    auto running = [harness, onScreen, scene]() -> BattleHarness* {
        if (onScreen) return onScreen;
        if (harness->get()) return harness->get();
        BattleHarness* menus = scene ? scene() : nullptr;
        return menus && menus->BattleOnScreen() ? menus : nullptr;
    };
    auto noBattle = [] { return ScenarioOutcome::Fail("expected a battle, but none was started"); };

    driver.Register(
        "start-battle", 2, 2,
        [&driver, &monsters, &items, harness, running](const ScenarioLine& line) {
            ParsedFighter player = ParseBattleFighter(line.args[0], monsters);
            ParsedFighter enemy = ParseBattleFighter(line.args[1], monsters);
            // Both sides are checked before a harness is made, so a mistyped line leaves the game
            // as it was. A lowered level is only a warning, and the battle starts at the cap.
            for (const ParsedFighter* side : {&player, &enemy}) {
                if (!side->fighter) return ScenarioOutcome::Fail(side->error);
                if (!side->note.empty()) Log::Warning(side->note);
            }
            // Makes a harness only when the lookup finds none; a later start-battle uses the same
            // one again. The driver steps the game here, not the harness's Step, so FollowFrames
            // is needed for the screen to be updated with the game's frames.
            if (!running()) {
                *harness = std::make_unique<BattleHarness>(driver.GetGame(), monsters, items);
                (*harness)->FollowFrames();
            }
            // The lookup is repeated because its answer has changed if a harness was just made.
            if (!running()->StartBattle(player.fighter->id, player.fighter->level,
                                        enemy.fighter->id, enemy.fighter->level))
                return ScenarioOutcome::Fail("no species content for \"" + line.rest + "\"");
            return ScenarioOutcome::Pass();
        },
        "SPECIES:LEVEL SPECIES:LEVEL");

    driver.Register(
        "battle-move", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            int slot = 0;
            if (!ParseInt(line.args[0], slot) || slot < 1 || slot > 4)
                return ScenarioOutcome::Fail("expected a move from 1 to 4, found \"" +
                                             line.args[0] + "\"");
            // A well-formed slot can still be refused, for instance when the battle is not waiting
            // for a move, so the failure names the current phase.
            if (!h->ChooseMove(slot))
                return ScenarioOutcome::Fail("expected move " + line.args[0] +
                                             " to take the tap, but it did not in " +
                                             PhaseName(h->Screen().CurrentTurnPhase()));
            return ScenarioOutcome::Pass();
        },
        "N");

    driver.Register("battle-rampage", 0, 0, [running, noBattle](const ScenarioLine&) {
        BattleHarness* h = running();
        if (!h) return noBattle();
        // The harness answers just yes or no, so the text names both the meter and the phase as
        // possible reasons.
        if (!h->ChooseRampage())
            return ScenarioOutcome::Fail(
                "expected the rampage to take the tap, but the meter or the phase (" +
                PhaseName(h->Screen().CurrentTurnPhase()) + ") did not allow it");
        return ScenarioOutcome::Pass();
    });

    driver.Register(
        "battle-item", 1, -1,
        [running, noBattle, &items](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            // Takes the text from the first argument onwards, not args[0] alone, so that an item's
            // name can contain spaces.
            std::string name = line.TextFrom(0);
            Item* item = items.Find(name);
            if (!item)
                return ScenarioOutcome::Fail("expected an item named \"" + name + "\", found none");
            if (!h->ChooseItem(*item))
                return ScenarioOutcome::Fail("expected \"" + name +
                                             "\" to be usable, but it was not in " +
                                             PhaseName(h->Screen().CurrentTurnPhase()));
            return ScenarioOutcome::Pass();
        },
        "NAME");

    driver.Register(
        "battle-revive", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            using Choice = BattleHarness::ReviveChoice;
            const std::string& word = line.args[0];
            // Words other than the first three fall through to Decline, so the check that follows
            // must stay ahead of ChooseRevive; without it a typo would decline the revive.
            Choice choice = word == "basic"   ? Choice::Basic
                            : word == "full"  ? Choice::Full
                            : word == "video" ? Choice::Video
                                              : Choice::Decline;
            if (word != "basic" && word != "full" && word != "video" && word != "decline")
                return ScenarioOutcome::Fail("expected basic, full, video or decline, found \"" +
                                             word + "\"");
            if (!h->ChooseRevive(choice))
                return ScenarioOutcome::Fail("expected the revive panel with a " + word +
                                             " button, found none");
            return ScenarioOutcome::Pass();
        },
        "basic|full|video|decline");

    driver.Register(
        "battle-hold-revive", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            if (line.args[0] != "on" && line.args[0] != "off")
                return ScenarioOutcome::Fail("expected on or off, found \"" + line.args[0] + "\"");
            // Acts on the panel itself and not through a harness tap. Press and release are
            // separate commands, so a script can hold the panel while other lines play, and must
            // send "off" to let go.
            RevivePanel& panel = h->Screen().GetRevivePanel();
            if (line.args[0] == "on")
                panel.Press();
            else
                panel.Release();
            return ScenarioOutcome::Pass();
        },
        "on|off");

    driver.Register("battle-abandon", 0, 0, [running, noBattle](const ScenarioLine&) {
        BattleHarness* h = running();
        // Finding a harness is not enough here, since it stays after its battle has ended;
        // BattleRunning tells the two apart.
        if (!h || !h->BattleRunning()) return noBattle();
        // Calls the screen's AbandonBattle, not the harness's method of the same name, which also
        // hands the result over at once.
        h->Screen().AbandonBattle();
        return ScenarioOutcome::Pass();
    });

    driver.Register(
        "pick-perk", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            int slot = 0;
            // Perks are numbered from 1, as moves are, with the upper bound taken from the
            // screen's own count.
            if (!ParseInt(line.args[0], slot) || slot < 1 || slot > BattleScreen::PERK_CHOICES)
                return ScenarioOutcome::Fail("expected a perk from 1 to 3, found \"" +
                                             line.args[0] + "\"");
            if (!h->ChoosePerk(slot))
                return ScenarioOutcome::Fail("expected the perk panel, but the phase is " +
                                             PhaseName(h->Screen().CurrentTurnPhase()));
            return ScenarioOutcome::Pass();
        },
        "N");

    driver.Register(
        "expect-gauntlet-level", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            int level = 0;
            if (!ParseInt(line.args[0], level))
                return ScenarioOutcome::Fail("expected a level, found \"" + line.args[0] + "\"");
            BattleScreen& screen = h->Screen();
            // Without this check an ordinary battle would be compared by a level that has meaning
            // only in a gauntlet run.
            if (!screen.Gauntlett()) return ScenarioOutcome::Fail("expected a gauntlet run");
            // The level of the enemy on the stage: the next one comes in a level higher.
            int found = screen.GauntlettLevel() - 1;
            // If the screen's gauntlet level reads 6, the enemy being fought is at 5, so
            // "expect-gauntlet-level 5" passes.
            if (found == level) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected a gauntlet enemy at level " + line.args[0] +
                                         ", found " + std::to_string(found));
        },
        "N");

    driver.Register(
        "expect-phase", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            std::string found = PhaseName(h->Screen().CurrentTurnPhase());
            // A word that is no phase at all is reported as such, so a typo in the script is not
            // mistaken for a battle in the wrong phase.
            if (!TURN_PHASE_NAMES.Parse(line.args[0]))
                return ScenarioOutcome::Fail("expected a phase name, found \"" + line.args[0] +
                                             "\"");
            if (found == line.args[0]) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected phase " + line.args[0] + ", found " + found);
        },
        "PHASE");

    driver.Register(
        "expect-battle-log", 1, -1,
        [running, noBattle](const ScenarioLine& line) {
            BattleLog* log = BattleLog::Instance();
            // A battle can run without a log, and then there is nothing to search, so that case
            // fails in the same way as having no battle.
            if (!running() || !log) return noBattle();
            std::string text = line.TextFrom(0);
            // Looks for the text anywhere within a line, with case counting, in every line the log
            // still holds, including those too old to be visible. A line that has scrolled out is
            // gone, so the check has to come soon after the event.
            for (const std::string& shown : log->Lines())
                if (shown.find(text) != std::string::npos) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected a battle-log line containing \"" + text +
                                         "\", found \"" + log->LastLine() + "\" last");
        },
        "TEXT");

    driver.Register(
        "expect-battle-result", 1, 1,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h) return noBattle();
            const auto& outcome = h->LastOutcome();
            // The outcome is empty until the battle's results have been handed over, so the script
            // must let the battle reach its end before asking.
            if (!outcome)
                return ScenarioOutcome::Fail("expected a finished battle, but it is still on");
            std::string found = outcome->won ? "won" : "lost";
            if (found == line.args[0]) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected the battle " + line.args[0] + ", found it " +
                                         found);
        },
        "won|lost");

    // Puts a monster at a given health, so a script can reach a faint without a long fight.
    driver.Register(
        "battle-set-health", 2, 2,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            // Asks for a battle on screen, including one started from the menus, because the
            // monsters used below may be gone once a battle has ended.
            if (!h || !h->BattleOnScreen()) return noBattle();
            int health = 0;
            // ParseInt runs only if the side is a known word; either mistake gives the same
            // failure, which quotes the whole line.
            if ((line.args[0] != "player" && line.args[0] != "enemy") ||
                !ParseInt(line.args[1], health))
                return ScenarioOutcome::Fail("expected player|enemy N, found \"" + line.rest +
                                             "\"");
            Monster* monster =
                line.args[0] == "enemy" ? h->Screen().EnemyMonster() : h->Screen().MyMonster();
            monster->SetHealth(health);
            return ScenarioOutcome::Pass();
        },
        "player|enemy N");

    driver.Register(
        "expect-health", 2, 2,
        [running, noBattle](const ScenarioLine& line) {
            BattleHarness* h = running();
            if (!h || !h->BattleRunning()) return noBattle();
            if (line.args[0] != "player" && line.args[0] != "enemy")
                return ScenarioOutcome::Fail("expected player or enemy, found \"" + line.args[0] +
                                             "\"");
            Monster* monster =
                line.args[0] == "enemy" ? h->Screen().EnemyMonster() : h->Screen().MyMonster();
            int wanted = 0;
            if (!ParseInt(line.args[1], wanted))
                return ScenarioOutcome::Fail("expected a number, found " + line.args[1]);
            // The comparison is exact, so a script has to account for any damage or healing that
            // came before this line.
            int found = monster->CurrentHealth();
            if (found == wanted) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected " + line.args[0] + " health " + line.args[1] +
                                         ", found " + std::to_string(found));
        },
        "player|enemy N");
}

}  // namespace klonky
