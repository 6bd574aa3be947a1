#pragma once
// One move: the content that describes it (power, accuracy, effects, staging) and, on the copy
// each monster instance holds, its battle state: the cooldown and the target. The content's
// lists are shared between copies, as no instance changes them.
#include <string>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Event.h"
#include "engine/core/SharedList.h"
#include "game/monsters/MoveStaging.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

class GameObject;
class Monster;

class MoveInfo {
  public:
    MoveInfo() = default;
    // Copies the content and the cooldown; listeners and the target stay with the original.
    MoveInfo(const MoveInfo& other);
    MoveInfo& operator=(const MoveInfo& other);

    std::string Id;  // the content key other files use to name this move
    std::string moveName;
    std::string moveDesctiption;
    std::string Icon;
    MoveType MoveTypeForUI = MoveType::BASIC_ATTACK;
    bool PlaysAnimation = false;
    std::string AnimationName;
    float MoveDuration = 2.0f;
    float AttackDamage = 0.0f;
    int LeaveAtLeastThisMuchHealth = 0;
    float Accuracy = 1.0f;
    bool CanCriticalHit = true;
    float MultiHitChance = 0.0f;
    int MultiHitMaxStrikes = 1;
    float SelfDamage = 0.0f;
    int HealAmount = 0;
    int CoinReward = 0;
    SharedList<StatusEffect> EffectOnMe;
    float EffectOnMeProbability = 1.0f;
    SharedList<StatusEffect> EffectOnOpponent;
    float EffectOnOpponentProbability = 1.0f;
    bool DelayMyEffect = false;
    SharedList<StatusEffects> MyEffectsToPlay;
    SharedList<StatusEffects> EnemyEffectsToPlay;
    SharedList<MoveAttackEffect> AttackEffect;
    GameObject* EnemyHitParticleSystem = nullptr;
    float EnemyHitParticleDelay = 0.0f;
    bool PlaysSound = false;
    float SoundTime = 0.0f;
    SharedList<SoundClip> Sound;
    bool PlaysMultiSound = false;
    SharedList<SoundClip> MultiSound;
    CameraPosition MoveCameraPosition1 = CameraPosition::STANDARD;
    CameraPosition MoveCameraPosition2 = CameraPosition::STANDARD;
    float MoveCameraPosition2Time = 0.0f;
    glm::vec3 RampageMoveToTarget{0.0f};
    RampageBackground CameraRampageBackground = RampageBackground::NONE;
    CameraEffect MoveCameraEffect = CameraEffect::NONE;
    float DefenceNegation = 0.0f;
    bool CarryAfterShield = false;
    int CoolDownDuration = 0;

    int CoolDownLeft() const { return coolDownLeft; }
    // Never below 0; every write is announced, so the move buttons redraw.
    void SetCoolDownLeft(int value);
    Event<> CoolDownChanged;

    Monster* Target() const { return target; }
    // Aims the move; its hit particles move under the target, keeping their local placement.
    void SetEnemy(Monster* enemy);

    // True when the move puts a stunning effect on its target (the first hatches avoid these).
    bool StunsOpponent() const;

  private:
    int coolDownLeft = 0;
    Monster* target = nullptr;
};

}  // namespace klonky
