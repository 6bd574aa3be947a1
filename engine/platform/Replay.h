#pragma once
// A session as a file, so it can be played again exactly: the seed and the output size, then
// one line per stepped frame with its time step, the clock's reading and the frame's inputs,
// a line for every pause or resume, and the clock's reading at quit.
//
//   klonky-replay 1
//   seed 7
//   size 540 960
//   clock 638712345678801234
//   f 0.016666668 638712345678901234 d 120 300 u 120 300 k 5
//   p 1 638712345679901234
//   q 638712345699901234
//
// Inputs: d/m/u x y (pointer down, move, up, output pixels), k/r N (key down, up; N the key's
// number). Time steps are written so that they read back to the same float.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"

namespace klonky {

class Game;

struct ReplayStep {
    enum class Kind { Frame, Pause, Quit };
    Kind kind = Kind::Frame;
    float deltaTime = 0.0f;
    int64_t clockTicks = 0;
    bool paused = false;
    std::vector<InputEvent> events;
};

struct Replay {
    uint64_t seed = 0;
    glm::ivec2 size{540, 960};
    int64_t startTicks = 0;  // the clock before the first frame
    std::vector<ReplayStep> steps;
};

// Reads a replay file; a clear message naming the line when it cannot.
struct ReplayLoad {
    std::optional<Replay> replay;
    std::string error;
};
ReplayLoad LoadReplay(const std::filesystem::path& file);

// Writes the session of `game` as it is played. Each line reaches the file as the frame is
// stepped, so the replay of a run that crashed is whole up to its last frame.
class ReplayRecorder {
  public:
    // Null, with `error` set, when the file cannot be written.
    static std::unique_ptr<ReplayRecorder> Open(const std::filesystem::path& file, Game& game,
                                                uint64_t seed, glm::ivec2 size, std::string& error);
    ~ReplayRecorder();
    // Called by the front-end just before the frame's inputs go to the game.
    void Frame(float deltaTime, const std::vector<InputEvent>& events);
    const std::filesystem::path& File() const { return file; }

  private:
    ReplayRecorder(const std::filesystem::path& file, Game& game);
    void Write(const std::string& line);

    std::filesystem::path file;
    std::ofstream out;
    Subscription pauseChanging;
    Subscription quitting;
};

// Hands a replay's frames to a headless front-end one at a time.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay played) : replay(std::move(played)) {}
    // Applies the pauses before the next frame, sets the clock and queues the frame's inputs;
    // false when the replay is over (the clock then reads the recorded quit).
    bool Next(Game& game, InputQueue& input, float& deltaTime);
    const Replay& Played() const { return replay; }

  private:
    Replay replay;
    size_t next = 0;
};

}  // namespace klonky
