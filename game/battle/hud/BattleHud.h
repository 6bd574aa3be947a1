#pragma once
// game/battle/hud: the battle on screen. BattleHud builds the battle screen's widgets (health
// bars, move buttons, rampage meter, items, log, pause, revive, intro and the tutorial
// hints) and keeps them in step with the battle screen's events and the monsters.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleIntro;
class BattleLogView;
class BattleScreen;
class Button;
class CanvasGroup;
class HealthBar;
class Item;
class ItemPanel;
class MoveButton;
class Monster;
class MoveInfoPanel;
class PauseScreen;
class RampageBar;
class RevivePanelView;
class TrainingHud;

class BattleHud : public Behaviour<BattleHud> {
  public:
    // A copy is bound to nothing: the HUD is built for one screen.
    static const FieldList<BattleHud>& Fields();
    // Builds the widgets under the battle screen's object (which must sit under a canvas)
    // and binds them. `items`: the in-battle list, in shop order.
    static BattleHud& Build(BattleScreen& screen, const std::vector<Item*>& items);

    void Update() override;
    // A battle cleared by anyone lets go of its monsters before the frame is drawn.
    void LateUpdate() override;
    // Keeps a widget's subscription for as long as the HUD lives.
    // Lets go of both monsters: call when the battle is cleared, before they go.
    void Unlink();
    void Keep(Subscription subscription) { subscriptions.push_back(std::move(subscription)); }

    HealthBar* playerBar = nullptr;
    HealthBar* enemyBar = nullptr;
    std::array<MoveButton*, 4> moveButtons{};
    MoveInfoPanel* moveInfoPanel = nullptr;
    RampageBar* rampageBar = nullptr;
    Button* rampageButton = nullptr;
    Button* itemButton = nullptr;
    Button* pauseButton = nullptr;
    ItemPanel* itemPanel = nullptr;
    PauseScreen* pauseScreen = nullptr;
    RevivePanelView* revivePanel = nullptr;
    BattleLogView* battleLog = nullptr;
    BattleIntro* intro = nullptr;
    GameObject* hudRoot = nullptr;
    CanvasGroup* criticalText = nullptr;
    CanvasGroup* missText = nullptr;
    std::array<GameObject*, 6> overlays{};  // by BattleScreen::Overlay
    TrainingHud* trainingHud = nullptr;

  private:
    void Bind(BattleScreen& screen);
    void LinkMonsters();
    void RefreshButtons();
    // The battle or the training HUD, inside the root the close-ups hide.
    void ShowHuds();

    BattleScreen* screen = nullptr;
    Monster* linkedMine = nullptr;
    std::vector<Item*> items;
    std::vector<Subscription> subscriptions;
    std::vector<Subscription> monsterSubscriptions;
};

}  // namespace klonky
