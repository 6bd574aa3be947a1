#pragma once
// Scenario commands for the screen manager:
//   expect-screen NAME   the screen on show is the object NAME (as GetCurrentScreenName says)
namespace klonky {

class ScenarioDriver;

void RegisterMenuCommands(ScenarioDriver& driver);

}  // namespace klonky
