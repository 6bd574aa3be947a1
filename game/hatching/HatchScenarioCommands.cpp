/*
 * Gives scenario scripts their commands for opening, driving and checking a hatch. Each command
 * looks up its singleton or open overlay when it runs, not when it is registered, so registration
 * needs no live scene. The commands act through MenuManager and HatchMonsterScreen, and the checks
 * read the screen's state or the catalogue. A missing object or a wrong state ends in a failure
 * that says what was found.
 */
#include "game/hatching/HatchScenarioCommands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/hatching/HatchMonsterScreen.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/HatchPanelMonsterSelect.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/monsters/Monster.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// Both ranges are given with their ends, so names of different length compare unequal instead of
// reading past the shorter one. The casts are needed because tolower is undefined for a negative
// char other than EOF.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

HatchPanel* OpenOverlay() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return nullptr;
    // The cast gives both entries the one pointer type that the braced list needs. Should both
    // overlays be open, the plain hatch overlay wins.
    for (HatchPanel* panel :
         {manager->hatchPanel, static_cast<HatchPanel*>(manager->hatchPanelMonsterSelect)})
        if (panel && panel->IsOpen()) return panel;
    return nullptr;
}

}  // namespace

void RegisterHatchCommands(ScenarioDriver& driver) {
    driver.Register("show-map-screen", 0, 0, [](const ScenarioLine&) {
        MenuManager* manager = MenuManager::Instance();
        if (!manager) return ScenarioOutcome::Fail("show-map-screen: there is no screen manager");
        manager->ShowMapScreen();
        return ScenarioOutcome::Pass();
    });
    driver.Register("show-monster-menu", 0, 0, [](const ScenarioLine&) {
        MenuManager* manager = MenuManager::Instance();
        if (!manager) return ScenarioOutcome::Fail("show-monster-menu: there is no screen manager");
        manager->ShowMonsterMenu(false);
        return ScenarioOutcome::Pass();
    });
    driver.Register("hatch", 0, 0, [](const ScenarioLine&) {
        HatchPanel* panel = OpenOverlay();
        if (!panel) return ScenarioOutcome::Fail("hatch: no hatch overlay is open");
        HatchMonsterScreen& screen = *panel->hatchMonsterScreen;
        // The hatching view is inactive while the overlay stands on the egg choice, so there is no
        // egg to tap yet.
        if (!screen.gameObject().ActiveSelf())
            return ScenarioOutcome::Fail("hatch: the overlay offers the egg choice; tap an egg");
        if (screen.Hatched()) return ScenarioOutcome::Fail("hatch: this egg has hatched already");
        // Tested after Hatched, so a missing button here means an egg that has not hatched yet but
        // takes no tap.
        if (!screen.hatchButtonShown)
            return ScenarioOutcome::Fail("hatch: a bought egg hatches by itself; wait for it");
        screen.HatchMonster();
        return ScenarioOutcome::Pass();
    });
    driver.Register(
        "expect-owned", 1, 1,
        [](const ScenarioLine& line) {
            MonsterPrefabs* catalogue = MonsterPrefabs::Instance();
            if (!catalogue) return ScenarioOutcome::Fail("expect-owned: there is no catalogue");
            for (Monster* m : catalogue->AllMonsters()) {
                // The first species whose name matches decides the result; later entries are not
                // looked at.
                if (!EqualsIgnoreCase(m->CharacterName(), line.args[0])) continue;
                if (m->Unlocked()) return ScenarioOutcome::Pass();
                return ScenarioOutcome::Fail("expected " + m->CharacterName() +
                                             " to be owned, but it is not");
            }
            return ScenarioOutcome::Fail("expect-owned: no species is called " + line.args[0]);
        },
        "SPECIES");
    driver.Register(
        "expect-hatching", 1, 1,
        [](const ScenarioLine& line) {
            const std::string& want = line.args[0];
            // The word is checked before the overlay, so a misspelt argument is reported as such
            // even when nothing is open.
            if (want != "done" && want != "running")
                return ScenarioOutcome::Fail("expect-hatching takes done or running, not " + want);
            HatchPanel* panel = OpenOverlay();
            if (!panel)
                return ScenarioOutcome::Fail("expected a hatch " + want +
                                             ", but no hatch overlay is open");
            const HatchMonsterScreen& screen = *panel->hatchMonsterScreen;
            // Hatched is asked before Done. An untouched egg gives "not started", which equals
            // neither accepted word, so both done and running fail on it.
            std::string state = !screen.Hatched() ? "not started"
                                : screen.Done()   ? "done"
                                                  : "running";
            if (state == want) return ScenarioOutcome::Pass();
            return ScenarioOutcome::Fail("expected the hatch " + want + ", found it " + state);
        },
        "done|running");
}

}  // namespace klonky
