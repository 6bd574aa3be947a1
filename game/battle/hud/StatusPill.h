#pragma once
// One status effect under a health bar, as a picture rather than a tag: what it does (skull,
// Zzz, shield, an arrow in the colour of the stat it moves) and a badge with the turns left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/RichText.h"

namespace klonky {

class Image;
class Label;
struct StatusEffect;

class StatusPill : public Behaviour<StatusPill> {
  public:
    static const FieldList<StatusPill>& Fields();

    // Chosen from what the effect does, so an effect new to the content still gets a fitting
    // picture: the strongest stat change wins when an effect moves several.
    static Icon IconOf(const StatusEffect& effect);
    // Blank for an effect that never runs out.
    static std::string TurnsText(int duration);

    void Show(const StatusEffect& effect);

    Image* back = nullptr;
    Label* icon = nullptr;
    Label* turns = nullptr;
    GameObject* turnsBadge = nullptr;
};

}  // namespace klonky
