/*
 * Awake ties the sibling Button's click to CloseClick and holds the subscription in clicked; the
 * handler captures this, so OnDestroy resets it before the component goes.
 */
#include "game/shell/CloseButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace klonky {

const FieldList<CloseButton>& CloseButton::Fields() {
    static const FieldList<CloseButton> fields{};
    return fields;
}

void CloseButton::Awake() {
    if (Button* button = gameObject().GetComponent<Button>())
        clicked = button->Clicked.Subscribe([this] { CloseClick(); });
}

void CloseButton::OnDestroy() {
    clicked.Reset();
}

void CloseButton::CloseClick() {
    gameObject().SetActive(false);
}

}  // namespace klonky
