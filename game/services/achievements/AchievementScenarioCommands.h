#pragma once
// Scenario commands for the achievements:
//   open-achievements                    asks the games service for its achievement list
//   expect-achievement NAME unlocked|locked
//                                        the achievement titled NAME ("quoted" when it has
//                                        spaces) is complete, or not yet
namespace klonky {

class ScenarioDriver;

void RegisterAchievementCommands(ScenarioDriver& driver);

}  // namespace klonky
