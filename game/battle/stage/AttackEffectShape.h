#pragma once
// The drawn part of the animated attack effects: slashes, a punch's burst, biting jaws, a
// spinning whirl, speed lines, sound rings and the mud beam. Each follows the progress of
// the animator on its object (the beam: its object's scale).
#include "engine/world/WorldShape.h"

namespace klonky {

class AnimationController;

class AttackEffectShape : public Shape<AttackEffectShape> {
  public:
    enum class Kind { Slash, Punch, Teeth, Whirl, FastLines, SoundWaves, Beam };

    Kind EffectKind = Kind::Slash;
    int Count = 1;      // slashes, bites or rings
    float Size = 1.6f;  // world units
    Color Main = Color::Rgb(0xffffff);
    Color Edge = Color::Rgb(0xffd23f);

    void DrawWorld(const WorldView& view, DrawList& list) override;

  private:
    float Progress() const;
};

}  // namespace klonky
