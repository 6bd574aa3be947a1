#pragma once
// Closes the panel it sits on: a click of the button on the same object hides that object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class CloseButton : public Behaviour<CloseButton> {
  public:
    static const FieldList<CloseButton>& Fields();

    void Awake() override;
    void OnDestroy() override;
    void CloseClick();

  private:
    Subscription clicked;
};

}  // namespace klonky
