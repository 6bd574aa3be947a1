/*
 * Binds one move to its button and sorts a press into a tap or a hold. SetMove subscribes to the
 * pointer and to the move's cooldown, then Refresh redraws on each cooldown change. The pressing
 * flag links the handlers: Pressed sets it, and leaving the button, a finished hold or an accepted
 * click clears it. LateUpdate carries the shade that Refresh stored over to the labels.
 */
#include "game/battle/hud/MoveButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Pulse.h"
#include "game/battle/hud/MoveInfoPanel.h"
#include "game/battle/hud/MoveLook.h"
#include "game/monsters/MoveInfo.h"

namespace klonky {

const FieldList<MoveButton>& MoveButton::Fields() {
    static const FieldList<MoveButton> fields{
        Ref<&MoveButton::background>(),    Ref<&MoveButton::cooldownText>(),
        Ref<&MoveButton::nameText>(),      Ref<&MoveButton::button>(),
        Ref<&MoveButton::moveInfoPanel>(), Ref<&MoveButton::otherLabels>(),
        Ref<&MoveButton::typeIcon>(),      Ref<&MoveButton::powerText>(),
        Ref<&MoveButton::powerBadge>()};
    return fields;
}

void MoveButton::Listen() {
    // SetMove calls this for every move it binds; the flag lets only the first call with a linked
    // button subscribe.
    if (!button || listening) return;
    listening = true;
    // The hold is timed here, so the button's own hold must not swallow the click.
    button->SetHoldSuppressesClick(false);
    down = button->PointerDown.Subscribe([this] { Pressed(); });
    exit = button->PointerExit.Subscribe([this] { Released(); });
    click = button->Clicked.Subscribe([this] { Clicked(); });
}

void MoveButton::SetMove(MoveInfo& moveInfo) {
    Listen();
    move = &moveInfo;
    if (nameText) nameText->SetText(moveInfo.moveName);
    look = MoveLook::Of(moveInfo.MoveTypeForUI);
    if (typeIcon) typeIcon->SetText(SpriteTag(MoveLook::IconOf(moveInfo)));
    std::string power = MoveLook::PowerText(moveInfo);
    if (powerText) powerText->SetText(power);
    if (powerBadge) powerBadge->SetActive(!power.empty());
    if (background) background->SetOutline(look.edge, 6);
    coolDownChanged = moveInfo.CoolDownChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

// The pointer subscriptions stay, but with move null a click is ignored and a hold opens nothing.
void MoveButton::Clear() {
    move = nullptr;
    coolDownChanged.Reset();
}

void MoveButton::Refresh() {
    if (!move) return;
    int left = move->CoolDownLeft();
    if (cooldownText) cooldownText->SetText(left != 0 ? MoveLook::CooldownText(left) : "");
    // The grey goes into the colour: the tint is the button's own (pressed, disabled).
    shade = left != 0 ? COOLING_TINT : Color{};
    if (!background) return;
    background->SetColor(look.top * shade);
    background->SetGradientBottom(look.bottom * shade);
}

void MoveButton::Pressed() {
    // A press on a disabled button leaves pressing false, so neither Hold nor Clicked acts on it.
    if (!button || !button->Interactable()) return;
    pressing = true;
    StartRoutine(Hold());
}

Routine MoveButton::Hold() {
    co_await Seconds(HOLD_TIME);
    if (pressing) {
        // move is tested again because Clear may have run during the wait.
        if (moveInfoPanel && move) moveInfoPanel->SetMove(*move);
        // Cleared so that the click on letting go fails the test in Clicked and does not also make
        // the move.
        pressing = false;
        if (auto* pulse = gameObject().GetComponent<Pulse>()) pulse->SetEnabled(false);
    } else if (moveInfoPanel) {
        // After a tap or a pointer that left early, this raises the panel's Displayed event
        // without opening it.
        moveInfoPanel->EscapeTutorial();
    }
}

void MoveButton::Clicked() {
    if (!move || !pressing) return;
    if (moveInfoPanel && moveInfoPanel->Open()) return;
    if (move->CoolDownLeft() != 0) return;
    // Cleared before the listeners run, so the Hold still waiting finds no press and leaves the
    // description shut.
    pressing = false;
    MoveChosen.Invoke(*move);
}

void MoveButton::LateUpdate() {
    if (!button || !background) return;
    // The labels dim with the button: greyed while cooling, the disabled colour when off.
    Color shown = button->Interactable() ? shade : button->DisabledColor();
    for (Label* label : otherLabels) label->SetTint(shown);
}

}  // namespace klonky
