#pragma once
// The battle: BattleScreen is the screen and the controller of a battle's turn state machine;
// with it live move resolution (PerformMove), the battle log, the enemy AI, the revive panel,
// the interfaces the presentation fills in (camera, stage, results, video) and the harness.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/EnemyAI.h"
#include "game/battle/PerformMove.h"
#include "game/battle/TurnPhase.h"
#include "game/monsters/StatusEffect.h"
#include "game/shell/Menu.h"

namespace klonky {

class AttackEffectPlayer;
class BattleResults;
class BattleStage;
class BattleTournament;
class GameObject;
class GauntletInfo;
class GauntlettPerkPanel;
class Item;
class Monster;
class MoveInfo;
class RevivePanel;
class TrainingTower;

class BattleScreen : public Behaviour<BattleScreen, Menu> {
  public:
    enum class Overlay { FirstMove, FirstDamage, SecondMove, Potion, Rampage, Training, COUNT };
    enum class Pulse { MoveButton1, ItemButton };
    // What the player may pick from after each gauntlet win, in value order.
    enum class GauntlettPerk {
        HEAL_50,
        HEAL_100,
        HEAL_200,
        MY_DEFENCE_UP,
        ENEMY_DEFENCE_DOWN,
        MY_ATTACK_UP,
        ENEMY_ATTACK_DOWN,
        MY_SPEED_UP,
        ENEMY_SPEED_DOWN,
        RESET_COOLDOWNS,
        FILL_RAMPAGE,
        COUNT
    };
    static constexpr int PERK_CHOICES = 3;
    using PerkChoice = std::array<GauntlettPerk, PERK_CHOICES>;
    // The perk's caption on the perk panel.
    static std::string_view PerkText(GauntlettPerk perk);

    static constexpr double INTRO_TIME = 2.0;
    static constexpr int DEVELOPMENT_HIT_DAMAGE = 9999;
    static constexpr double AFTER_MOVE_TIME = 1.0;
    static constexpr double FIRST_DAMAGE_TIME = 3.0;
    static constexpr double END_BATTLE_DELAY = 1.0;
    static constexpr double REVIVE_DELAY = 1.0;
    static constexpr float CRITICAL_TEXT_HOLD = 0.5f;
    // Below this many hit points the potion tutorial starts.
    static constexpr int POTION_TUTORIAL_HEALTH = 6;
    static constexpr std::string_view FREE_POTION_KEY = "FreePot";
    static constexpr std::string_view PAGE_NAME = "Battle Screen";

    BattleScreen();
    ~BattleScreen() override;
    static const FieldList<BattleScreen>& Fields();

    void SetUpMenu() override;
    void MyEnable() override;
    void MyUpdate() override;
    void BackPressed() override;
    // Development shortcut (F5 on a keyboard): 9999 damage to the enemy, to reach the end fast.
    void DevelopmentHit();

    // ---- a battle ----
    void SetUpBattle(const BattleTournament& tournament, int roundNumber, Monster& monster);
    // Destroys the stage (unless it is the screen's own), both monsters and every battle routine.
    void ClearBattle();
    Monster* MyMonster() const { return myMonster; }
    Monster* EnemyMonster() const { return enemyMonster; }
    Monster* MonsterPrefab() const { return monsterPrefab; }
    const BattleTournament* Tournament() const { return tournament; }
    int RoundNumber() const { return roundNumber; }
    BattleStage* Stage() const { return battleStage; }
    EnemyAI& EnemyController() { return enemyAI; }
    MoveContext MoveContextOf(Monster& monster);
    bool Gauntlett() const { return gauntlett; }
    bool Training() const { return training; }

    // ---- the gauntlet ----
    void SetUpGauntlett(Monster& monster);
    void SpawnNextGauntlettMonster();
    // Three different perks, in the order drawn from the battle's source.
    PerkChoice GetNextPerks();
    void ShowGauntlettPerkPick();
    // Taken only while the perk panel is up, so one win pays one perk.
    void TriggerPerk(GauntlettPerk perk);
    // The level of the next enemy to come in (one more than the enemies met so far).
    int GauntlettLevel() const { return gauntlettLevel; }
    // The run's enemy templates in the order met; the last is the one on the stage.
    const std::vector<const Monster*>& Enemies() const { return enemies; }
    GauntlettPerkPanel& PerkPanel() { return *gauntlettPerkPanel; }
    GauntletInfo& Info() { return *gauntletInfo; }

