#include "game/art/MonsterLook.h"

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
    look.Eyes = static_cast<EyeStyle>((i * 3 + i / 7) % 5);
    look.Mouth = static_cast<MouthStyle>((i * 2 + 1) % 5);
    look.Pattern = static_cast<PatternStyle>((i / 2 + i) % 5);
    look.Tail = static_cast<TailStyle>((i * 5 + 2) % 4);
    // A beak wants a face that can carry it; one-eyed monsters look best with a plain head.
    if (look.Mouth == MouthStyle::Beak && look.Head == HeadShape::Snout)
        look.Head = HeadShape::Round;
    look.ColourType = colourType;
    look.Colors = PaletteFor(colourType);
    look.Seed = static_cast<uint32_t>(i) * 2654435761u + 12345u;
    look.Height = 2.0f + 0.1f * static_cast<float>(i % 4);
    return look;
}

}  // namespace klonky
