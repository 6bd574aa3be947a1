#pragma once
// Scenario commands for the screen manager:
//   expect-screen NAME   the screen on show is the object NAME (as GetCurrentScreenName says)
//   open-daily-reward [start|map]   the daily reward's screen, as its button there opens it
namespace klonky {

class ScenarioDriver;

void RegisterMenuCommands(ScenarioDriver& driver);

}  // namespace klonky
