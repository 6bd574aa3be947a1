#pragma once
// Which front-end a command line asks for (a window, or headless with or without pixels),
// and the scenario commands that need one.
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/platform/FrontEnd.h"

namespace klonky {

class Game;
class ReplayPlayer;
class ScenarioDriver;

// Throws std::runtime_error when a window was asked for and none can be opened.
// `replay`: a headless game whose frames come from it, at its recorded size.
std::unique_ptr<FrontEnd> ChooseFrontEnd(Game& game, const LaunchOptions& options,
                                         ReplayPlayer* replay = nullptr);
// `screenshot FILE`: the frame as it stands, as PNG.
void RegisterFrontEndCommands(ScenarioDriver& driver, FrontEnd& frontEnd);

}  // namespace klonky
