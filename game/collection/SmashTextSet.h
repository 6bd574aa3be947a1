#pragma once
// The fight button's caption: the energy the fight takes, written each time the button shows.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace klonky {

class CharacterInfoScreen;
class Label;

class SmashTextSet : public Behaviour<SmashTextSet> {
  public:
    static const FieldList<SmashTextSet>& Fields();

    CharacterInfoScreen* charInfoScreen = nullptr;
    Label* buttonText = nullptr;

    void OnEnable() override;
};

}  // namespace klonky
