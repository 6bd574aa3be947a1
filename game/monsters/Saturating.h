#pragma once
// Stat, damage and health arithmetic that stops at the ends of the int range instead of
// overflowing. Levels far beyond any content (an old save, a typed command line) push stats
// and damage towards 2^31, where a plain cast or sum is undefined; inside the range these give
// exactly what the plain operation gives, so balance and replays are untouched.
#include <cstdint>
#include <limits>

namespace klonky {

// Toward zero like static_cast<int32_t>, but a value beyond the range gives its end and NaN 0.
template <typename F>
constexpr int32_t SaturatingTruncate(F value) {
    // -2^31 and 2^31 are exact in float and double; the largest int32 is not exact in float.
    constexpr F LOW = static_cast<F>(std::numeric_limits<int32_t>::min());
    constexpr F HIGH = -LOW;
    if (value != value) return 0;
    if (value >= HIGH) return std::numeric_limits<int32_t>::max();
    if (value <= LOW) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

constexpr int32_t SaturatingFromWide(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return SaturatingFromWide(int64_t{a} + b);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
    return SaturatingFromWide(int64_t{a} - b);
}
constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
    return SaturatingFromWide(int64_t{a} * b);
}

}  // namespace klonky
