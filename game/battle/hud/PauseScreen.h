#pragma once
// The pause overlay: the volume slider (heard at once, stored on closing) and the way out of
// the battle, or of the gauntlet run in its gauntlet form. The battle goes on beneath it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleScreen;
class BattleTournament;
class Label;
class Slider;

class PauseScreen : public Behaviour<PauseScreen> {
  public:
    static const FieldList<PauseScreen>& Fields();
    void Awake() override;
    void OnEnable() override;

    void Close();
    void Abandon();

    Slider* volumeSlider = nullptr;
    // In a gauntlet the way out ends the run, and says so.
    Label* abandonText = nullptr;
    BattleScreen* battleScreen = nullptr;
    // The tournament of the battle, kept for the screens that follow.
    const BattleTournament* tournament = nullptr;

  private:
    Subscription volumeChanged;
};

}  // namespace klonky
