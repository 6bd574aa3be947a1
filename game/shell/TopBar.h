#pragma once
// The bar at the top of the menu screens: coins, gems, the player's level and a back button.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class Label;

class TopBar : public Behaviour<TopBar> {
  public:
    // Nothing is declared: the scene's one bar is built in code, never copied.
    static const FieldList<TopBar>& Fields();

    // The widgets the bar drives; the view sets them.
    Label* coinsLabel = nullptr;
    Label* gemsLabel = nullptr;
    Label* levelLabel = nullptr;
    Button* backButton = nullptr;
    // The level badge: it leads to the player-level screen.
    Button* levelButton = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void EnableBackButton(bool canPressBack);

  private:
    void ShowLevel();
    Subscription levelChanged;
    Subscription back;
    Subscription levelPressed;
};

}  // namespace klonky
