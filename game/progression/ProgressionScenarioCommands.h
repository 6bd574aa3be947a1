#pragma once
// Scenario commands for the refillers and the daily reward:
//   expect-energy SPECIES N                 the species' energy is N
//   expect-time-to-refill energy|training TEXT   that refiller's countdown reads TEXT
//   pause-app / resume-app                  the game goes to the background and comes back
//   show-daily-reward / close-daily-reward  the panel comes up (checking the day) or closes
//   collect-daily-reward                    press collect; fails while it cannot be pressed
//   expect-daily-reward ready|waiting|ended the collect button's state, or the event over
//   expect-daily-tile DAY collected|clock|plain [TEXT]   a day's tile, and its clock's text
namespace klonky {

class ScenarioDriver;

void RegisterProgressionCommands(ScenarioDriver& driver);

}  // namespace klonky
