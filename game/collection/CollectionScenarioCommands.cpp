/*
 * Registers script commands that drive the collection as a player would, through the same screens,
 * buttons and sort dropdown the game uses. Handlers look up their screen or manager when the
 * command runs, not at registration, so the commands may be registered before any of it exists.
 * Picking a tile and sorting need the select screen on show; checking a species and fighting need
 * the information overlay open. A missing piece gives a Fail that says what was expected.
 */
#include "game/collection/CollectionScenarioCommands.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "game/campaign/Tournaments.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterInfoView.h"
#include "game/collection/CharacterSelectButton.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/CharacterSelectView.h"
#include "game/monsters/Monster.h"
#include "game/shell/BaseBar.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// A screen that exists but is hidden, itself or through a parent, counts as absent, so the
// commands fail rather than act on tiles nobody can see.
CharacterSelectView* ShownSelectView() {
    CharacterSelectScreen* screen = CharacterSelectScreen::Instance();
    if (!screen || !screen->gameObject().ActiveInHierarchy()) return nullptr;
    return screen->gameObject().GetComponent<CharacterSelectView>();
}

// Turns "exists but closed" into null, so callers have a single test for the overlay being on
// show.
CharacterInfoScreen* OpenInfo() {
    CharacterInfoScreen* info = CharacterInfoScreen::Instance();
    return info && info->IsOpen() ? info : nullptr;
}

}  // namespace

void RegisterCollectionCommands(ScenarioDriver& driver) {
    driver.Register(
        "select-monster", 1, 1,
        [](const ScenarioLine& line) {
            CharacterSelectView* view = ShownSelectView();
            if (!view) return ScenarioOutcome::Fail("expected the monster select screen on show");
            CharacterSelectButton* tile = view->TileFor(line.args[0]);
            // A tile can be found and still have no button set, so both are tested before the
            // click.
            if (!tile || !tile->button)
                return ScenarioOutcome::Fail("expected a tile for \"" + line.args[0] +
                                             "\" on the monster select screen");
            tile->button->Click();
            return ScenarioOutcome::Pass();
        },
        "SPECIES");
    driver.Register(
        "expect-info", 1, 1,
        [](const ScenarioLine& line) {
            CharacterInfoScreen* info = OpenInfo();
            if (!info) return ScenarioOutcome::Fail("expected the monster information overlay");
            // With no monster in the overlay the name stays empty, which the failure message below
            // reports as "none".
            std::string shown =
                info->CurrentMonster() ? info->CurrentMonster()->CharacterName() : "";
            if (shown == line.args[0]) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected the information of " + line.args[0] +
                                         ", found " + (shown.empty() ? "none" : shown));
        },
        "SPECIES");
    driver.Register("fight", 0, 0, [](const ScenarioLine&) {
        CharacterInfoScreen* info = OpenInfo();
        if (!info) return ScenarioOutcome::Fail("expected the monster information overlay");
        auto* view = info->gameObject().GetComponent<CharacterInfoView>();
        Button* fight = view ? view->FightButton() : nullptr;
        // The button can exist while hidden, and that is a failure too: the script must not press
        // what a player could not see.
        if (!fight || !fight->gameObject().ActiveInHierarchy())
            return ScenarioOutcome::Fail("expected a fight button (the overlay has no round)");
        fight->Click();
        return ScenarioOutcome::Pass();
    });
    // What the bottom bar's monster button does, for a script run before any screen that shows
    // the bar is up.
    driver.Register("open-collection", 0, 0, [](const ScenarioLine&) {
        MenuManager* manager = MenuManager::Instance();
        if (!manager || !manager->baseBar)
            return ScenarioOutcome::Fail("expected the screen manager with its bottom bar");
        manager->baseBar->MonsterPressed();
        return ScenarioOutcome::Pass();
    });
    // What a round's play button does: the collection, choosing for that round.
    driver.Register(
        "open-round-select", 2, 2,
        [](const ScenarioLine& line) {
            MenuManager* manager = MenuManager::Instance();
            Tournaments* campaign = Tournaments::Instance();
            if (!manager || !campaign) return ScenarioOutcome::Fail("expected the campaign");
            // Both start at -1 so that text that is no number, or too large for an int, needs no
            // handling of its own: stoi throws, the catch swallows it, and the range checks below
            // reject the -1. For "2" and "x", id becomes 2 and round stays -1, so the message is
            // about the round.
            int id = -1, round = -1;
            try {
                id = std::stoi(line.args[0]);
                round = std::stoi(line.args[1]);
            } catch (const std::exception&) {
            }
            // With three tournaments, 0 to 2 pass and 3 fails with "below 3". This has to come
            // before the list is indexed, and the round can only be checked once its tournament is
            // known.
            if (id < 0 || static_cast<size_t>(id) >= campaign->TournamentList.size())
                return ScenarioOutcome::Fail("expected a tournament index below " +
                                             std::to_string(campaign->TournamentList.size()) +
                                             ", found \"" + line.args[0] + "\"");
            const Tournament& tournament = *campaign->TournamentList[static_cast<size_t>(id)];
            if (round < 0 || static_cast<size_t>(round) >= tournament.Rounds.size())
                return ScenarioOutcome::Fail("expected a round of " + tournament.Name +
                                             ", found \"" + line.args[1] + "\"");
            // The pointer refers to the campaign's own tournament, not a copy, so it holds only as
            // long as the campaign keeps that entry.
            manager->ShowCharacterSelectScreen(&tournament, round);
            return ScenarioOutcome::Pass();
        },
        "TOURNAMENT ROUND");
    driver.Register(
        "sort-collection", 1, 1,
        [](const ScenarioLine& line) {
            CharacterSelectView* view = ShownSelectView();
            if (!view) return ScenarioOutcome::Fail("expected the monster select screen on show");
            const std::string& mode = line.args[0];
            // The numbers match the values of CollectionOrder, so a change to that enum needs the
            // same change here. The words are compared exactly: "Level" with a capital gives -1
            // and fails.
            int order = mode == "level" ? 0 : mode == "rarity" ? 1 : mode == "type" ? 2 : -1;
            if (order < 0)
                return ScenarioOutcome::Fail("expected level, rarity or type, found \"" + mode +
                                             "\"");
            view->SortChoice()->SetValue(order);
            return ScenarioOutcome::Pass();
        },
        "level|rarity|type");
}

}  // namespace klonky