    // Turns started in this battle.
    int TurnCount() const { return turnCount; }
    TurnPhase CurrentTurnPhase() const { return currentTurnPhase; }
    // A turn's routine has not finished yet; no other turn starts until it has.
    bool TurnRunning() const;
    // Also refreshes which buttons take taps.
    void SetCurrentTurnPhase(TurnPhase phase);

    // ---- the player's taps ----
    void TriggerUserMove(MoveInfo& moveInfo);
    void TriggerRampage();
    void UseItem(Item& item);
    Routine EnemyItemUse(Item& item);
    void ToggleItemPanel();
    void PauseClicked();
    void AbandonBattle();
    // No item: the video revive.
    void ReviveMe(Item* reviveItem);
    void DontReviveMe();

    // ---- what the presentation shows ----
    bool BattleButtonsInteractable() const { return battleButtonsInteractable; }
    bool ItemButtonInteractable() const { return itemButtonInteractable; }
    bool BasicAttackInteractable() const { return basicAttackInteractable; }
    // Whether the rampage button takes a tap for `monster`'s meter: full, and the potion lesson
    // done, except in the rampage lesson, where the rampage is the only way on.
    bool RampageReady(const Monster& monster) const;
    bool OverlayShown(Overlay overlay) const { return overlays[static_cast<size_t>(overlay)]; }
    bool ItemPanelShown() const { return itemPanelShown; }
    bool PauseScreenShown() const { return pauseShown; }
    bool HudRootShown() const { return hudRootShown; }
    bool BattleHudShown() const { return battleHudShown; }
    float CriticalTextOpacity() const { return criticalTextOpacity; }
    float MissTextOpacity() const { return missTextOpacity; }
    RevivePanel& GetRevivePanel() { return *revivePanel; }
    // The stat texts are built every frame only while something shows them.
    void SetStatTextsShown(bool shown) { statTextsShown = shown; }
    const std::string& MyStatsText() const { return myStatsText; }
    const std::string& EnemyStatsText() const { return enemyStatsText; }

    Event<TurnPhase> PhaseChanged;
    Event<> ButtonsRefreshed;
    Event<Overlay, bool> OverlayChanged;
    Event<Pulse> PulseStarted;
    Event<> CriticalHitShown;
    Event<> MissShown;
    Event<bool> HudRootChanged;
    Event<bool> ItemPanelChanged;
    Event<bool> PauseScreenChanged;
    Event<bool> TopBarRequested;
    // The monsters are linked: health bars, move buttons and the rampage bar bind to them.
    Event<> HudLinked;
    // The battle's monsters are about to go: whatever shows them lets go of them, even while
    // hidden (a training shows the screen again without linking a battle first).
    Event<> HudUnlinking;
    // The versus banner starts with both monsters.
    Event<> IntroStarted;
    Event<std::string_view> PageViewed;
    // A finished battle goes to the results (after END_BATTLE_DELAY).
    BattleResults* results = nullptr;
    // The potion the tutorial hands out and whose use completes it.
    Item* potionPrefab = nullptr;
    // Copied onto each monster of a battle: its status visuals.
    const GameObject* statusVisualsPrefab = nullptr;
    // Every gauntlet run is fought on this stage; none: the plain stage.
    const GameObject* gauntlettStagePrefab = nullptr;
    // The catalogue's pick of the enemy for a gauntlet level.
    std::function<Monster*(int)> gauntlettEnemies;
    // What the status perks put on their target.
    StatusEffect statusEffectSpeedUp, statusEffectDefenceUp, statusEffectAttackUp,
        statusEffectSpeedDown, statusEffectDefenceDown, statusEffectAttackDown;
    // For the achievements: a run set up, and each enemy brought onto the stage (the first
    // of a run too).
    Event<> GauntlettStarted;
    Event<> GauntlettEnemySpawned;

    // ---- the training game (BattleScreenTraining.cpp) ----
    void SetUpTraining(Monster& monster);
    // One punch from the right or the left half: a tap, an arrow key or a shoulder button.
    void TrainingHit(bool right);
    TrainingTower* TrainingController() const { return timberController; }
    float TrainingTimeBar() const { return trainingTimeBar; }
    const std::string& TrainingScoreText() const { return trainingScoreText; }
    // The battle HUD (false: the training HUD) is the one on show.
    Event<bool> BattleHudChanged;
    // The tower's template, and the stage it stands on (none: the plain stage).
    const GameObject* trainingStagePrefab = nullptr;
    const GameObject* trainingCityPrefab = nullptr;

