#include "game/art/MonsterLook.h"

#include <array>
#include <cstdlib>

namespace klonky {

MonsterLook MonsterLook::ForSpecies(int species, int colourType) {
    int i = species < 0 ? -species : species;
    MonsterLook look;
    // Body and limbs spell out the index in base 5 (25 pairs); the crest, stepped by the
    // whole index, keeps the rest apart, so species 0..34 all differ in shape.
    look.Body = static_cast<BodyShape>(i % 5);
    look.Limbs = static_cast<LimbStyle>((i / 5) % 5);
    look.Crest = static_cast<CrestStyle>((i + 2 * (i / 5) + 3 * (i / 25)) % 7);
    look.Head = static_cast<HeadShape>((i * 3 + 1) % 4);
    look.Eyes = static_cast<EyeStyle>((i * 3 + i / 7) % 6);
    look.Mouth = static_cast<MouthStyle>((i * 2 + 1) % 6);
    look.Pattern = static_cast<PatternStyle>(1 + (i / 2 + i) % 6);
    look.Tail = static_cast<TailStyle>((i * 5 + 2) % 4);
    // A beak wants a face that can carry it; one-eyed monsters look best with a plain head.
    if (look.Mouth == MouthStyle::Beak && look.Head == HeadShape::Snout)
        look.Head = HeadShape::Round;
    look.ColourType = colourType;
    look.Colors = PaletteFor(colourType);
    static constexpr std::array<Color, 6> SECONDS = {Color::Rgb(0xfff1c9), Color::Rgb(0x2b2d6e),
                                                     Color::Rgb(0xff8fb8), Color::Rgb(0x3fd9c5),
                                                     Color::Rgb(0xffa230), Color::Rgb(0x7a4a2a)};
    look.Second = SECONDS[static_cast<size_t>((i * 7 + colourType) % 6)];
    look.Seed = static_cast<uint32_t>(i) * 2654435761u + 12345u;
    look.Height = 2.0f + 0.1f * static_cast<float>(i % 4);
    return look;
}

int MonsterLook::SilhouetteDifference(const MonsterLook& o) const {
    return (Body != o.Body) + (Head != o.Head) + (Limbs != o.Limbs) + (Crest != o.Crest) +
           (Tail != o.Tail);
}

int MonsterLook::ColourDifference(const MonsterLook& o) const {
    // Manhattan distance in RGB: under about a fifth of the range reads as the same colour.
    constexpr int CLOSE = 150;
    int d = std::abs(Second.r - o.Second.r) + std::abs(Second.g - o.Second.g) +
            std::abs(Second.b - o.Second.b);
    return (ColourType != o.ColourType) + (d >= CLOSE);
}

}  // namespace klonky
