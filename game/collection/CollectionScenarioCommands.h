#pragma once
// Scenario commands of the collection: pick a monster's tile, check the information overlay,
// press its fight button, change the grid's order.
namespace klonky {

class ScenarioDriver;

void RegisterCollectionCommands(ScenarioDriver& driver);

}  // namespace klonky
