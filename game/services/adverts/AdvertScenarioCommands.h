#pragma once
// Scenario commands for the adverts: what is on show, a full-screen advert asked for as a
// screen would, and the house-advert feed pointed at an address.
namespace klonky {

class ScenarioDriver;

void RegisterAdvertCommands(ScenarioDriver& driver);

}  // namespace klonky
