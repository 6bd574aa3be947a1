/*
 * Lets one move description serve many monsters: the content is copied into each holder's own
 * move, which then tracks its cooldown and target. Copying is written by hand because listeners
 * and the target must not follow the content. Cooldown changes go through one setter that
 * announces them, and aiming also moves the hit particles to the new target.
 */
#include "game/monsters/MoveInfo.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/monsters/Monster.h"

namespace klonky {

// Members first take their defaults, so a new copy starts with no target and no listeners; the
// assignment then fills in the rest, keeping the field list in one place.
MoveInfo::MoveInfo(const MoveInfo& other) {
    *this = other;
}

// A field added to the class must be added here too, or copies silently keep their old or default
// value. The assigned-to move keeps its own target and listeners.
MoveInfo& MoveInfo::operator=(const MoveInfo& other) {
    if (this == &other) return *this;
    Id = other.Id;
    moveName = other.moveName;
    moveDesctiption = other.moveDesctiption;
    Icon = other.Icon;
    MoveTypeForUI = other.MoveTypeForUI;
    PlaysAnimation = other.PlaysAnimation;
    AnimationName = other.AnimationName;
    MoveDuration = other.MoveDuration;
    AttackDamage = other.AttackDamage;
    LeaveAtLeastThisMuchHealth = other.LeaveAtLeastThisMuchHealth;
    Accuracy = other.Accuracy;
    CanCriticalHit = other.CanCriticalHit;
    MultiHitChance = other.MultiHitChance;
    MultiHitMaxStrikes = other.MultiHitMaxStrikes;
    SelfDamage = other.SelfDamage;
    HealAmount = other.HealAmount;
    CoinReward = other.CoinReward;
    EffectOnMe = other.EffectOnMe;
    EffectOnMeProbability = other.EffectOnMeProbability;
    EffectOnOpponent = other.EffectOnOpponent;
    EffectOnOpponentProbability = other.EffectOnOpponentProbability;
    DelayMyEffect = other.DelayMyEffect;
    MyEffectsToPlay = other.MyEffectsToPlay;
    EnemyEffectsToPlay = other.EnemyEffectsToPlay;
    AttackEffect = other.AttackEffect;
    // Only the pointer is copied, so copies share one particle object, and aiming one of them
    // moves it for the others.
    EnemyHitParticleSystem = other.EnemyHitParticleSystem;
    EnemyHitParticleDelay = other.EnemyHitParticleDelay;
    PlaysSound = other.PlaysSound;
    SoundTime = other.SoundTime;
    Sound = other.Sound;
    PlaysMultiSound = other.PlaysMultiSound;
    MultiSound = other.MultiSound;
    MoveCameraPosition1 = other.MoveCameraPosition1;
    MoveCameraPosition2 = other.MoveCameraPosition2;
    MoveCameraPosition2Time = other.MoveCameraPosition2Time;
    RampageMoveToTarget = other.RampageMoveToTarget;
    CameraRampageBackground = other.CameraRampageBackground;
    MoveCameraEffect = other.MoveCameraEffect;
    DefenceNegation = other.DefenceNegation;
    CarryAfterShield = other.CarryAfterShield;
    CoolDownDuration = other.CoolDownDuration;
    // Written directly, so an assignment does not raise CoolDownChanged.
    coolDownLeft = other.coolDownLeft;
    return *this;
}

void MoveInfo::SetCoolDownLeft(int value) {
    // LowerMoveCooldowns may pass -1 for a move that is already ready; it stays at 0 and the event
    // is still raised.
    coolDownLeft = std::max(value, 0);
    CoolDownChanged.Invoke();
}

void MoveInfo::SetEnemy(Monster* enemy) {
    target = enemy;
    // A null enemy clears the target and leaves the particles under their current parent.
    if (EnemyHitParticleSystem && enemy) {
        Transform& particles = EnemyHitParticleSystem->GetTransform();
        // Read before the parent changes and written back after, so the offset from the new target
        // equals the offset from the old parent.
        glm::vec3 position = particles.LocalPosition();
        glm::quat rotation = particles.LocalRotation();
        EnemyHitParticleSystem->SetParent(&enemy->gameObject());
        particles.SetLocalPosition(position);
        particles.SetLocalRotation(rotation);
    }
}

// Ignores EffectOnOpponentProbability: a stun with a small chance counts as much as a certain one.
bool MoveInfo::StunsOpponent() const {
    return std::any_of(EffectOnOpponent.begin(), EffectOnOpponent.end(),
                       [](const StatusEffect& e) { return e.Stun; });
}

}  // namespace klonky
