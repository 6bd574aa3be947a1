#pragma once
// The move description popup: the move's picture and name, its power, accuracy and cooldown,
// and what it does, opened by holding a move button; one per battle screen.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Singleton.h"

namespace klonky {

class Image;
class Label;
class MoveInfo;

class MoveInfoPanel : public Behaviour<MoveInfoPanel> {
  public:
    static const FieldList<MoveInfoPanel>& Fields();
    static MoveInfoPanel* Instance() { return Singleton<MoveInfoPanel>::Registered(); }
    void Awake() override { Singleton<MoveInfoPanel>::Register(this); }
    void OnDestroy() override { Singleton<MoveInfoPanel>::Unregister(this); }

    void SetMove(const MoveInfo& move);
    // The close button.
    void Pressed();
    void EscapeTutorial() { Displayed.Invoke(); }
    bool Open() const;

    Label* nameText = nullptr;
    Label* descriptionText = nullptr;
    Label* cooldownText = nullptr;
    Image* icon = nullptr;  // the disc in the kind's colours behind the picture
    Label* picture = nullptr;
    Label* powerText = nullptr;
    Label* accuracyText = nullptr;
    Event<> Displayed;

  private:
};

}  // namespace klonky
