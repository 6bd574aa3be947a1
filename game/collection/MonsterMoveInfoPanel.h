#pragma once
// A move row of the information overlay: the move's picture on a disc in its kind's colours,
// its name and what it does, and its power, accuracy and cooldown, as the battle shows them.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class Image;
class Label;
class MoveInfo;

class MonsterMoveInfoPanel : public Behaviour<MonsterMoveInfoPanel> {
  public:
    static const FieldList<MonsterMoveInfoPanel>& Fields();

    Image* icon = nullptr;
    Label* picture = nullptr;
    Label* nameText = nullptr;
    Label* descriptionText = nullptr;
    Label* figuresText = nullptr;

    void SetMove(const MoveInfo& move);
};

}  // namespace klonky
