#pragma once
// What a procedural monster looks like: body, head, limbs, crest, eyes, mouth, pattern and
// tail, its colours (its colour type's palette plus a second colour of its own for the
// pattern and wings) and its grandeur (rarer species wear more: a gem, a glow, a crown).
// ForSpecies gives every species index its own combination, so no two species look alike.
#include <cstdint>

#include "game/art/CreaturePalette.h"

namespace klonky {

struct MonsterLook {
    enum class BodyShape { Round, Pear, Tall, Wide, Blob };
    enum class HeadShape { OnBody, Round, Wide, Snout };
    enum class LimbStyle { Stubby, Long, Tentacles, Winged, FourLegged };
    enum class CrestStyle { None, Horns, CurlyHorns, Ears, LongEars, Spikes, Antennae };
    enum class EyeStyle { Two, One, Three, Sleepy, Angry, Slit };
    enum class MouthStyle { Smile, Fangs, Grin, Beak, Open, Tusks };
    enum class PatternStyle { None, Belly, Spots, Stripes, Patches, Mask, Bands };
    enum class TailStyle { None, Round, Spiky, Long };

    // Grandeur steps: from a rare up the species wears a chest gem, from an exotic a glow
    // and a crown of horns.
    static constexpr int GEM_GRANDEUR = 2;
    static constexpr int GLOW_GRANDEUR = 3;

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
    Color Second = Colors.Light;  // pattern, wings and belly
    int Grandeur = 0;             // 0 common .. 4 epic
    float Height = 2.2f;          // world units at scale 1
    uint32_t Seed = 1;            // places spots, sets the blink rhythm

    static MonsterLook ForSpecies(int species, int colourType);
    // Same shape parts (colours aside).
    bool SameShape(const MonsterLook& o) const {
        return Body == o.Body && Head == o.Head && Limbs == o.Limbs && Crest == o.Crest &&
               Eyes == o.Eyes && Mouth == o.Mouth && Pattern == o.Pattern && Tail == o.Tail;
    }
    // How many of the parts that make the outline differ: body, head, limbs, crest, tail.
    int SilhouetteDifference(const MonsterLook& o) const;
    // How far apart the two colours a player sees most are: 0 same colour type and a close
    // second colour, 1 one of them differs, 2 both.
    int ColourDifference(const MonsterLook& o) const;
};

}  // namespace klonky
