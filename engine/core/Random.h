#pragma once
// Seedable random numbers that give the same sequence on every machine (PCG32, our own
// ranges rather than the standard library's distributions, which differ between vendors).
// Battle() decides outcomes; Cosmetic() feeds shakes, particles and sound picks so that
// what a battle decides depends only on the seed and the player's choices.
#include <cstddef>
#include <cstdint>

namespace klonky {

class Random {
  public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);

    static Random& Battle();
    static Random& Cosmetic();
    // Seeds both shared sources (the cosmetic one from a derived seed).
    static void SeedAll(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [a, b], both ends possible.
    float Range(float a, float b);
    // Uniform in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // A uniform index into a list of `count` items (count > 0).
    size_t Pick(size_t count) { return static_cast<size_t>(Range(0, static_cast<int>(count))); }
    // Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

  private:
    uint64_t state = 0;
    uint64_t increment = 0;
};

}  // namespace klonky
