/*
 * Runs a battle on screen, from placing the two fighters to handing over the result. SetUpMenu has
 * to come first, since SetUpBattle uses the plain stage and the revive panel without checking for
 * them; MyEnable then plays the intro and opens the screen to input. The current turn phase
 * decides which buttons are live, and an accepted tap starts a coroutine that moves the phase on.
 * Those coroutines are listed in battleRoutines, so ClearBattle and AbandonBattle can stop them
 * before the fighters they refer to change or go. The end passes through StartEndBattle, and
 * ClearBattle readies the screen for another battle.
 */
#include "game/battle/BattleScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/battle/AttackEffectPlayer.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleResults.h"
#include "game/battle/BattleStage.h"
#include "game/battle/BattleTournament.h"
#include "game/battle/GauntlettPerkPanel.h"
#include "game/battle/RevivePanel.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/monsters/StatusEffectManager.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/BGMManager.h"

namespace klonky {

using Tutorial = TutorialInfo::Tutorial;

BattleScreen::BattleScreen() = default;

// A copied screen shares the links of its template but none of its battle.
const FieldList<BattleScreen>& BattleScreen::Fields() {
    static const FieldList<BattleScreen> fields{
        Menu::Fields(),
        {Field<&BattleScreen::results>(), Field<&BattleScreen::potionPrefab>(),
         Ref<&BattleScreen::statusVisualsPrefab>(), Ref<&BattleScreen::gauntlettStagePrefab>(),
         Field<&BattleScreen::gauntlettEnemies>(), Field<&BattleScreen::statusEffectSpeedUp>(),
         Field<&BattleScreen::statusEffectDefenceUp>(),
         Field<&BattleScreen::statusEffectAttackUp>(),
         Field<&BattleScreen::statusEffectSpeedDown>(),
         Field<&BattleScreen::statusEffectDefenceDown>(),
         Field<&BattleScreen::statusEffectAttackDown>(), Ref<&BattleScreen::trainingStagePrefab>(),
         Ref<&BattleScreen::trainingCityPrefab>()}};
    return fields;
}

BattleScreen::~BattleScreen() = default;

// Looks for each child and component before making it, so a screen that already has them keeps its
// own and a second call adds no duplicates.
void BattleScreen::SetUpMenu() {
    GameObject& self = gameObject();
    // The plain stage stays for the screen's life, so battles without a stage of their own
    // reuse it instead of building one each time.
    GameObject* stageObject = self.Child("PlainStage");
    if (!stageObject) stageObject = &scene().CreateObject("PlainStage", &self);
    plainStage = stageObject->GetComponent<PlainBattleStage>();
    if (!plainStage) plainStage = &stageObject->AddComponent<PlainBattleStage>();
    GameObject* panelObject = self.Child("RevivePanel");
    if (!panelObject) panelObject = &scene().CreateObject("RevivePanel", &self);
    // Hidden before the panel is made: showing it starts the countdown and the revive music.
    panelObject->SetActive(false);
    revivePanel = panelObject->GetComponent<RevivePanel>();
    if (!revivePanel) revivePanel = &panelObject->AddComponent<RevivePanel>();
    revivePanel->battleScreen = this;
    SetUpGauntlettPanels();
    ListenForTrainingInput();
}

// ---- set-up and clearing ---------------------------------------------------------------

void BattleScreen::SetUpBattle(const BattleTournament& forTournament, int forRound,
                               Monster& monster) {
    // The tournament and the monster are kept by address and read again when EndBattle reports, so
    // both must outlive the battle.
    const BattleRound& round = forTournament.BattleRoundAt(forRound);
    // Tested before any state changes: a round without an enemy leaves the screen as it was. The
    // caller gets no return value, just the log line.
    if (!round.EnemyPrefab) {
        Log::Error("Round " + std::to_string(forRound) + " of " + forTournament.TournamentName() +
                   " has no enemy");
        return;
    }
    training = false;
    gauntlett = false;
    turnCount = 0;
    SetPauseShown(false);
    monsterPrefab = &monster;

    // The stage has to be chosen before the fighters: its holders say where they stand, and its
    // miss rule is passed on to both of them.
    UseStage(forTournament.BattleStagePrefab(), forTournament.TournamentName());
    battleStage->SetBattlePosition(forTournament.BattlePosition());
    ListenToStageCamera();

    tournament = &forTournament;
    roundNumber = forRound;

    PlaceMyMonster(monster);

    enemyMonster = &TakeFighter(*round.EnemyPrefab, battleStage->EnemyHolder());
    enemyMonster->SetMovesCanMiss(battleStage->MovesCanMiss());
    enemyMonster->SetIsEnemy(true);
    enemyMonster->InstantiateMaterials();
    // Each battle plays on its own copy of the controller.
    enemyAI =
        round.EnemyController ? *round.EnemyController : EnemyAI(enemyMonster->AIController());
    // Read from the copy chosen above, so a round's own controller also decides the enemy's
    // settings; the monster's AIController counts only when the round names none.
    AIControllerSettings settings = enemyAI.Settings();
    enemyMonster->SetAIControlled(round.EnemyLevel, &settings);

    LinkHudToMonsters();
    if (BattleLog* log = BattleLog::Instance()) {
        log->ClearLog();
        log->SetNextLine("Battle Commence");
    }
    revivePanel->ResetValues();
}

// The battle's stage: a copy of `prefab` when it has one, else the plain stage.
void BattleScreen::UseStage(const GameObject* prefab, const std::string& stageOwner) {
    // The fallback is set first, so a prefab that turns out to have no BattleStage still leaves a
    // usable stage behind.
    battleStage = plainStage;
    if (prefab) {
        GameObject& stageObject = scene().Instantiate(*prefab);
        stageObject.SetActive(true);
        if (auto* stage = stageObject.GetComponentInChildren<BattleStage>()) {
            battleStage = stage;
        } else {
            Log::Error("The stage of " + stageOwner + " has no BattleStage");
            // Once refused, the copy has no pointer left to it, and ClearBattle destroys just the
            // stage in battleStage, so it must go here.
            scene().Destroy(stageObject);
        }
    }
}

// The close-ups of the stage's camera hide the HUD.
void BattleScreen::ListenToStageCamera() {
    // Assigning the subscription drops the one to an earlier stage's camera. A move from STANDARD
    // to STAGE_RIGHT asks for the HUD twice, and SetHudRoot raises no event for the second; a
    // position outside the three listed hides it.
    cameraMoved = battleStage->Camera().CameraMoved.Subscribe([this](CameraPosition position) {
        Log::Info("Camera Moved");
        SetHudRoot(position == CameraPosition::STANDARD ||
                   position == CameraPosition::STAGE_RIGHT || position == CameraPosition::TRAINING);
    });
}

// Needs battleStage set, for the holder and the miss rule. The monster passed in is the template;
// the fighter that plays is the one returned.
Monster& BattleScreen::PlaceMyMonster(Monster& monster) {
    myMonster = &TakeFighter(monster, battleStage->PlayerHolder());
    myMonster->SetMovesCanMiss(battleStage->MovesCanMiss());
    return *myMonster;
}

// Ties the two fighters to each other and to the HUD, so both must be in place. The old
// subscriptions go first, which lets it run again within a battle without a hit being reported
// twice.
void BattleScreen::LinkHudToMonsters() {
    mySide.criticalHit.Reset();
    mySide.missed.Reset();
    enemySide.criticalHit.Reset();
    enemySide.missed.Reset();
    auto critical = [this] {
        if (BattleLog* log = BattleLog::Instance())
            log->SetNextLine(std::string(BattleLog::CRITICAL_HIT_COLOR) + "Critical hit!");
        // Both sides share one text and one opacity. A second critical hit during a fade has to
        // stop the first, or two routines would write the same value in the same frame.
        if (criticalFade) StopRoutine(criticalFade);
        criticalFade = StartRoutine(FadeText(criticalTextOpacity));
        CriticalHitShown.Invoke();
    };
    auto missed = [this] {
        if (missFade) StopRoutine(missFade);
        missFade = StartRoutine(FadeText(missTextOpacity));
        MissShown.Invoke();
    };
    mySide.criticalHit = myMonster->CriticalHitLanded.Subscribe(critical);
    enemySide.criticalHit = enemyMonster->CriticalHitLanded.Subscribe(critical);
    mySide.missed = myMonster->MoveMissed.Subscribe(missed);
    enemySide.missed = enemyMonster->MoveMissed.Subscribe(missed);
    myMonster->SetEnemy(enemyMonster);
    enemyMonster->SetEnemy(myMonster);
    SetItemPanelShown(false);
    GiveStatusVisuals(*myMonster);
    GiveStatusVisuals(*enemyMonster);
    // Made once for each side and kept until ClearBattle resets the sides, so linking again in the
    // same battle reuses them.
    if (!mySide.attackEffects) mySide.attackEffects = battleStage->CreateAttackEffects();
    if (!enemySide.attackEffects) enemySide.attackEffects = battleStage->CreateAttackEffects();
    // Raised last, so that listeners find the enemies set and the status visuals and attack
    // effects already given out.
    HudLinked.Invoke();
}

// Leaves a monster alone if it already has a manager. With no prefab it gets none, and
// PlayItemVisuals then skips that side.
void BattleScreen::GiveStatusVisuals(Monster& monster) {
    if (monster.GetStatusEffectManager() || !statusVisualsPrefab) return;
    GameObject& visuals = scene().Instantiate(*statusVisualsPrefab, &monster.gameObject());
    visuals.SetActive(true);
    monster.SetStatusEffectManager(visuals.GetComponentInChildren<StatusEffectManager>());
}

// Undoes a battle, and does no harm when there is none, as the fighters, stage and panel are
// checked for null. The routines are stopped first because they hold references to the fighters
// released further down.
void BattleScreen::ClearBattle() {
    for (RoutineHandle handle : battleRoutines) StopRoutine(handle);
    battleRoutines.clear();
    endingBattle = false;
    cameraMoved.Reset();
    ClearTraining();
    // A fresh Side drops the subscriptions and the attack effects while the fighters and the stage
    // they came from still exist.
    mySide = Side{};
    enemySide = Side{};
    // Raised before the release, so listeners can still reach the monsters to let go of them.
    if (myMonster || enemyMonster) HudUnlinking.Invoke();
    if (myMonster) ReleaseFighter(*myMonster);
    if (enemyMonster) ReleaseFighter(*enemyMonster);
    // The plain stage belongs to the screen and is used again; a stage copied from a prefab
    // belongs to this battle and goes with it.
    if (battleStage && battleStage != plainStage) scene().Destroy(battleStage->gameObject());
    myMonster = nullptr;
    enemyMonster = nullptr;
    battleStage = nullptr;
    if (revivePanel) revivePanel->gameObject().SetActive(false);
}

// A monster other than myMonster gets the enemy side's effects. Without a stage, the camera and
// stage fields keep their defaults.
MoveContext BattleScreen::MoveContextOf(Monster& monster) {
    MoveContext context;
    if (battleStage) {
        context.camera = &battleStage->Camera();
        context.stage = battleStage;
    }
    context.attackEffects = (&monster == myMonster ? mySide : enemySide).attackEffects.get();
    return context;
}

// ---- showing -----------------------------------------------------------------------------

void BattleScreen::MyEnable() {
    ended = false;
    Menu::MyEnable();
    // The flag comes from the set-up, which therefore has to run before the screen is enabled.
    if (training) {
        battleHudShown = false;
        SetOverlay(Overlay::Training, !SaveData::TrainingComplete());
        StartTrainingView();
    } else {
        IntroStarted.Invoke();
        battleHudShown = true;
        SetOverlay(Overlay::Training, false);
    }
    BattleHudChanged.Invoke(battleHudShown);
    PageViewed.Invoke(PAGE_NAME);
    for (Overlay overlay : {Overlay::FirstMove, Overlay::FirstDamage, Overlay::SecondMove,
                            Overlay::Potion, Overlay::Rampage})
        SetOverlay(overlay, false);
    // Intro has no case of its own in RefreshButtons, so this locks the buttons until IntroRoutine
    // opens them. A training session gets no intro routine.
    SetCurrentTurnPhase(TurnPhase::Intro);
    if (!training) StartBattleRoutine(IntroRoutine());
    criticalTextOpacity = 0.0f;
    missTextOpacity = 0.0f;
    revivePanel->gameObject().SetActive(false);
    gauntlettPerkPanel->gameObject().SetActive(false);
    if (BattleLog* log = BattleLog::Instance()) {
        if (SaveData::ShowBattleLog())
            log->Show(SaveData::BattleLogLines());
        else
            log->Hide();
        log->ClearLog();
    }
}

void BattleScreen::MyUpdate() {
    if (training) {
        UpdateTraining();
        return;
    }
    if (statTextsShown && myMonster && enemyMonster) {
        myStatsText = myMonster->GetFormattedStats();
        enemyStatsText = enemyMonster->GetFormattedStats();
    }
}

// Hands input over after the intro. A player who has not finished the first-move lesson gets a
// phase in which the basic attack is the one live button, with its pulse and overlay. As a battle
// routine it is stopped by ClearBattle, so a cleared battle cannot be opened to input later.
Routine BattleScreen::IntroRoutine() {
    co_await Seconds(INTRO_TIME);
    if (TutorialInfo::CompletedTutorial(Tutorial::FIRST_MOVE)) {
        SetCurrentTurnPhase(TurnPhase::AwaitingInput);
    } else {
        SetOverlay(Overlay::FirstMove, true);
        PulseStarted.Invoke(Pulse::MoveButton1);
        SetCurrentTurnPhase(TurnPhase::AwaitingFirstMoveTutorial);
    }
}

// ---- phase and buttons -------------------------------------------------------------------

void BattleScreen::SetCurrentTurnPhase(TurnPhase phase) {
    // The phase is stored before the buttons are worked out from it, and PhaseChanged comes last,
    // so its listeners read button flags that already fit the new phase. Setting the same phase
    // again still raises both events.
    currentTurnPhase = phase;
    RefreshButtons();
    PhaseChanged.Invoke(phase);
}

void BattleScreen::RefreshButtons() {
    switch (currentTurnPhase) {
        case TurnPhase::AwaitingFirstMoveTutorial:
            battleButtonsInteractable = false;
            itemButtonInteractable = false;
            basicAttackInteractable = true;
            break;
        case TurnPhase::AwaitingSecondMoveTutorial:
        case TurnPhase::AwaitingInput:
            battleButtonsInteractable = true;
            basicAttackInteractable = true;
            // Items stay locked in ordinary turns until the potion lesson has been completed.
            itemButtonInteractable = TutorialInfo::CompletedTutorial(Tutorial::POTION);
            break;
        // Sets the item button alone; the other two flags keep what the previous phase gave them.
        // Entered from MyAttack, where all three are off, it leaves just the item button live.
        case TurnPhase::PotionTutorial:
            itemButtonInteractable = true;
            break;
        // Phases not named above, such as Intro, MyAttack, WaitForItem and BattleOver, lock
        // everything. A new phase that should take taps needs its own case.
        default:
            battleButtonsInteractable = false;
            basicAttackInteractable = false;
            itemButtonInteractable = false;
            break;
    }
    ButtonsRefreshed.Invoke();
}

bool BattleScreen::RampageReady(const Monster& monster) const {
    // A full bar is not enough. At 1.0 in AwaitingInput with the potion lesson undone the answer
    // is no; in RampageTutorial the same bar gives yes.
    return monster.RampagePerc() >= 1.0f && (currentTurnPhase == TurnPhase::RampageTutorial ||
                                             TutorialInfo::CompletedTutorial(Tutorial::POTION));
}

void BattleScreen::SetOverlay(Overlay overlay, bool shown) {
    // The enum value is the index, so the array needs a slot for every Overlay. A call that
    // changes nothing raises no event, which lets MyEnable hide overlays without asking which are
    // up.
    bool& slot = overlays[static_cast<size_t>(overlay)];
    if (slot == shown) return;
    slot = shown;
    OverlayChanged.Invoke(overlay, shown);
}

void BattleScreen::SetHudRoot(bool shown) {
    if (hudRootShown == shown) return;
    hudRootShown = shown;
    HudRootChanged.Invoke(shown);
}

// Unlike SetHudRoot and SetOverlay, this raises its event even when the value stays the same;
// SetPauseShown does too.
void BattleScreen::SetItemPanelShown(bool shown) {
    itemPanelShown = shown;
    ItemPanelChanged.Invoke(shown);
}

void BattleScreen::SetPauseShown(bool shown) {
    pauseShown = shown;
    PauseScreenChanged.Invoke(shown);
}

// Holds the text, then fades it over half a second. With frames of 0.125 s, t grows by 0.25 a
// frame and the opacity goes 0.75, 0.5, 0.25, 0; the clamp makes it end at exactly 0. The fades
// are not in battleRoutines, so clearing a battle does not stop them, and the opacity referred to
// must live as long as the routine, as the screen's own fields do.
Routine BattleScreen::FadeText(float& opacity) {
    opacity = 1.0f;
    co_await Seconds(CRITICAL_TEXT_HOLD);
    float t = 0.0f;
    while (t < 1.0f) {
        t = std::min(t + 2.0f * Time::DeltaTime(), 1.0f);
        opacity = 1.0f - t;
        co_await NextFrame();
    }
}

RoutineHandle BattleScreen::StartBattleRoutine(Routine routine) {
    // Finished handles are dropped on each start, so the list does not grow with every turn of a
    // long battle.
    std::erase_if(battleRoutines,
                  [&](RoutineHandle h) { return !scene().Routines().IsRunning(h); });
    RoutineHandle handle = StartRoutine(std::move(routine));
    if (handle) battleRoutines.push_back(handle);
    return handle;
}

// ---- the player's taps -------------------------------------------------------------------

void BattleScreen::TriggerUserMove(MoveInfo& moveInfo) {
    if (!myMonster || !enemyMonster) return;
    // The move's routine is built before StartTurn has looked at the phase; if the turn is
    // refused, it is dropped there.
    StartTurn(PerformMove(*myMonster, *enemyMonster, moveInfo, MoveContextOf(*myMonster)), false);
}

void BattleScreen::TriggerRampage() {
    if (!myMonster || !enemyMonster || myMonster->RampagePerc() < 1.0f) return;
    TutorialInfo::SetCompletedTutorial(Tutorial::RAMPAGE);
    SetOverlay(Overlay::Rampage, false);
    StartTurn(PerformRampage(*myMonster, *enemyMonster, MoveContextOf(*myMonster)), true);
}

void BattleScreen::StartTurn(Routine playerMove, bool forcedFirst) {
    SetOverlay(Overlay::SecondMove, false);
    TurnPhase phase = currentTurnPhase;
    if (phase != TurnPhase::AwaitingInput && phase != TurnPhase::RampageTutorial &&
        phase != TurnPhase::AwaitingFirstMoveTutorial)
        return;
    // One turn at a time: a picked perk hands input back a frame before its turn has run its
    // last rules, which must not land on the next turn.
    if (TurnRunning()) return;
    if (phase == TurnPhase::AwaitingFirstMoveTutorial) {
        TutorialInfo::SetCompletedTutorial(Tutorial::FIRST_MOVE);
        SetOverlay(Overlay::FirstMove, false);
    }
    // Counted after the refusals, so a quick double tap makes one turn: the second tap finds the
    // phase at MyAttack and returns.
    ++turnCount;
    // Set before the routine starts, so that it cannot overwrite a phase the routine sets itself.
    SetCurrentTurnPhase(TurnPhase::MyAttack);
    turnRoutine = StartBattleRoutine(TurnRoutine(std::move(playerMove), forcedFirst));
}

bool BattleScreen::TurnRunning() const {
    // The handle is not cleared when a turn ends or is stopped, so the scheduler has to be asked;
    // an empty handle means no turn has been started yet.
    return turnRoutine && scene().Routines().IsRunning(turnRoutine);
}

void BattleScreen::UseItem(Item& item) {
    if (!myMonster || !enemyMonster) return;
    // Compared by address: the lesson counts as done for the very item object the screen links to,
    // not for another of the same kind.
    if (&item == potionPrefab) TutorialInfo::SetCompletedTutorial(Tutorial::POTION);
    StartBattleRoutine(ItemRoutine(item));
}

Routine BattleScreen::ItemRoutine(Item& item) {
    SetCurrentTurnPhase(TurnPhase::WaitForItem);
    TopBarRequested.Invoke(false);
    SetItemPanelShown(false);
    co_await item.DoAction(*myMonster, *enemyMonster);
    // Spent after the action has finished. If the battle is cleared or abandoned during the
    // action, this routine is stopped and the item stays in stock.
    item.ConsumeOne();
    if (BattleLog* log = BattleLog::Instance())
        log->SetNextLine(std::string(BattleLog::CHARACTER_NAME_COLOR) + myMonster->CharacterName() +
                         std::string(BattleLog::WHITE_COLOR) + " used " +
                         std::string(BattleLog::ITEM_COLOR) + item.DisplayName());
    co_await PlayItemVisuals(item, *myMonster, *enemyMonster);
    // The item leaves the turn to the player.
    SetCurrentTurnPhase(TurnPhase::AwaitingInput);
}

// Mirrors ItemRoutine with the fighters swapped, but leaves the phase at WaitForItem when it ends,
// so whoever awaits it has to set the next one.
Routine BattleScreen::EnemyItemUse(Item& item) {
    SetCurrentTurnPhase(TurnPhase::WaitForItem);
    TopBarRequested.Invoke(false);
    SetItemPanelShown(false);
    // The AI's items come from its controller, never from the player's stock.
    co_await item.DoAction(*enemyMonster, *myMonster);
    if (BattleLog* log = BattleLog::Instance())
        log->SetNextLine(std::string(BattleLog::CHARACTER_NAME_COLOR) +
                         enemyMonster->CharacterName() + std::string(BattleLog::WHITE_COLOR) +
                         " used " + std::string(BattleLog::ITEM_COLOR) + item.DisplayName());
    co_await PlayItemVisuals(item, *enemyMonster, *myMonster);
}

// Every flash of an item tints the player's monster's material, whichever side used it.
Routine BattleScreen::PlayItemVisuals(Item& item, Monster& user, Monster& other) {
    // The effects are awaited one after another, the user's before the other side's, so an item
    // with several takes the sum of their times.
    if (StatusEffectManager* visuals = user.GetStatusEffectManager())
        for (StatusEffects effect : item.EffectOnMe)
            co_await visuals->PlayStatusEffect(effect, &myMonster->View());
    if (StatusEffectManager* visuals = other.GetStatusEffectManager())
        for (StatusEffects effect : item.EffectOnEnemy)
            co_await visuals->PlayStatusEffect(effect, &myMonster->View());
}

// The top bar is shown for as long as the panel is open. Opening the panel also takes down the
// potion lesson's overlay.
void BattleScreen::ToggleItemPanel() {
    if (!itemPanelShown) {
        TopBarRequested.Invoke(true);
        SetItemPanelShown(true);
        SetOverlay(Overlay::Potion, false);
    } else {
        SetItemPanelShown(false);
        TopBarRequested.Invoke(false);
    }
}

void BattleScreen::PauseClicked() {
    SetPauseShown(true);
}

void BattleScreen::DevelopmentHit() {
    if (enemyMonster) enemyMonster->Hurt(DEVELOPMENT_HIT_DAMAGE);
}

void BattleScreen::BackPressed() {
    Log::Info("Pause Clicked");
    Menu::BackPressed();
    // Toggles, so a second press closes the pause screen, whereas PauseClicked can just open it.
    SetPauseShown(!pauseShown);
}

void BattleScreen::AbandonBattle() {
    if (!myMonster) return;
    // A battle already ending is decided: its end runs on and reports that result, once.
    if (endingBattle) return;
    // Nothing of the turn under the pause screen may go on into a battle that has ended.
    for (RoutineHandle handle : battleRoutines) StopRoutine(handle);
    battleRoutines.clear();
    // A tournament result is read from the monsters' health, so the player's monster has to be
    // down for this to count as a loss. DontReviveMe then goes straight to the end without
    // offering a revive.
    myMonster->KillMonster();
    DontReviveMe();
}

// ---- revival -------------------------------------------------------------------------------

void BattleScreen::DontReviveMe() {
    // Both of these phases lock the buttons, so no tap can start a turn during the delay before
    // the result.
    SetCurrentTurnPhase(gauntlett ? TurnPhase::GauntlettOver : TurnPhase::BattleOver);
    revivePanel->gameObject().SetActive(false);
    StartEndBattle();
}

// A null item means a revive that takes nothing from the player's stock.
void BattleScreen::ReviveMe(Item* reviveItem) {
    revivePanel->gameObject().SetActive(false);
    StartBattleRoutine(StartRevive(reviveItem));
    // Showing the revive panel started its own music, so the battle's has to be brought back.
    if (BGMManager* music = BGMManager::Instance()) music->SwitchBGM(BGMManager::BGM::BATTLE);
}

Routine BattleScreen::StartRevive(Item* reviveItem) {
    if (reviveItem) {
        // The revive's own action runs on; the monster is back in this frame.
        StartBattleRoutine(reviveItem->DoAction(*myMonster, *enemyMonster));
        reviveItem->ConsumeOne();
    } else {
        myMonster->Revive(0.5f);
    }
    co_await Seconds(REVIVE_DELAY);
    // The turn that felled the monster may still be running (the damage lesson follows the
    // enemy's blow). Waiting for its end keeps one turn at a time: that turn finishes in
    // WaitOnRevive, as if the revive had come after it, and none of its end-of-turn rules can
    // land on the next turn.
    while (scene().Routines().IsRunning(turnRoutine)) co_await NextFrame();
    // The enemy may have fallen in the same turn as the player's monster. With health left it
    // fights on; at 0, an ordinary battle ends here with the revived monster standing, and a
    // gauntlet brings in the next enemy and offers a perk.
    if (enemyMonster->CurrentHealth() > 0) {
        SetCurrentTurnPhase(TurnPhase::AwaitingInput);
    } else if (!gauntlett) {
        SetCurrentTurnPhase(TurnPhase::BattleOver);
        LogFainted(*enemyMonster);
        StartEndBattle();
    } else {
        SetCurrentTurnPhase(TurnPhase::GauntlettNewEnemy);
        SpawnNextGauntlettMonster();
        SetCurrentTurnPhase(TurnPhase::GauntlettPerkPick);
        ShowGauntlettPerkPick();
    }
}

// ---- the end ---------------------------------------------------------------------------------

void BattleScreen::StartEndBattle() {
    // A battle ends once, however many paths reach its end.
    if (endingBattle) return;
    // Stays set until ClearBattle; SetUpBattle does not reset it, so a battle set up without
    // clearing the last one could not end.
    endingBattle = true;
    StartBattleRoutine(EndBattle());
}

Routine BattleScreen::EndBattle() {
    co_await Seconds(END_BATTLE_DELAY);
    // Checked after the delay, not before it. With nobody to take the results, the battle simply
    // stays as it is.
    if (!results || !myMonster || !monsterPrefab) co_return;
    if (gauntlett) {
        Log::Info("GAUNTLETT END");
        Log::Info("Template: " + monsterPrefab->CharacterName());
        Log::Info("Instance: " + myMonster->CharacterName());
        Log::Info("Enemies: " + std::to_string(enemies.size()));
        // In each branch the results call comes last, because its receiver may clear the battle,
        // after which the fighter pointers are null.
        results->ShowEndBattleScreenGauntlett(*monsterPrefab, *myMonster, enemies);
    } else if (training) {
        results->ShowEndTrainingScreen(*monsterPrefab, *myMonster, trainingScore,
                                       trainingXpCandies);
    } else {
        // This branch alone reads the tournament, the round and the enemy, which SetUpBattle
        // filled in.
        results->ShowEndBattleScreen(*monsterPrefab, *myMonster, *enemyMonster, *tournament,
                                     roundNumber);
    }
}

void BattleScreen::LogFainted(Monster& monster) {
    if (BattleLog* log = BattleLog::Instance())
        log->SetNextLine(std::string(BattleLog::CHARACTER_NAME_COLOR) + monster.CharacterName() +
                         std::string(BattleLog::WHITE_COLOR) + " fainted");
}

}  // namespace klonky
