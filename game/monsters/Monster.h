#pragma once
// The monsters: the Monster record (species data, per-species progress in the store, battle
// state of an instance), its moves and the damage rule, status effects, the rampage meter, and
// the sound managers. Species, moves and status effects come from content/monsters.
#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/render/Color.h"
#include "engine/store/StoreKey.h"
#include "game/monsters/MonsterBreed.h"
#include "game/monsters/MonsterKinds.h"
#include "game/monsters/MonsterView.h"
#include "game/monsters/MoveInfo.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

class StatusEffectManager;

// What ConsumeEnergy needs of a tournament: its rounds, each with an energy cost.
template <typename T>
concept TournamentWithRounds = requires(const T& t, size_t i) {
    { t.Rounds[i].EnergyCost } -> std::convertible_to<int>;
};

class Monster : public Behaviour<Monster> {
  public:
    using MonsterType = klonky::MonsterType;
    using Rarity = MonsterRarity;
    using TypeAdvantage = klonky::TypeAdvantage;

    static constexpr int MaxEnergy = 20;
    static constexpr int DEFAULT_LEVEL = 5;
    // The highest level the game accepts anywhere: content caps and spans, the XP table, enemy
    // and command-line levels. Far above any shipped cap (35), yet low enough that a stat stays
    // near 10^7 at most (a curve rises by at most 10000 per level), so only stacked status
    // multipliers could push one towards the int range.
    static constexpr int MAX_SANE_LEVEL = 1000;
    static constexpr bool IsSaneLevel(int level) { return level >= 1 && level <= MAX_SANE_LEVEL; }
    static constexpr float CRITICAL_FACTOR = 1.5f;
    static constexpr float RAMPAGE_GLOW_RATE = 1.2f;

    explicit Monster(std::shared_ptr<const MonsterBreed> species);
    // A copy is a new instance of the same species: moves, meter and effects start afresh.
    static std::unique_ptr<Monster> BlankCopyOf(const Monster& original);
    // Makes an awake instance what a fresh copy of `prefab` is once awake (of its species,
    // with its moves, meter and effects afresh), so a battle can reuse a fighter of an earlier
    // one. Its objects (view, anchors) stay; the caller resets a view that keeps state.
    void ResetAsCopyOf(const Monster& prefab);
    // What an instance leaving the scene writes: the player's side keeps its level capped.
    void StoreProgressOnLeaving();
    static const FieldList<Monster>& Fields();
    ~Monster() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- identity ----
    const MonsterBreed& Species() const { return *species; }
    const std::shared_ptr<const MonsterBreed>& SpeciesPtr() const { return species; }
    CharacterId Id() const { return species->Id; }
    const std::string& CharacterName() const { return characterName; }
    MonsterType Type() const { return species->Type; }
    Rarity CharacterRarity() const { return species->CharacterRarity; }
    bool Hatchable() const { return species->Hatchable; }
    int MaxLevel() const { return species->MaxLevel; }
    int EvolutionLevel() const { return species->EvolutionLevel; }
    CharacterId MonsterToEvolveTo() const { return species->MonsterToEvolveTo; }

    // ---- progress, kept in the store under the species' name ----
    int Level() const;
    void SetLevel(int value);
    int XP() const;
    // Levels up as often as the total allows; nothing changes at the level cap.
    void SetXP(int value);
    int NextLevelXP() const;
    bool Unlocked() const;
    void SetUnlocked(bool value);
    void UnlockAtLevel(int level);
    bool NeedsToEvolve() const;
    int EnergyRemaining() const;
    void SetEnergyRemaining(int value);
    void AddEnergy(int amount);
    void RefillEnergy();
    // No clamp at 0: callers check that the fight is affordable first.
    void ConsumeEnergy(int amount);
    template <TournamentWithRounds T>
    void ConsumeEnergy(const T& tournament, int roundNumber) {
        ConsumeEnergy(
            static_cast<int>(tournament.Rounds[static_cast<size_t>(roundNumber)].EnergyCost));
    }

    // ---- stats ----
    // A curve's value at a level, in single precision, truncated toward zero.
    static int StatValue(StatCurve curve, int level, float span);
    int MaxHealth() const;
    int CurrentHealth();
    int Attack() const;
    int Defence() const;
    int Speed() const;
    int CurrentShield() const;
    float HealthPerc();
    float ShieldPerc() const;
    float AttackMultiplier() const;
    float DefenceMultiplier() const;
    float CriticalMultiplier() const;

    void Heal(int healAmount);
    void Revive(float percentHeal);
    void KillMonster();
    void KillMonsterTraining();
    void ForceAnim(const MoveInfo& move);

    static TypeAdvantage GetTypeAdvantage(MonsterType attacker, MonsterType defender);
    TypeAdvantage GetTypeAdvantage(const Monster& enemy) const;

    std::string GetFormattedStats() const;
    static std::string GetHiddenStats();
    std::string GetFormattedStatsChange(int fromLevel, int newLevel) const;

