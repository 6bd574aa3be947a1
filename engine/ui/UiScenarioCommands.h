#pragma once
// Scenario commands that drive and read the UI as a player would: taps, presses, drags and
// keys go in as real pointer and key events through the presentation's input queue.
//   tap PATH | press PATH | release PATH | drag PATH DX DY | tap-screen X Y | key NAME
//   expect-visible PATH | expect-hidden PATH | expect-text PATH TEXT
// PATH is an object path ("StartScreen/startButton"); DX, DY, X and Y are reference units.
// expect-text compares the text as the player reads it: tags stripped, icons left out.

namespace klonky {

class ScenarioDriver;

void RegisterUiCommands(ScenarioDriver& driver);

}  // namespace klonky
