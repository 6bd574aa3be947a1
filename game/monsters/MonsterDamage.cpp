// The hit, damage and heal rules and Hurt. Every number here is part of the game's balance and
// of replays, so the order of operations and the single/double precision split are exact.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Saturating.h"
#include "game/shell/AudioManager.h"

namespace klonky {
namespace {
// The type factors are single-precision constants widened to double, as the damage product is
// taken in double: 1.15f is 1.1499999761581421, which decides some truncations.
double TypeFactor(TypeAdvantage advantage) {
    switch (advantage) {
        case TypeAdvantage::Advantage:
            return static_cast<double>(1.15f);
        case TypeAdvantage::Disadvantage:
            return static_cast<double>(0.85f);
        case TypeAdvantage::Neutral:
            break;
    }
    return 1.0;
}
}  // namespace

void Monster::LowerMoveCooldowns() {
    for (MoveInfo& move : moves) move.SetCoolDownLeft(move.CoolDownLeft() - 1);
}

float Monster::CriticalChance(const Monster& defender) const {
    return Speed() > defender.Speed() ? 0.2f : 0.1f;
}

bool Monster::MoveHits(const Monster& /*enemy*/, const MoveInfo& move) const {
    if (!movesCanMiss || move.Accuracy == 0.0f) return true;
    return Random::Battle().Range(0.0f, 1.0f) <= move.Accuracy;
}

int Monster::EvaluateDamage(Monster& attacker, Monster& defender, const MoveInfo& move,
                            bool /*attackingSelf*/) {
    if (move.AttackDamage == 0.0f) {
        Log::Info("Move is 0");
        return 0;
    }
    Random& random = Random::Battle();
    double crit = 1.0;
    if (move.CanCriticalHit) {
        float r = random.Range(0.0f, 1.0f);
        if (r < attacker.CriticalChance(defender) * attacker.CriticalMultiplier()) {
            attacker.CriticalHitLanded.Invoke();
            crit = CRITICAL_FACTOR;
        }
    }
    double type = TypeFactor(attacker.GetTypeAdvantage(defender));
    int attack = attacker.Attack();
    int defence = defender.Defence();
    int diff = SaturatingSub(attack, defence);
    // A defence above the attack only counts for half (integer division, toward zero).
    if (defence > attack) diff /= 2;
    float roll = random.Range(0.85f, 1.0f);
    float base = roll * (move.AttackDamage + static_cast<float>(diff));
    int damage = SaturatingTruncate(type * (crit * static_cast<double>(base)));
    if (move.LeaveAtLeastThisMuchHealth != 0) {
        int left = defender.CurrentHealth();
        if (int64_t{left} - damage < move.LeaveAtLeastThisMuchHealth)
            return left - move.LeaveAtLeastThisMuchHealth;
    }
    return std::max(damage, 1);
}

int Monster::EvaluateHeal(const Monster& attacker, const MoveInfo& move) const {
    auto level = static_cast<float>(SaturatingMul(2, attacker.Level()));
    auto power = static_cast<float>(move.HealAmount);
    float heal = (Random::Battle().Range(0.85f, 1.0f) * 10.0f) *
                 ((level / 5.0f + 2.0f) * power / 50.0f + 2.0f);
    return SaturatingTruncate(heal);
}

void Monster::Hurt(int damage, bool /*bypassShield*/) {
    // The meter counts what was aimed at the monster, before any shield takes its share.
    if (!isAI && static_cast<float>(rampageValue) < RampageCapacity()) {
        int64_t sum = int64_t{rampageValue} + damage;
        if (static_cast<float>(sum) > RampageCapacity())
            rampageValue = RampageLimit();
        else
            rampageValue = SaturatingFromWide(sum);
        StoreRampage();
    }
    bool shieldBroke = false;
    for (const auto& effect : statusEffects) {
        if (damage <= 0) break;
        if (effect->DamageBlock <= 0) continue;
        if (damage < effect->DamageBlock) {
            effect->DamageBlock -= damage;
            damage = 0;
        } else {
            damage -= effect->DamageBlock;
            effect->DamageBlock = 0;
            effect->Duration = 0;
            shieldBroke = true;
        }
    }
    if (shieldBroke) RemoveExpiredStatuses();
    if (damage <= 0) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayHitSound();
    health = SaturatingSub(health, damage);
    HealthChanged.Invoke(-damage);
    View().Play(health <= 0 ? "Fall Down" : "Hit Once");
}

}  // namespace klonky