    // ---- battle set-up ----
    bool IsEnemy() const { return isEnemy; }
    // An enemy's meter takes no part in the battle and is never stored.
    void SetIsEnemy(bool value);
    bool IsAI() const { return isAI; }
    // AI-controlled at this level, with the round's controller or, when none, the species'.
    void SetAIControlled(int level, const AIControllerSettings* roundController = nullptr);
    const AIControllerSettings& AIController() const { return aiController; }
    void SetEnemy(Monster* enemy);
    void InstantiateMaterials();
    // Whether the stage lets moves miss; the battle sets it from its stage.
    void SetMovesCanMiss(bool value) { movesCanMiss = value; }
    void SetStatusEffectManager(StatusEffectManager* manager) { statusEffectManager = manager; }
    StatusEffectManager* GetStatusEffectManager() const { return statusEffectManager; }
    MonsterView& View();
    // Loads the model once per instance.
    void EnsureModelLoaded();

    // ---- moves and damage ----
    MoveInfo& Move1() { return moves[0]; }
    MoveInfo& Move2() { return moves[1]; }
    MoveInfo& Move3() { return moves[2]; }
    MoveInfo& Move4() { return moves[3]; }
    MoveInfo& Rampage() { return rampage; }
    std::array<MoveInfo, 4>& Moves() { return moves; }
    // At the start of each of the monster's move sequences, acting or not.
    void LowerMoveCooldowns();
    float CriticalChance(const Monster& defender) const;
    bool MoveHits(const Monster& enemy, const MoveInfo& move) const;
    int EvaluateDamage(Monster& attacker, Monster& defender, const MoveInfo& move,
                       bool attackingSelf);
    int EvaluateHeal(const Monster& attacker, const MoveInfo& move) const;
    // Damage goes to the shields first, in list order; bypassShield changes nothing.
    void Hurt(int damage, bool bypassShield = false);

    // ---- status effects ----
    Routine AddStatusEffect(StatusEffect statusEffect);
    const std::vector<std::shared_ptr<StatusEffect>>& StatusEffects() const {
        return statusEffects;
    }
    bool HasStatusEffect(std::string_view statusName) const;
    void RemoveStatus(std::string_view statusName);
    bool HasNegativeStatusEffect() const;
    void RemoveNegativeStatuses();
    bool GetStatusEffectsIsAbleToAttack();
    bool IsStunned() const;
    bool IsAsleep() const;
    bool HaveAnyHealthChangeStatusEffects() const;
    void ProcessStatusEffects();
    void RemoveExpiredStatuses();

    // ---- rampage ----
    int RampageLimit() const;
    int RampageValue() const { return rampageValue; }
    float RampagePerc() const;
    bool HasDoubleRampage() const;
    float PrefabRampagePerc() const;
    void FillRampage(int howManyTimes);
    // Takes one rampage's worth from the meter when the rampage is made.
    void SpendRampage();
    void StartRampageHit();
    void EndRampageHit();
    bool RampageGlowing() const { return glowOn; }

    // ---- events ----
    Event<int> HealthChanged;
    Event<> CriticalHitLanded;
    Event<> MoveMissed;
    // A blow of the model's animation landed: the battle camera shakes by this much.
    Event<CameraEffect> CameraShake;
    static inline Event<> MonsterUnlocked;
    // Lines for the battle log (wake-ups, poison and regeneration ticks); the log listens.
    static inline Event<const std::string&> BattleLogLine;

    // Raw health, for the battle's move sequence (heals add to it before the cap is applied).
    int Health() const { return health; }
    void SetHealth(int value) { health = value; }

  private:
    // The store keys of a species' progress. Their text depends on the species alone, so each
    // set is made once for the process and shared by every instance: a kept fighter changing
    // species builds no keys.
    struct ProgressKeys {
        StoreKey level;
        StoreKey rampage;
        StoreKey xp;
        StoreKey energy;
        StoreKey unlocked;
    };
    static const ProgressKeys& ProgressKeysOf(CharacterId id);
    // The four stats before status effects, worked out once per level: every hit reads them
    // several times over.
    struct BaseStats {
        int level;
        int health;
        int attack;
        int defence;
        int speed;
    };
    const BaseStats& BaseStatsNow() const;
    float RampageCapacity() const;
    void StoreRampage();
    void AddAnchors();
    void UpdateGlow();

    std::shared_ptr<const MonsterBreed> species;
    std::string characterName;
    // Read on every stat and every hit: built and hashed once, not at each read.
    const ProgressKeys* keys;
    std::array<MoveInfo, 4> moves;
    MoveInfo rampage;

    mutable std::optional<BaseStats> baseStats;
    int health = 100;
    float rampageLimit = 1.0f;
    int rampageValue = 0;
    std::vector<std::shared_ptr<StatusEffect>> statusEffects;
    bool isEnemy = false;
    bool isAI = false;
    int aIlevel = 1;
    AIControllerSettings aiController;
    bool movesCanMiss = true;
    bool modelLoaded = false;

    MonsterView* view = nullptr;
    StatusEffectManager* statusEffectManager = nullptr;
    Subscription attackEventSubscription;

    Color startColor{};
    float glowT = 0.0f;
    bool glowOn = false;
};

}  // namespace klonky
