#pragma once
// Scenario commands for the message box:
//   expect-dialog TEXT       a box is up and its text (tags left out) contains TEXT
//   answer-dialog YES|NO|OK  press that button of the box on show; it must be one the box offers
//   expect-no-dialog         no box is up
namespace klonky {

class ScenarioDriver;

void RegisterMsgBoxCommands(ScenarioDriver& driver);

}  // namespace klonky
