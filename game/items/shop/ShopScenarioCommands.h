#pragma once
// Scenario commands for the shop and the player level: open the shop, buy from its row, claim
// a level in the level menu, read an item's amount owned.
namespace klonky {

class ScenarioDriver;
struct ItemContent;

void RegisterShopCommands(ScenarioDriver& driver, const ItemContent& items);

}  // namespace klonky
