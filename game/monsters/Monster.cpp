/*
 * Builds monster instances from shared species data, keeps the player's progress in the store and
 * works out the stats a battle reads. Instances that are not AI-controlled share one stored level
 * per species, while an AI-controlled one holds its level in itself. That level selects the cached
 * base stats, from which maximum health, attack, defence and speed follow. Awake readies an
 * instance and ResetAsCopyOf readies it again; both load the model before taking its material
 * colour.
 */
#include "game/monsters/Monster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/monsters/Saturating.h"
#include "game/persistence/SaveData.h"

namespace klonky {

// species is declared first in the class, so it is already set when the other initialisers read
// through it. It must not be null.
Monster::Monster(std::shared_ptr<const MonsterBreed> speciesIn)
    : species(std::move(speciesIn)),
      characterName(CharacterIdName(species->Id)),
      keys(&ProgressKeysOf(species->Id)),
      moves(species->movePrefabs),
      rampage(species->rampagePrefab),
      rampageLimit(species->rampageLimit),
      aiController(species->defaultAIControllerPrefab) {}

std::unique_ptr<Monster> Monster::BlankCopyOf(const Monster& original) {
    return std::make_unique<Monster>(original.species);
}

const FieldList<Monster>& Monster::Fields() {
    static const FieldList<Monster> fields{Field<&Monster::isEnemy>(),
                                           Field<&Monster::movesCanMiss>()};
    return fields;
}

Monster::~Monster() = default;

const Monster::ProgressKeys& Monster::ProgressKeysOf(CharacterId id) {
    static std::unordered_map<CharacterId, std::unique_ptr<const ProgressKeys>> made;
    // Each set sits behind its own pointer in a map that nothing is erased from, so the address an
    // instance keeps stays valid as species are added.
    std::unique_ptr<const ProgressKeys>& slot = made[id];
    if (!slot) {
        const std::string name(CharacterIdName(id));
        // Saved progress is found by these exact texts. "Unlocked" has no space before it, and
        // NeedsToEvolve builds that same key by hand.
        slot = std::make_unique<const ProgressKeys>(ProgressKeys{
            StoreKey(name + " Level"), StoreKey(name + " RampageValue"), StoreKey(name + " XP"),
            StoreKey(name + " energyRemaining"), StoreKey(name + "Unlocked")});
    }
    return *slot;
}

void Monster::ResetAsCopyOf(const Monster& prefab) {
    if (species != prefab.species) {
        species = prefab.species;
        characterName = CharacterIdName(species->Id);
        keys = &ProgressKeysOf(species->Id);
        modelLoaded = false;
        // The cache is checked by level alone, so a new species at the same level would otherwise
        // keep the old one's stats.
        baseStats.reset();
    }
    // What the copy takes from its template and its species.
    isEnemy = prefab.isEnemy;
    movesCanMiss = prefab.movesCanMiss;
    moves = species->movePrefabs;
    rampage = species->rampagePrefab;
    for (MoveInfo& move : moves) move.SetEnemy(nullptr);
    rampage.SetEnemy(nullptr);
    rampageLimit = species->rampageLimit;
    aiController = species->defaultAIControllerPrefab;
    // Cleared before MaxHealth is read below, because Level goes to the store only when isAI is
    // false.
    isAI = false;
    aIlevel = 1;
    rampageValue = 0;
    statusEffects.clear();
    // The resting colour goes back before startColor is read again; otherwise a half-red glow
    // would become the new resting colour.
    if (glowOn) View().SetMaterialColor(startColor);
    glowOn = false;
    glowT = 0.0f;
    // And what it does on waking.
    EnsureModelLoaded();
    health = MaxHealth();
    startColor = View().MaterialColor();
    rampageValue = isEnemy ? 0 : Store::Instance().GetInt(keys->rampage, rampageValue);
}

void Monster::StoreProgressOnLeaving() {
    // Level caps what it reads, so this writes the capped number back: a stored 25 with a cap of
    // 20 becomes 20.
    if (!isAI) SetLevel(Level());
}

void Monster::Awake() {
    EnsureModelLoaded();
    health = MaxHealth();
    attackEventSubscription = View().AttackEvent.Subscribe([this](AttackAnimationEvent e) {
        bool big =
            e == AttackAnimationEvent::BothHandsAttack || e == AttackAnimationEvent::MouthAttack;
        CameraShake.Invoke(big ? CameraEffect::SHAKE_BIG : CameraEffect::SHAKE);
    });
    startColor = View().MaterialColor();
    rampageValue = isEnemy ? 0 : Store::Instance().GetInt(keys->rampage, rampageValue);
    AddAnchors();
}

void Monster::Update() {
    UpdateGlow();
}

void Monster::OnDestroy() {
    StoreProgressOnLeaving();
}

MonsterView& Monster::View() {
    // Looked up on first use and then kept. The fallback view means callers need no null check,
    // but a real view added after the first call is not picked up.
    if (!view) {
        view = gameObject().GetComponent<MonsterView>();
        if (!view) view = &gameObject().AddComponent<NullMonsterView>();
    }
    return *view;
}

void Monster::EnsureModelLoaded() {
    if (modelLoaded) return;
    // Marked before the load, so a nested call returns at once.
    modelLoaded = true;
    Log::Info("Loading monster from path: " + species->ModelPath);
    View().LoadModel(species->ModelPath);
}

void Monster::AddAnchors() {
    GameObject& self = gameObject();
    if (!self.Child("CameraTarget")) {
        GameObject& target = scene().CreateObject("CameraTarget", &self);
        target.GetTransform().SetLocalPosition({0.0f, 0.26f, 0.0f});
    }
    if (!self.Child("PreviewCameraPosition")) {
        GameObject& preview = scene().CreateObject("PreviewCameraPosition", &self);
        preview.GetTransform().SetLocalPosition({-4.81f, 0.8f, -4.97f});
        preview.GetTransform().SetLocalRotation(
            glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    }
}

// ---- progress ----

int Monster::Level() const {
    if (isAI) return aIlevel;
    // The cap applies on reading, to the default as well; SetLevel stores whatever it is given.
    return std::min(Store::Instance().GetInt(keys->level, DEFAULT_LEVEL), MaxLevel());
}

void Monster::SetLevel(int value) {
    if (isAI)
        aIlevel = value;
    else
        Store::Instance().SetInt(keys->level, value);
}

int Monster::XP() const {
    return Store::Instance().GetInt(keys->xp, 0);
}

void Monster::SetXP(int value) {
    if (Level() >= MaxLevel()) return;
    // The cap test only guards against a broken table; with every entry at least 1 the loop
    // ends by itself once the remainder is 0 at the cap.
    while (value >= NextLevelXP() && Level() < MaxLevel()) {
        // Read before SetLevel, since the need depends on the current level. With needs of 100 and
        // then 150, a value of 270 gains two levels and leaves 20, provided the cap is not
        // reached.
        int need = NextLevelXP();
        SetLevel(Level() + 1);
        value = Level() < MaxLevel() ? value - need : 0;
    }
    // A computer-controlled copy keeps nothing of its experience.
    if (!isAI) Store::Instance().SetInt(keys->xp, value);
}

int Monster::NextLevelXP() const {
    const SaveData* data = SaveData::Instance();
    // The entry for leaving a level sits one past it: level 5 reads index 6. The sum is 64-bit so
    // that it cannot overflow.
    int64_t index = int64_t{Level()} + 1;
    if (!data || index < 0 || static_cast<uint64_t>(index) >= data->XPPerLevel.size()) {
        Log::Error("No XP entry for level " + std::to_string(index) + " of " + characterName);
        // A need this large stops SetXP's loop for any smaller total, so a missing entry ends the
        // levelling.
        return std::numeric_limits<int>::max();
    }
    return data->XPPerLevel[static_cast<size_t>(index)];
}

bool Monster::Unlocked() const {
    return Store::Instance().GetInt(keys->unlocked, 0) == 1;
}

void Monster::SetUnlocked(bool value) {
    Store::Instance().SetInt(keys->unlocked, value ? 1 : 0);
    // Raised after the store is written, so listeners already read the new state; it fires even if
    // the species was unlocked before.
    if (value) MonsterUnlocked.Invoke();
}

void Monster::UnlockAtLevel(int level) {
    SetUnlocked(true);
    SetLevel(level);
}

bool Monster::NeedsToEvolve() const {
    if (species->MonsterToEvolveTo == CharacterId::NOTACHARACTER) return false;
    std::string target(CharacterIdName(species->MonsterToEvolveTo));
    bool targetOwned = Store::Instance().GetInt(target + "Unlocked", 0) == 1;
    return !targetOwned && Level() >= species->EvolutionLevel;
}

int Monster::EnergyRemaining() const {
    return Store::Instance().GetInt(keys->energy, MaxEnergy);
}

void Monster::SetEnergyRemaining(int value) {
    Store::Instance().SetInt(keys->energy, value);
}

void Monster::AddEnergy(int amount) {
    int current = EnergyRemaining();
    // Energy already at or above the maximum is left alone, not lowered to it.
    if (current >= MaxEnergy) return;
    SetEnergyRemaining(std::min(SaturatingAdd(current, amount), MaxEnergy));
}

void Monster::RefillEnergy() {
    SetEnergyRemaining(MaxEnergy);
}

void Monster::ConsumeEnergy(int amount) {
    SetEnergyRemaining(SaturatingSub(EnergyRemaining(), amount));
}

// ---- stats ----

int Monster::StatValue(StatCurve curve, int level, float span) {
    // With x = 10, y = 100 and a span of 25, level 1 gives 10, level 2 gives 13.6 cut to 13, and
    // level 26 gives 100. Higher levels carry on along the same line.
    float value = (curve.y - curve.x) * (static_cast<float>(int64_t{level} - 1) / span) + curve.x;
    return SaturatingTruncate(value);
}

const Monster::BaseStats& Monster::BaseStatsNow() const {
    int level = Level();
    // The level is read afresh on each call, so a level change from anywhere, even through another
    // instance, renews the cache.
    if (!baseStats || baseStats->level != level) {
        float span = species->DammitTrellMaxLevel;
        baseStats = BaseStats{level, StatValue(species->HealthCurve, level, span),
                              StatValue(species->AttackCurve, level, span),
                              StatValue(species->DefenceCurve, level, span),
                              StatValue(species->SpeedCurve, level, span)};
    }
    return *baseStats;
}

int Monster::MaxHealth() const {
    return BaseStatsNow().health;
}

int Monster::CurrentHealth() {
    // Hurt can leave health below 0; the clamp is written back here, which is why this method is
    // not const.
    if (health < 0) health = 0;
    return health;
}

int Monster::Attack() const {
    auto base = static_cast<float>(BaseStatsNow().attack);
    // Truncated a second time after the multiplier: a base of 13 at 1.5 gives 19.
    return SaturatingTruncate(AttackMultiplier() * base);
}

int Monster::Defence() const {
    auto base = static_cast<float>(BaseStatsNow().defence);
    return SaturatingTruncate(DefenceMultiplier() * base);
}

int Monster::Speed() const {
    return BaseStatsNow().speed;
}

float Monster::HealthPerc() {
    return static_cast<float>(CurrentHealth()) / static_cast<float>(MaxHealth());
}

float Monster::ShieldPerc() const {
    return static_cast<float>(CurrentShield()) / static_cast<float>(MaxHealth());
}

void Monster::Heal(int healAmount) {
    health = SaturatingAdd(health, healAmount);
    // Listeners get the full amount and run before the cap. Healing 30 at 90 of 100 reports 30
    // with health at 120, which then drops to 100.
    HealthChanged.Invoke(healAmount);
    health = std::min(health, MaxHealth());
}

void Monster::Revive(float percentHeal) {
    // percentHeal is a fraction, and health is replaced, not added to. Rounding up makes 0.5 of 75
    // come to 38.
    health = SaturatingTruncate(std::ceil(static_cast<float>(MaxHealth()) * percentHeal));
    View().SetAnimatorEnabled(true);
    View().Play("Idle");
}

void Monster::KillMonster() {
    Log::Info("KILL MONSTER");
    health = 0;
}

void Monster::KillMonsterTraining() {
    Log::Info("KILL MONSTER TRAIN");
    health = 0;
    View().Play("Fall Down");
}

void Monster::ForceAnim(const MoveInfo& move) {
    View().SetAnimationSpeed(3.0f);
    View().Play(move.AnimationName);
}

Monster::TypeAdvantage Monster::GetTypeAdvantage(MonsterType attacker, MonsterType defender) {
    return TypeAdvantageOf(attacker, defender);
}

Monster::TypeAdvantage Monster::GetTypeAdvantage(const Monster& enemy) const {
    return TypeAdvantageOf(Type(), enemy.Type());
}

std::string Monster::GetFormattedStats() const {
    return "<pos=0%>DEFENCE: <pos=65%>" + std::to_string(Defence()) +
           "\n<pos=0%>ATTACK: <pos=65%>" + std::to_string(Attack()) + "\n<pos=0%>SPEED: <pos=65%>" +
           std::to_string(Speed());
}

std::string Monster::GetHiddenStats() {
    return "<pos=0%>DEFENCE: <pos=65%>?\n<pos=0%>ATTACK: <pos=65%>?\n<pos=0%>SPEED: <pos=65%>?";
}

std::string Monster::GetFormattedStatsChange(int fromLevel, int newLevel) const {
    float span = species->DammitTrellMaxLevel;
    auto line = [&](StatCurve curve) {
        int now = StatValue(curve, newLevel, span);
        int before = StatValue(curve, fromLevel, span);
        // Both values come straight from the curve, without status multipliers. The colour tag
        // stays open, so the following lines begin by setting their own colour.
        return std::to_string(now) + "<color=#4ce857>+" +
               std::to_string(SaturatingSub(now, before));
    };
    return "<pos=0%>DEFENCE: <pos=65%>" + line(species->DefenceCurve) +
           "\n<color=#f1eded><pos=0%>ATTACK: <pos=65%>" + line(species->AttackCurve) +
           "\n<color=#f1eded><pos=0%>SPEED: <pos=65%>" + line(species->SpeedCurve);
}

// ---- battle set-up ----

void Monster::SetIsEnemy(bool value) {
    isEnemy = value;
    // The meter loaded at creation is the player's stored one; an enemy must not carry it.
    if (isEnemy) rampageValue = 0;
}

void Monster::SetAIControlled(int level, const AIControllerSettings* roundController) {
    // Must come before SetLevel, which would otherwise overwrite the player's stored level for
    // this species.
    isAI = true;
    SetLevel(level);
    aiController = roundController ? *roundController : species->defaultAIControllerPrefab;
    // Taken last because the maximum depends on the level just set.
    health = MaxHealth();
}

void Monster::SetEnemy(Monster* enemy) {
    for (MoveInfo& move : moves) move.SetEnemy(enemy);
    rampage.SetEnemy(enemy);
}

void Monster::InstantiateMaterials() {
    EnsureModelLoaded();
    View().InstantiateMaterials();
}

}  // namespace klonky
