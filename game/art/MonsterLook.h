#pragma once
// What a procedural monster looks like: body, head, limbs, crest, eyes, mouth, pattern and
// tail, and its colours (from its colour type's palette). ForSpecies gives every species
// index its own combination, so no two species look alike.
#include <cstdint>

#include "game/art/CreaturePalette.h"

namespace klonky {

struct MonsterLook {
    enum class BodyShape { Round, Pear, Tall, Wide, Blob };
    enum class HeadShape { OnBody, Round, Wide, Snout };
    enum class LimbStyle { Stubby, Long, Tentacles, Winged, FourLegged };
    enum class CrestStyle { None, Horns, CurlyHorns, Ears, LongEars, Spikes, Antennae };
    enum class EyeStyle { Two, One, Three, Sleepy, Angry };
    enum class MouthStyle { Smile, Fangs, Grin, Beak, Open };
    enum class PatternStyle { None, Belly, Spots, Stripes, Patches };
    enum class TailStyle { None, Round, Spiky, Long };

    BodyShape Body = BodyShape::Round;
    HeadShape Head = HeadShape::OnBody;
    LimbStyle Limbs = LimbStyle::Stubby;
    CrestStyle Crest = CrestStyle::Horns;
    EyeStyle Eyes = EyeStyle::Two;
    MouthStyle Mouth = MouthStyle::Smile;
    PatternStyle Pattern = PatternStyle::Belly;
    TailStyle Tail = TailStyle::None;
    int ColourType = 0;
    CreaturePalette Colors = PaletteFor(0);
    float Height = 2.2f;  // world units at scale 1
    uint32_t Seed = 1;    // places spots, sets the blink rhythm

    static MonsterLook ForSpecies(int species, int colourType);
    // Same shape parts (colours aside).
    bool SameShape(const MonsterLook& o) const {
        return Body == o.Body && Head == o.Head && Limbs == o.Limbs && Crest == o.Crest &&
               Eyes == o.Eyes && Mouth == o.Mouth && Pattern == o.Pattern && Tail == o.Tail;
    }
};

}  // namespace klonky
