#pragma once
// The drawing of one status visual over a monster: rising crosses for a heal, bubbles for
// poison, arrows for the buffs, circling stars for a stun, drifting Zs for sleep and a bubble
// for a shield. It follows the phase its StatusEffectController runs.
#include "engine/world/WorldShape.h"

namespace klonky {

class GameObject;

class StatusVisual : public Shape<StatusVisual> {
  public:
    enum class Kind {
        Heal,
        Poison,
        AttackUp,
        AttackDown,
        DefenceUp,
        DefenceDown,
        Stun,
        Sleep,
        Shield
    };

    Kind VisualKind = Kind::Heal;
    float MonsterHeight = 2.2f;

    // Just in front of its monster, whichever way the camera looks.
    float SortDepth(const WorldView& view) const override {
        return view.Depth(transform().Position()) - 1.5f;
    }
    void DrawWorld(const WorldView& view, DrawList& list) override;
};

// A template of a monster's status visuals (a StatusEffectManager with its nine slots, each
// drawn), for the battle screen to copy onto every monster.
GameObject& BuildStatusVisualsTemplate(Scene& scene, GameObject* parent = nullptr);

}  // namespace klonky
