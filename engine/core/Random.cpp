/*
 * Produces 32-bit numbers from a 64-bit state and maps them to ranges. Each draw advances the
 * state, so results depend on the seed and on the number and order of draws; the two shared
 * sources keep separate states, so draws from one never shift the other.
 */
#include "engine/core/Random.h"

namespace klonky {

void Random::Seed(uint64_t seed) {
    state = 0;
    increment = (seed << 1u) | 1u;
    NextU32();
    state += seed;
    NextU32();
}

Random& Random::Battle() {
    static Random source(1);
    return source;
}

Random& Random::Cosmetic() {
    static Random source(2);
    return source;
}

void Random::SeedAll(uint64_t seed) {
    Battle().Seed(seed);
    Cosmetic().Seed(seed ^ 0x9e3779b97f4a7c15ULL);
}

uint32_t Random::NextU32() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + increment;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the shift below 32 when rot is 0; a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float Random::Range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps, so both 0 and 1 are reachable exactly.
    float t = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return a + (b - a) * t;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: unbiased for every span.
    uint64_t product = uint64_t{NextU32()} * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        // Equals 2^32 % span. With span 6 it is 4, so low parts 0 to 3 are drawn again.
        auto threshold = static_cast<uint32_t>((0x1'0000'0000ULL - span) % span);
        while (low < threshold) {
            product = uint64_t{NextU32()} * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(a + static_cast<int64_t>(product >> 32));
}

}  // namespace klonky
