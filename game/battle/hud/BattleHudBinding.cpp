/*
 * Connects the built widgets to the battle screen and to the two monsters fighting on it. Bind
 * stores the screen and makes the lasting subscriptions: clicks go out to the screen or a panel,
 * and the screen's events come back as visibility, pulses and button states. LinkMonsters points
 * the widgets at the current pair and makes the per-battle subscriptions, which Unlink drops again
 * while Bind's stay, so another pair can be linked later. Bind has to come first, because the
 * other methods read the stored screen; the two per-frame methods do nothing until then.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Pulse.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/camera/GameCameraController.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/hud/BattleIntro.h"
#include "game/battle/hud/BattleLogView.h"
#include "game/battle/hud/HealthBar.h"
#include "game/battle/hud/ItemPanel.h"
#include "game/battle/hud/MoveButton.h"
#include "game/battle/hud/MoveInfoPanel.h"
#include "game/battle/hud/PauseScreen.h"
#include "game/battle/hud/RampageBar.h"
#include "game/battle/hud/TrainingHud.h"
#include "game/battle/stage/CityBattleStage.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// Gives null when the path or its Button is missing. Bind uses the result directly, so a widget's
// child names must match the paths given there.
Button* ButtonIn(GameObject& parent, std::string_view path) {
    GameObject* o = parent.Find(path);
    return o ? o->GetComponent<Button>() : nullptr;
}

// The Pulse component is added the first time a pulse is switched on. Switching off an object that
// never pulsed adds nothing.
void SetPulse(GameObject& target, bool on) {
    auto* pulse = target.GetComponent<Pulse>();
    if (!pulse && on) pulse = &target.AddComponent<Pulse>(0.07f, 0.9f);
    if (pulse) pulse->SetEnabled(on);
}

}  // namespace

void BattleHud::Bind(BattleScreen& bound) {
    screen = &bound;
    BattleScreen* s = screen;
    if (BattleLog* log = BattleLog::Instance()) battleLog->Bind(*log);

    for (MoveButton* button : moveButtons)
        Keep(button->MoveChosen.Subscribe([s](MoveInfo& move) { s->TriggerUserMove(move); }));
    Keep(rampageButton->Clicked.Subscribe([s] { s->TriggerRampage(); }));
    Keep(itemButton->Clicked.Subscribe([s] { s->ToggleItemPanel(); }));
    Keep(pauseButton->Clicked.Subscribe([s] { s->PauseClicked(); }));
    // Closing goes through the same screen toggle as the item button; the panel's visibility is
    // changed in the ItemPanelChanged handler below.
    Keep(itemPanel->closeButton->Clicked.Subscribe([s] { s->ToggleItemPanel(); }));
    GameObject& buy = itemPanel->buyPanel->gameObject();
    BuyItemPanel* buyPanel = itemPanel->buyPanel;
    Keep(ButtonIn(buy, "buyButton")->Clicked.Subscribe([buyPanel] { buyPanel->Buy1(); }));
    Keep(ButtonIn(buy, "closeButton")->Clicked.Subscribe([buyPanel] { buyPanel->Close(); }));
    MoveInfoPanel* info = moveInfoPanel;
    Keep(ButtonIn(info->gameObject(), "card/closeButton")->Clicked.Subscribe([info] {
        info->Pressed();
    }));
    PauseScreen* pause = pauseScreen;
    Keep(ButtonIn(pause->gameObject(), "card/resumeButton")->Clicked.Subscribe([pause] {
        pause->Close();
    }));
    Keep(ButtonIn(pause->gameObject(), "card/abandonButton")->Clicked.Subscribe([pause] {
        pause->Abandon();
    }));

    Keep(s->HudLinked.Subscribe([this] { LinkMonsters(); }));
    Keep(s->HudUnlinking.Subscribe([this] { Unlink(); }));
    Keep(s->ButtonsRefreshed.Subscribe([this] { RefreshButtons(); }));
    Keep(s->PhaseChanged.Subscribe([this](TurnPhase phase) {
        // The lessons' pulses stop once their phase is over.
        if (phase != TurnPhase::AwaitingFirstMoveTutorial)
            SetPulse(moveButtons[0]->gameObject(), false);
        // Each pulse survives only its own phase: entering PotionTutorial stops the first move
        // button but leaves the item button pulsing.
        if (phase != TurnPhase::PotionTutorial) SetPulse(itemButton->gameObject(), false);
    }));
    // The overlay's enum value is the array index, so the enum and the six slots must stay in the
    // same order. An empty slot is skipped.
    Keep(s->OverlayChanged.Subscribe([this](BattleScreen::Overlay overlay, bool shown) {
        if (GameObject* o = overlays[static_cast<size_t>(overlay)]) o->SetActive(shown);
    }));
    Keep(s->PulseStarted.Subscribe([this](BattleScreen::Pulse pulse) {
        SetPulse(pulse == BattleScreen::Pulse::MoveButton1 ? moveButtons[0]->gameObject()
                                                           : itemButton->gameObject(),
                 true);
    }));
    // Both events ignore their argument, because visibility depends on the two flags together. The
    // screen's getters must therefore hold the new values before either event is raised.
    Keep(s->HudRootChanged.Subscribe([this](bool) { ShowHuds(); }));
    Keep(s->BattleHudChanged.Subscribe([this](bool) { ShowHuds(); }));
    Keep(s->ItemPanelChanged.Subscribe([this](bool shown) {
        itemPanel->gameObject().SetActive(shown);
        // With a monster missing the panel still opens, but its contents are not refreshed.
        if (shown && screen->MyMonster() && screen->EnemyMonster())
            itemPanel->UpdateInfo(*screen->MyMonster(), *screen->EnemyMonster(),
                                  screen->CurrentTurnPhase() == TurnPhase::PotionTutorial,
                                  screen->potionPrefab);
    }));
    Keep(s->PauseScreenChanged.Subscribe(
        [this](bool shown) { pauseScreen->gameObject().SetActive(shown); }));
    Keep(s->IntroStarted.Subscribe([this] {
        // Shows the HUD root directly, whatever the screen's two flags say; the next ShowHuds call
        // applies the flags again.
        hudRoot->SetActive(true);
        if (screen->MyMonster() && screen->EnemyMonster())
            intro->PlayIntro(*screen->MyMonster(), *screen->EnemyMonster());
    }));
}

// Returns before touching anything if either monster is missing, so an earlier link stays as it
// was.
void BattleHud::LinkMonsters() {
    Monster* mine = screen->MyMonster();
    Monster* theirs = screen->EnemyMonster();
    if (!mine || !theirs) return;
    linkedMine = mine;
    playerBar->SetMonster(*mine, *theirs);
    enemyBar->SetMonster(*theirs, *mine);
    // Reads entries 0 to 3, so the monster's move list must have four.
    for (size_t i = 0; i < moveButtons.size(); ++i) moveButtons[i]->SetMove(mine->Moves()[i]);
    rampageBar->SetMonster(*mine, *screen);
    itemPanel->SetUp(items, *screen);
    pauseScreen->tournament = screen->Tournament();
    // Heavy blows of either monster's animation shake the battle camera.
    monsterSubscriptions.clear();
    // Null for any other kind of stage, and the shakes are then ignored. The stage is captured at
    // link time, while its camera holder is looked up for each effect.
    auto* stage = dynamic_cast<CityBattleStage*>(screen->Stage());
    for (Monster* m : {mine, theirs})
        monsterSubscriptions.push_back(m->CameraShake.Subscribe([stage](CameraEffect effect) {
            if (stage && stage->GameCameraHolder()) stage->GameCameraHolder()->PlayEffect(effect);
        }));
    RefreshButtons();
}

// Clearing linkedMine also keeps LateUpdate from unlinking again on the following frames.
void BattleHud::Unlink() {
    linkedMine = nullptr;
    playerBar->Clear();
    enemyBar->Clear();
    for (MoveButton* button : moveButtons) button->Clear();
    rampageBar->Clear();
    intro->Clear();
    monsterSubscriptions.clear();
}

void BattleHud::RefreshButtons() {
    bool battle = screen->BattleButtonsInteractable();
    // When only the basic attack is allowed, the four buttons become on, off, off, off.
    for (size_t i = 0; i < moveButtons.size(); ++i)
        moveButtons[i]->button->SetInteractable(battle ||
                                                (i == 0 && screen->BasicAttackInteractable()));
    itemButton->SetInteractable(screen->ItemButtonInteractable());
}

// Catches a battle cleared without HudUnlinking: the screen's current monster then no longer
// matches the linked one. Only the addresses are compared, so the old monster is not read here.
void BattleHud::LateUpdate() {
    if (screen && linkedMine && screen->MyMonster() != linkedMine) Unlink();
}

// At most one HUD is switched on: root and battle flags both set give the battle HUD, root alone
// gives the training HUD, and no root hides both.
void BattleHud::ShowHuds() {
    hudRoot->SetActive(screen->HudRootShown() && screen->BattleHudShown());
    trainingHud->gameObject().SetActive(screen->HudRootShown() && !screen->BattleHudShown());
}

void BattleHud::Update() {
    if (!screen) return;
    if (trainingHud->gameObject().ActiveSelf()) trainingHud->Refresh(*screen);
    for (auto [group, opacity] : {std::pair{criticalText, screen->CriticalTextOpacity()},
                                  std::pair{missText, screen->MissTextOpacity()}}) {
        // A fully faded text is deactivated: opacity 0 turns the object off, 0.4 shows it at alpha
        // 0.4.
        group->gameObject().SetActive(opacity > 0.0f);
        group->SetAlpha(opacity);
    }
}

}  // namespace klonky
