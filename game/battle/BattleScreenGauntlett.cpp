// The gauntlet on the battle screen: a run's set-up on its own stage, one enemy after another
// at rising levels, and the perk picked after each win.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleStage.h"
#include "game/battle/GauntletInfo.h"
#include "game/battle/GauntlettPerkPanel.h"
#include "game/battle/RevivePanel.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"

namespace klonky {

namespace {

using Perk = BattleScreen::GauntlettPerk;

// Indexed by the enum's value, so captions must keep the enumerators' order: value 3,
// MY_DEFENCE_UP, reads "Defence Up". The assert below catches a missing or extra caption, but not
// two that are swapped.
constexpr std::string_view PERK_TEXTS[] = {
    "Heal 50",     "Heal 100",          "Heal 200", "Defence Up",       "Enemy Defence Down",
    "Attack Up",   "Enemy Attack Down", "Speed Up", "Enemy Speed Down", "Reset Cooldowns",
    "Fill Rampage"};
static_assert(std::size(PERK_TEXTS) == static_cast<size_t>(Perk::COUNT));

// A hidden child of the screen holding component T, made once.
template <typename T>
T& HiddenChild(Scene& scene, GameObject& parent, const std::string& name) {
    // Only a newly made object is hidden; a child found by name keeps whatever visibility it has,
    // so a repeated call can't close a panel that is up.
    GameObject* object = parent.Child(name);
    if (!object) {
        object = &scene.CreateObject(name, &parent);
        object->SetActive(false);
    }
    T* component = object->GetComponent<T>();
    return component ? *component : object->AddComponent<T>();
}

}  // namespace

std::string_view BattleScreen::PerkText(GauntlettPerk perk) {
    auto index = static_cast<size_t>(perk);
    // COUNT, or a value cast from outside the enum, gives an empty caption instead of a read past
    // the table.
    return index < std::size(PERK_TEXTS) ? PERK_TEXTS[index] : std::string_view{};
}

void BattleScreen::SetUpGauntlettPanels() {
    gauntlettPerkPanel =
        &HiddenChild<GauntlettPerkPanel>(scene(), gameObject(), "GauntlettPerkPanel");
    gauntlettPerkPanel->battleScreen = this;
    gauntletInfo = &HiddenChild<GauntletInfo>(scene(), gameObject(), "GauntletInfo");
}

// Needs SetUpGauntlettPanels to have run and the revive panel to exist, since both are used here
// without a check.
void BattleScreen::SetUpGauntlett(Monster& monster) {
    training = false;
    GauntlettStarted.Invoke();
    // The pause screen reads the gauntlet flag for its form; it forgets any tournament.
    SetPauseShown(false);
    tournament = nullptr;
    roundNumber = 0;
    gauntlett = true;
    turnCount = 0;

    UseStage(gauntlettStagePrefab, "the gauntlet");
    // Where on the stage a run is fought is a look, not a decision of the battle.
    int positions = battleStage->BattlePositionCount();
    battleStage->SetBattlePosition(positions > 1 ? Random::Cosmetic().Range(0, positions) : 0);
    ListenToStageCamera();

    enemies.clear();
    monsterPrefab = &monster;
    gauntlettLevel = 1;
    // The player's fighter goes first because SpawnNextGauntlettMonster returns at once without
    // myMonster or a stage. The list and level are reset before it as well, since the spawn
    // appends to one and reads the other.
    PlaceMyMonster(monster);
    SpawnNextGauntlettMonster();

    revivePanel->ResetValues();
    if (BattleLog* log = BattleLog::Instance()) {
        log->ClearLog();
        log->SetNextLine("Battle Commence");
    }
    if (!SaveData::ShowGauntlettFirst()) {
        SaveData::SetShowGauntlettFirst(true);
        gauntletInfo->Show();
    }
}

void BattleScreen::SpawnNextGauntlettMonster() {
    if (!myMonster || !battleStage) return;
    // The template is fetched before anything changes, so a failed lookup leaves the old enemy,
    // the list and the level as they were.
    Monster* prefab = gauntlettEnemies ? gauntlettEnemies(gauntlettLevel) : nullptr;
    if (!prefab) {
        Log::Error("No gauntlet enemy for level " + std::to_string(gauntlettLevel));
        return;
    }
    if (enemyMonster) {
        ReleaseFighter(*enemyMonster);
        // Drops the old enemy's effect player and its two subscriptions, so nothing of them
        // carries over to the next fighter.
        enemySide = Side{};
    }
    // Holds the templates, not the fighters made from them, so entries don't depend on a fighter
    // that is released later.
    enemies.push_back(prefab);

    enemyMonster = &TakeFighter(*prefab, battleStage->EnemyHolder());
    enemyMonster->SetMovesCanMiss(battleStage->MovesCanMiss());
    enemyMonster->SetIsEnemy(true);
    enemyMonster->InstantiateMaterials();
    // Rebuilt from the new enemy before the settings are read, otherwise they would be the
    // previous enemy's.
    enemyAI = EnemyAI(enemyMonster->AIController());
    AIControllerSettings settings = enemyAI.Settings();
    enemyMonster->SetAIControlled(gauntlettLevel, &settings);

    LinkHudToMonsters();
    // Raised only after the lookup and the AI have used it: the first spawn works with 1 and
    // leaves 2, so during a fight the level is one ahead of the enemy on stage.
    ++gauntlettLevel;
    GauntlettEnemySpawned.Invoke();
}

// Draws without replacement: 11 candidates, then 10, then 9. Indexes 0, 0, 0 give HEAL_50,
// HEAL_100, HEAL_200, because erasing closes the gap and keeps the order. PERK_CHOICES must not
// exceed the number of perks, or a pick would face an empty list.
BattleScreen::PerkChoice BattleScreen::GetNextPerks() {
    std::vector<GauntlettPerk> left;
    for (int i = 0; i < static_cast<int>(GauntlettPerk::COUNT); ++i)
        left.push_back(static_cast<GauntlettPerk>(i));
    PerkChoice chosen{};
    for (GauntlettPerk& perk : chosen) {
        size_t index = Random::Battle().Pick(left.size());
        perk = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return chosen;
}

// Doesn't set the phase itself; TriggerPerk ignores picks until the phase is GauntlettPerkPick.
void BattleScreen::ShowGauntlettPerkPick() {
    gauntlettPerkPanel->gameObject().SetActive(true);
    gauntlettPerkPanel->SetPerks(GetNextPerks());
}

void BattleScreen::TriggerPerk(GauntlettPerk perk) {
    if (currentTurnPhase != TurnPhase::GauntlettPerkPick || !myMonster || !enemyMonster) return;
    // The status perks' effects come and go with their visuals while the battle goes on.
    auto onMe = [this](const StatusEffect& effect) {
        // The effect runs as a battle routine that TriggerPerk doesn't wait for, so input returns
        // without a delay.
        StartBattleRoutine(myMonster->AddStatusEffect(effect));
    };
    auto onEnemy = [this](const StatusEffect& effect) {
        StartBattleRoutine(enemyMonster->AddStatusEffect(effect));
    };
    switch (perk) {
        case GauntlettPerk::HEAL_50:
            myMonster->Heal(50);
            break;
        case GauntlettPerk::HEAL_100:
            myMonster->Heal(100);
            break;
        case GauntlettPerk::HEAL_200:
            myMonster->Heal(200);
            break;
        case GauntlettPerk::MY_DEFENCE_UP:
            onMe(statusEffectDefenceUp);
            break;
        case GauntlettPerk::ENEMY_DEFENCE_DOWN:
            onEnemy(statusEffectDefenceDown);
            break;
        case GauntlettPerk::MY_ATTACK_UP:
            onMe(statusEffectAttackUp);
            break;
        case GauntlettPerk::ENEMY_ATTACK_DOWN:
            onEnemy(statusEffectAttackDown);
            break;
        case GauntlettPerk::MY_SPEED_UP:
            onMe(statusEffectSpeedUp);
            break;
        case GauntlettPerk::ENEMY_SPEED_DOWN:
            onEnemy(statusEffectSpeedDown);
            break;
        case GauntlettPerk::RESET_COOLDOWNS:
            // Taken by reference, so the monster's own moves are reset and not copies.
            for (MoveInfo& move : myMonster->Moves()) move.SetCoolDownLeft(0);
            break;
        case GauntlettPerk::FILL_RAMPAGE:
            myMonster->FillRampage(1);
            break;
        case GauntlettPerk::COUNT:
            break;
    }
    // Leaving the pick phase is what makes the guard at the top refuse a second tap.
    SetCurrentTurnPhase(TurnPhase::AwaitingInput);
    gauntlettPerkPanel->gameObject().SetActive(false);
}

}  // namespace klonky
