#pragma once
// Runs the game from a command line: parses it, opens the save, builds the game scene and
// drives frames headless or in a window. Returns the process exit code.
#include <string>
#include <vector>

namespace klonky {

int RunApp(const std::vector<std::string>& args);

}  // namespace klonky
