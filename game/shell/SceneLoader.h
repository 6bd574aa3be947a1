#pragma once
// Building a scene as an ordered list of named, weighted steps, run all at once or one slice
// a frame. A weight is what its step costs, in microseconds measured in a Release build, so
// the slices follow the real work and the progress a loading view shows is the work done, not
// the number of steps nor the time passed.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace klonky {

// A step throws this to stop the load: the game cannot go on, and exits with `ExitCode`.
// An empty message means the step has already said why.
class LoadStopped : public std::runtime_error {
  public:
    LoadStopped(const std::string& message, int exitCode)
        : std::runtime_error(message), ExitCode(exitCode) {}
    int ExitCode;
};

struct LoadStep {
    std::string Name;
    float Weight = 1;
    std::function<void()> Run;
};

class SceneLoader {
  public:
    // A slice's work: an eighth of a frame at 60 frames a second, so the view keeps drawing
    // while a slow (sanitizer) build takes ten times as long.
    static constexpr float SLICE_WEIGHT = 2000;

    explicit SceneLoader(float sliceWork = SLICE_WEIGHT) : sliceWeight(sliceWork) {}

    // A step with weight 0 counts for no progress.
    void Add(std::string name, float weight, std::function<void()> run);

    // Runs the next slice: the next step, and the ones after it while the slice's weight stays
    // within the slice's work. A broken content file (ContentError) or a LoadStopped stops the
    // load for good: Failure() then says why, and no further step runs.
    void Step();
    // Every remaining step now; throws what a failing step throws (the all-at-once path).
    void RunAll();

    bool Done() const { return next == steps.size(); }
    const std::optional<LoadStopped>& Failure() const { return failure; }
    // The share of the total weight done, 0 to 1; 1 only when every step has run.
    float Progress() const;
    const std::vector<LoadStep>& Steps() const { return steps; }

  private:
    void RunNext();

    float sliceWeight;
    std::vector<LoadStep> steps;
    size_t next = 0;
    float weightDone = 0;
    float weightTotal = 0;
    std::optional<LoadStopped> failure;
};

}  // namespace klonky
