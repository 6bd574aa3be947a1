/*
 * Runs queued steps in the order added, a slice per Step call or all together in RunAll. A step's
 * weight counts as done only once its Run has returned.
 */
#include "game/shell/SceneLoader.h"

#include <algorithm>

#include "engine/content/Content.h"

namespace klonky {

void SceneLoader::Add(std::string name, float weight, std::function<void()> run) {
    weightTotal += weight;
    steps.push_back({std::move(name), weight, std::move(run)});
}

void SceneLoader::RunNext() {
    steps[next].Run();
    weightDone += steps[next].Weight;
    ++next;
}

void SceneLoader::Step() {
    if (Done() || failure) return;
    float slice = 0;
    try {
        // The first step runs whatever it weighs, so a heavy one cannot stall the load. With 2000
        // per slice, weights 1500, 400 and 300 run as 1900 now, 300 next time.
        do {
            slice += steps[next].Weight;
            RunNext();
        } while (!Done() && slice + steps[next].Weight <= sliceWeight);
    } catch (const ContentError& e) {
        failure.emplace(std::string("content error: ") + e.what(), 1);
    } catch (const LoadStopped& e) {
        failure = e;
    }
}

void SceneLoader::RunAll() {
    while (!Done()) RunNext();
}

float SceneLoader::Progress() const {
    if (Done()) return 1;
    // Rounding in the sum must not show 100 % while a step is still to run.
    if (weightTotal <= 0) return 0;
    return std::min(weightDone / weightTotal, 0.999f);
}

}  // namespace klonky
