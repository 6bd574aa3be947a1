#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace klonky {
namespace {

float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.Time - a.Time;
    return dt > 0.0f ? (b.Value - a.Value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keysIn) : keys(std::move(keysIn)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    // Smooth by default: the slope through both neighbours, or the one segment at an end.
    for (size_t i = 0; i < keys.size(); ++i) {
        float smooth = 0.0f;
        if (keys.size() > 1) {
            const Keyframe& before = keys[i == 0 ? 0 : i - 1];
            const Keyframe& after = keys[i + 1 == keys.size() ? i : i + 1];
            smooth = Slope(before, after);
        }
        if (!keys[i].InTangent) keys[i].InTangent = smooth;
        if (!keys[i].OutTangent) keys[i].OutTangent = smooth;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // Written so that NaN lands on the first key rather than past the end.
    if (!(time > keys.front().Time)) return keys.front().Value;
    if (time >= keys.back().Time) return keys.back().Value;

    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *upper;
    const Keyframe& a = *(upper - 1);
    float dt = b.Time - a.Time;  // > 0: a.Time <= time < b.Time
    float s = (time - a.Time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.Value + h10 * dt * *a.OutTangent + h01 * b.Value + h11 * dt * *b.InTangent;
}

}  // namespace klonky
