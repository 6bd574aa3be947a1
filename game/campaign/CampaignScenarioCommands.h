#pragma once
// Scenario commands of the tournament screens: open a tournament's ladder (what the map's
// fight button does) and its completion screen (what the results do after the winning round).
namespace klonky {

class ScenarioDriver;

void RegisterCampaignCommands(ScenarioDriver& driver);

}  // namespace klonky
