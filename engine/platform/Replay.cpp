/*
 * Writes a session as a text file and plays it back. After the header lines for seed, size and
 * clock, each line is a step: a frame with its time step and inputs, a pause change or the quit,
 * stamped with the clock's ticks. ReplayRecorder appends lines as the game runs, LoadReplay parses
 * them into a Replay, and ReplayPlayer::Next feeds the steps back in order. Writer and parser must
 * agree word for word, so a change to one needs the same change in the other.
 */
#include "engine/platform/Replay.h"

#include <charconv>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/game/Game.h"

namespace klonky {
namespace {

constexpr const char* MAGIC = "klonky-replay 1";

// to_chars without a precision gives the shortest text that reads back as the same float, whatever
// the locale: 1/60 becomes 0.016666668 and loses nothing.
std::string FloatText(float value) {
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end);
}

// Holds the clock at the moment written, so the game reads what the replay will give it.
std::string Ticks() {
    return std::to_string(Clock::Hold().Ticks());
}

char EventLetter(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::PointerDown:
            return 'd';
        case InputEvent::Kind::PointerMove:
            return 'm';
        case InputEvent::Kind::PointerUp:
            return 'u';
        case InputEvent::Kind::KeyDown:
            return 'k';
        case InputEvent::Kind::KeyUp:
            return 'r';
    }
    // A letter that ReadEvents refuses, so a kind with no case above would make its frame line
    // fail to load.
    return '?';
}

template <typename T>
bool ReadNumber(std::istringstream& words, T& value) {
    std::string word;
    if (!(words >> word)) return false;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: 12 passes, while 12x stops at the x and fails.
    return error == std::errc() && end == word.data() + word.size();
}

// One "f" line's inputs; false at the first word that is not one.
bool ReadEvents(std::istringstream& words, std::vector<InputEvent>& events) {
    std::string letter;
    // The letter decides how many numbers follow, two for a pointer and one for a key: "d 10 20 k
    // 65" gives a press at (10, 20) and then key 65 going down.
    while (words >> letter) {
        InputEvent event{};
        if (letter == "d" || letter == "m" || letter == "u") {
            event.kind = letter == "d"   ? InputEvent::Kind::PointerDown
                         : letter == "m" ? InputEvent::Kind::PointerMove
                                         : InputEvent::Kind::PointerUp;
            if (!ReadNumber(words, event.position.x) || !ReadNumber(words, event.position.y))
                return false;
        } else if (letter == "k" || letter == "r") {
            event.kind = letter == "k" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            int key = 0;
            // Any number: a key this build does not know is ignored by every handler.
            if (!ReadNumber(words, key) || key < 0 || key > 255) return false;
            event.key = static_cast<Key>(key);
        } else {
            return false;
        }
        events.push_back(event);
    }
    return true;
}

}  // namespace

