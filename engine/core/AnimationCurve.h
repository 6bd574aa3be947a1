#pragma once
// A keyframed curve from a real number to a real number: cubic Hermite between keys, held at
// the first and last key's value outside them. Used for tuning data such as XP needs.
#include <optional>
#include <vector>

namespace klonky {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    // Slopes on each side of the key; a missing one is made smooth from the neighbours.
    std::optional<float> InTangent;
    std::optional<float> OutTangent;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are put in time order; after construction every key has both tangents.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // An empty curve gives 0.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys; }
    size_t Length() const { return keys.size(); }

  private:
    std::vector<Keyframe> keys;
};

}  // namespace klonky
