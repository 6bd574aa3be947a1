#pragma once
// Scenario commands for hatching:
//   show-map-screen                the way into the game the start button takes: the first
//                                  hatch for a new player
//   show-monster-menu              opens the hatch overlay, as the collection's hatch tile does
//   hatch                          taps the egg of the open hatch overlay (fails on the egg
//                                  choice, which wants a tap on one of its eggs)
//   expect-owned SPECIES           the player owns the species (any case)
//   expect-hatching done|running   the open overlay's egg has hatched and its sequence is over
//                                  (the info button is up), or it is still under way
namespace klonky {

class ScenarioDriver;

void RegisterHatchCommands(ScenarioDriver& driver);

}  // namespace klonky