ReplayLoad LoadReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {std::nullopt, "cannot read the replay " + file.string()};
    Replay replay;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        return ReplayLoad{std::nullopt, file.string() + " line " + std::to_string(number) + ": " +
                                            why + " (\"" + line + "\")"};
    };
    bool seeded = false;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != MAGIC) return fail("not a replay of this game");
            continue;
        }
        std::istringstream words(line);
        std::string kind;
        // Blank lines are skipped but still counted, so the numbers in messages match the file.
        if (!(words >> kind)) continue;
        ReplayStep step;
        if (kind == "seed") {
            if (!ReadNumber(words, replay.seed)) return fail("the seed is not a number");
            seeded = true;
            continue;
        } else if (kind == "size") {
            if (!ReadNumber(words, replay.size.x) || !ReadNumber(words, replay.size.y) ||
                replay.size.x <= 0 || replay.size.y <= 0)
                return fail("the size is not two positive numbers");
            continue;
        } else if (kind == "clock") {
            if (!ReadNumber(words, replay.startTicks)) return fail("the clock is not a number");
            continue;
        } else if (kind == "f") {
            // Written as !(x >= 0) so that a NaN, which from_chars accepts, is refused along with
            // negative steps.
            if (!ReadNumber(words, step.deltaTime) || !(step.deltaTime >= 0.0f) ||
                !ReadNumber(words, step.clockTicks) || !ReadEvents(words, step.events))
                return fail("not a frame");
        } else if (kind == "p") {
            int paused = 0;
            step.kind = ReplayStep::Kind::Pause;
            if (!ReadNumber(words, paused) || (paused != 0 && paused != 1) ||
                !ReadNumber(words, step.clockTicks))
                return fail("not a pause");
            step.paused = paused == 1;
        } else if (kind == "q") {
            step.kind = ReplayStep::Kind::Quit;
            if (!ReadNumber(words, step.clockTicks)) return fail("not a quit");
        } else {
            return fail("unknown line");
        }
        // Header lines have already gone back to the loop, so only frames, pauses and quits are
        // stored, in file order.
        replay.steps.push_back(std::move(step));
    }
    if (number == 0) return {std::nullopt, file.string() + " is empty"};
    // Of the header values only the seed is required; without a size or clock line the Replay's
    // own defaults stand.
    if (!seeded) return {std::nullopt, file.string() + " names no seed"};
    return {std::move(replay), ""};
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::filesystem::path& file, Game& game,
                                                     uint64_t seed, glm::ivec2 size,
                                                     std::string& error) {
    std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file, game));
    if (!recorder->out) {
        error = "cannot write the replay " + file.string();
        return nullptr;
    }
    recorder->Write(MAGIC);
    recorder->Write("seed " + std::to_string(seed));
    recorder->Write("size " + std::to_string(size.x) + " " + std::to_string(size.y));
    recorder->Write("clock " + Ticks());
    return recorder;
}

ReplayRecorder::ReplayRecorder(const std::filesystem::path& f, Game& game)
    : file(f), out(f, std::ios::trunc) {
    // Pauses and the quit read the clock too: their moments are part of the session.
    pauseChanging = game.PauseChanging.Subscribe(
        [this](bool paused) { Write(std::string("p ") + (paused ? "1 " : "0 ") + Ticks()); });
    quitting = game.Quitting.Subscribe([this] { Write("q " + Ticks()); });
}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::Frame(float deltaTime, const std::vector<InputEvent>& events) {
    // Ticks holds the clock, so Frame must run before the game's step for that step to read the
    // time recorded here.
    std::string line = "f " + FloatText(deltaTime) + " " + Ticks();
    for (const InputEvent& e : events) {
        line += ' ';
        line += EventLetter(e.kind);
        if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp)
            line += " " + std::to_string(static_cast<int>(e.key));
        else
            line += " " + FloatText(e.position.x) + " " + FloatText(e.position.y);
    }
    Write(line);
}

void ReplayRecorder::Write(const std::string& line) {
    out << line << '\n';
    // Flushed line by line, so a session that ends in a crash keeps what was recorded up to then.
    out.flush();
}

// One call plays up to and including the next frame. With the steps pause, frame, quit, the first
// call pauses the game, queues the frame's inputs and returns true; the second returns false, as
// does running out of steps.
bool ReplayPlayer::Next(Game& game, InputQueue& input, float& deltaTime) {
    while (next < replay.steps.size()) {
        const ReplayStep& step = replay.steps[next++];
        // Set before the step acts, because pausing reads the clock too.
        Clock::UseFakeTime(DateTime::FromTicks(step.clockTicks));
        switch (step.kind) {
            case ReplayStep::Kind::Pause:
                game.SetPaused(step.paused);
                break;
            case ReplayStep::Kind::Quit:
                return false;
            case ReplayStep::Kind::Frame:
                for (const InputEvent& e : step.events) input.Push(e);
                deltaTime = step.deltaTime;
                return true;
        }
    }
    return false;
}

}  // namespace klonky
