#pragma once
// Scenario commands of the training game: train-left and train-right press the left or the
// right half of the screen once, through the real input, as a player's thumb does.
namespace klonky {

class ScenarioDriver;

void RegisterTrainingCommands(ScenarioDriver& driver);

}  // namespace klonky