  private:
    struct Side {
        std::unique_ptr<AttackEffectPlayer> attackEffects;
        Subscription criticalHit;
        Subscription missed;
    };

    void SetUpGauntlettPanels();
    void UseStage(const GameObject* prefab, const std::string& stageOwner);
    void ListenToStageCamera();
    Monster& PlaceMyMonster(Monster& monster);
    // The battle's fighters (BattleFighters.cpp): a copy of the template, or a kept fighter
    // of an earlier battle reset to one; and kept (hidden) or destroyed when the battle ends.
    Monster& TakeFighter(const Monster& prefab, GameObject& holder);
    void ReleaseFighter(Monster& fighter);
    void UpdateTraining();
    void StartTrainingView();
    void ListenForTrainingInput();
    void ClearTraining();
    void LinkHudToMonsters();
    void GiveStatusVisuals(Monster& monster);
    void RefreshButtons();
    void SetOverlay(Overlay overlay, bool shown);
    void SetHudRoot(bool shown);
    void SetItemPanelShown(bool shown);
    void SetPauseShown(bool shown);
    void LogFainted(Monster& monster);
    void StartTurn(Routine playerMove, bool forcedFirst);
    void StartEndBattle();
    RoutineHandle StartBattleRoutine(Routine routine);
    Routine TurnRoutine(Routine playerMove, bool forcedFirst);
    Routine PlayerTurn(Routine playerMove);
    Routine EnemyTurn();
    Routine DamageTutorial();
    Routine IntroRoutine();
    Routine EndBattle();
    Routine ItemRoutine(Item& item);
    Routine StartRevive(Item* reviveItem);
    Routine PlayItemVisuals(Item& item, Monster& user, Monster& other);
    Routine FadeText(float& opacity);

    Monster* myMonster = nullptr;
    Monster* enemyMonster = nullptr;
    // Fighters of battles with nothing drawn, hidden under fighterRack for the next battle,
    // and those on the stage that were made from bare templates.
    std::vector<Monster*> keptFighters;
    std::vector<Monster*> bareFighters;
    GameObject* fighterRack = nullptr;
    Monster* monsterPrefab = nullptr;
    const BattleTournament* tournament = nullptr;
    int roundNumber = 0;
    BattleStage* battleStage = nullptr;
    BattleStage* plainStage = nullptr;
    EnemyAI enemyAI;
    Side mySide;
    Side enemySide;
    Subscription cameraMoved;
    TurnPhase currentTurnPhase = TurnPhase::Intro;
    int turnCount = 0;
    bool ended = false;
    bool endingBattle = false;
    bool gauntlett = false;
    bool training = false;
    std::vector<const Monster*> enemies;
    int gauntlettLevel = 1;
    GauntlettPerkPanel* gauntlettPerkPanel = nullptr;
    GauntletInfo* gauntletInfo = nullptr;
    // The training game's counts, handed to its results.
    int trainingScore = 0;
    int trainingXpCandies = 0;
    TrainingTower* timberController = nullptr;
    GameObject* trainingStage = nullptr;
    float trainingTimeBar = 1.0f;
    std::string trainingScoreText;
    Subscription trainingHalf;
    Subscription trainingKey;

    RevivePanel* revivePanel = nullptr;
    std::vector<RoutineHandle> battleRoutines;
    // The latest turn's routine; a revive hands input back only once it has ended.
    RoutineHandle turnRoutine;
    bool battleButtonsInteractable = false;
    bool itemButtonInteractable = false;
    bool basicAttackInteractable = false;
    std::array<bool, static_cast<size_t>(Overlay::COUNT)> overlays{};
    bool itemPanelShown = false;
    bool pauseShown = false;
    bool hudRootShown = true;
    bool battleHudShown = true;
    float criticalTextOpacity = 0.0f;
    float missTextOpacity = 0.0f;
    RoutineHandle criticalFade;
    RoutineHandle missFade;
    bool statTextsShown = false;
    std::string myStatsText;
    std::string enemyStatsText;
};

}  // namespace klonky
