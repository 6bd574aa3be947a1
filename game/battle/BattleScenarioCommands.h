#pragma once
// Scenario commands that host a battle headless and make the player's taps:
//   start-battle SPECIES:LEVEL SPECIES:LEVEL     battle-move N     battle-rampage
//   battle-item NAME     battle-revive basic|full|video|decline     battle-hold-revive on|off
//   battle-abandon     expect-phase PHASE     expect-battle-log TEXT
//   battle-set-health player|enemy N     expect-battle-result won|lost
//   expect-health player|enemy N     pick-perk N     expect-gauntlet-level N
// start-battle stores the player's species at the level given, as owning it at that level would.
#include <functional>

namespace klonky {

class BattleHarness;
class ScenarioDriver;
struct ItemContent;
struct MonsterContent;

// The content must outlive the driver. `onScreen`: the battle already on screen (--battle),
// which the commands then play instead of hosting one of their own. `scene`: finds the game
// scene's harness, through which the commands play a battle the menus started.
void RegisterBattleCommands(ScenarioDriver& driver, const MonsterContent& monsters,
                            const ItemContent& items, BattleHarness* onScreen = nullptr,
                            std::function<BattleHarness*()> scene = nullptr);

}  // namespace klonky
