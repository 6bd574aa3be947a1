#pragma once
// A move button: the move's picture, name and kind colour, its power, and its cooldown in
// turns (greyed while it cools down). A quick tap makes the move; holding it for 0.35 s opens its
// description.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "game/battle/hud/MoveLook.h"

namespace klonky {

class Button;
class Image;
class Label;
class MoveInfo;
class MoveInfoPanel;
class Pulse;

class MoveButton : public Behaviour<MoveButton> {
  public:
    static constexpr float HOLD_TIME = 0.35f;
    static constexpr Color COOLING_TINT{102, 102, 102, 255};  // 0.4 grey

    static const FieldList<MoveButton>& Fields();
    // After the frame's routines, which switch the buttons on and off: the labels dim with
    // their button in the same frame.
    void LateUpdate() override;

    void SetMove(MoveInfo& moveInfo);
    void Clear();
    MoveInfo* Move() const { return move; }
    bool Pressing() const { return pressing; }
    // White, or the cooling grey.
    Color Shade() const { return shade; }

    // The button's pointer: down, leaving, click.
    void Pressed();
    void Released() { pressing = false; }
    void Clicked();

    Image* background = nullptr;
    Label* cooldownText = nullptr;
    Label* nameText = nullptr;
    Button* button = nullptr;
    MoveInfoPanel* moveInfoPanel = nullptr;
    std::vector<Label*> otherLabels;
    Label* typeIcon = nullptr;
    Label* powerText = nullptr;
    GameObject* powerBadge = nullptr;  // hidden for a move with no power to show

    // A tap that makes the move: the battle screen's TriggerUserMove listens.
    Event<MoveInfo&> MoveChosen;

  private:
    // The button's pointer events, once it is linked.
    void Listen();
    void Refresh();
    Routine Hold();

    MoveInfo* move = nullptr;
    bool pressing = false;
    bool listening = false;
    MoveLook look = MoveLook::Of(MoveType::BASIC_ATTACK);
    Color shade{};
    Subscription coolDownChanged;
    Subscription down, exit, click;
};

}  // namespace klonky
