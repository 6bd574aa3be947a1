#pragma once
// Ctrl-C and a polite kill (SIGINT, SIGTERM) as a request to quit: the frame loop notices it
// at the next frame and the game quits as it does from its own menu, saving first. A second
// signal while quitting is left to its default, so a stuck quit can still be interrupted.
namespace klonky {

class QuitSignals {
  public:
    static void Install();
    // The signal that asked the game to quit, or 0.
    static int Received();
};

}  // namespace klonky
