// Status effects on a monster: applying, stacking and cancelling, the multipliers, the
// can-act check with its wake-up roll, and the per-turn walk over the live list.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Saturating.h"
#include "game/monsters/StatusEffectManager.h"

namespace klonky {

// Keeps a monster's live effects in one list, statusEffects, which the other methods query, fold
// into multipliers or trim. An effect joins the list here unless it is an unstackable duplicate,
// or its named opposite is present, in which case that opposite goes and neither remains.
// ProcessStatusEffects applies the health changes and counts durations down, while
// GetStatusEffectsIsAbleToAttack can end a sleep early. Both mark an ended effect with Duration 0
// and leave the erasing to RemoveExpiredStatuses after their loops.
Routine Monster::AddStatusEffect(StatusEffect statusEffect) {
    if (!statusEffect.Stackable && HasStatusEffect(statusEffect.Name)) co_return;
    // The effect taken on moves into the list rather than being copied; the list's record
    // then lives as long as its visuals play, even if the effect ends meanwhile.
    std::shared_ptr<const StatusEffect> added;
    if (!statusEffect.OpposingEffect.empty() && HasStatusEffect(statusEffect.OpposingEffect)) {
        RemoveStatus(statusEffect.OpposingEffect);
    } else {
        auto made = std::make_shared<StatusEffect>(std::move(statusEffect));
        statusEffects.push_back(made);
        added = std::move(made);
    }
    // The list is already up to date here, so a monster without a manager loses only the visuals.
    if (!statusEffectManager) co_return;
    // After the move above, statusEffect no longer holds the visuals, so they come from the shared
    // record; when the effect was cancelled against its opposite, the parameter is still intact
    // and its visuals play all the same.
    const std::vector<klonky::StatusEffects>& visuals =
        added ? added->EffectsToPlay : statusEffect.EffectsToPlay;
    for (klonky::StatusEffects visual : visuals)
        co_await statusEffectManager->PlayStatusEffect(visual, &View());
}

// Effects combine by multiplication, so 1.5 and 0.5 give 0.75, and an empty list gives a neutral
// 1.
float Monster::AttackMultiplier() const {
    float product = 1.0f;
    for (const auto& e : statusEffects) product *= e->AttackModifier;
    return product;
}

float Monster::DefenceMultiplier() const {
    float product = 1.0f;
    for (const auto& e : statusEffects) product *= e->DefenceModifier;
    return product;
}

float Monster::CriticalMultiplier() const {
    float product = 1.0f;
    for (const auto& e : statusEffects) product *= e->CriticalHitModifier;
    return product;
}

int Monster::CurrentShield() const {
    int sum = 0;
    // Stops at the int limit: two blocks of 2000000000 give 2147483647.
    for (const auto& e : statusEffects) sum = SaturatingAdd(sum, e->DamageBlock);
    return sum;
}

bool Monster::HasStatusEffect(std::string_view statusName) const {
    return std::any_of(statusEffects.begin(), statusEffects.end(),
                       [&](const auto& e) { return e->Name == statusName; });
}

// Drops the first match only, so a stackable effect held twice keeps its second copy; an absent
// name changes nothing.
void Monster::RemoveStatus(std::string_view statusName) {
    auto it = std::find_if(statusEffects.begin(), statusEffects.end(),
                           [&](const auto& e) { return e->Name == statusName; });
    if (it != statusEffects.end()) statusEffects.erase(it);
}

bool Monster::HasNegativeStatusEffect() const {
    return std::any_of(statusEffects.begin(), statusEffects.end(),
                       [](const auto& e) { return e->IsNegative; });
}

void Monster::RemoveNegativeStatuses() {
    std::erase_if(statusEffects, [](const auto& e) { return e->IsNegative; });
}

bool Monster::GetStatusEffectsIsAbleToAttack() {
    bool able = true;
    for (const auto& effect : statusEffects) {
        if (effect->Sleep) {
            // Sleep can only end early on its last turn.
            if (effect->Duration == 1 && Random::Battle().Range(0.0f, 1.0f) <= 0.7f) {
                BattleLogLine.Invoke(std::string(PLAYER_NAME_COLOR) + characterName +
                                     "<color=#f1eded> woke up");
                // Zero only marks the effect as ended, since erasing it here would invalidate the
                // loop over the list. Waking does not set able back to true, so a stun or a second
                // sleep still blocks the turn.
                effect->Duration = 0;
            } else {
                able = false;
            }
        }
        if (effect->Stun) able = false;
    }
    RemoveExpiredStatuses();
    return able;
}

bool Monster::IsStunned() const {
    return std::any_of(statusEffects.begin(), statusEffects.end(),
                       [](const auto& e) { return e->Stun; });
}

bool Monster::IsAsleep() const {
    return std::any_of(statusEffects.begin(), statusEffects.end(),
                       [](const auto& e) { return e->Sleep; });
}

// Counts healing as well as damage.
bool Monster::HaveAnyHealthChangeStatusEffects() const {
    return std::any_of(statusEffects.begin(), statusEffects.end(),
                       [](const auto& e) { return e->HealthChange != 0.0f; });
}

void Monster::ProcessStatusEffects() {
    // By position over the live list: a shield broken by a poison tick leaves it at once, and
    // the effect that slides into the current place waits for the next turn.
    for (size_t i = 0; i < statusEffects.size(); ++i) {
        // Holds its own share of the effect, because Hurt may take entries off the list while Name
        // and Duration are still needed below.
        std::shared_ptr<StatusEffect> effect = statusEffects[i];
        if (effect->HealthChange < 0.0f) {
            // Rounds up, so a small fraction still costs at least 1: -0.1 of 45 health is 4.5 and
            // deals 5.
            int damage = SaturatingTruncate(
                std::ceil(-effect->HealthChange * static_cast<float>(MaxHealth())));
            Hurt(damage);
            BattleLogLine.Invoke(std::string(PLAYER_NAME_COLOR) + characterName +
                                 "<color=#f1eded> is Hurt by <color=#faca09>" + effect->Name +
                                 "<color=#f75a5a> (-" + std::to_string(damage) + ")");
            // Started rather than awaited, so the walk goes on without waiting for the visual.
            if (statusEffectManager)
                statusEffectManager->StartRoutine(statusEffectManager->PlayStatusEffect(
                    klonky::StatusEffects::POISON_DAMAGE, &View()));
        } else if (effect->HealthChange > 0.0f) {
            Heal(SaturatingTruncate(
                std::ceil(effect->HealthChange * static_cast<float>(MaxHealth()))));
            BattleLogLine.Invoke(std::string(PLAYER_NAME_COLOR) + characterName +
                                 "<color=#f1eded> is Healed by <color=#4ce857>" + effect->Name);
        }
        // Counted down after the tick, so an effect at Duration 1 acts once more before it is
        // removed below; -1 is skipped and never reaches 0.
        if (effect->Duration != -1) effect->Duration -= 1;
    }
    RemoveExpiredStatuses();
}

void Monster::RemoveExpiredStatuses() {
    std::erase_if(statusEffects, [](const auto& e) { return e->Duration == 0; });
}

}  // namespace klonky
