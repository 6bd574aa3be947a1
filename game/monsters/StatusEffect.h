#pragma once
// One status effect: a template from the content, or the copy applied to a monster, which
// carries its own Duration and DamageBlock as they run down. The fields alone decide what an
// effect does; StatusEffects names the short visuals played when effects come and go.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klonky {

enum class StatusEffects {
    NONE = 0,
    HEAL = 1,
    POISON = 2,
    ATTACK_UP = 3,
    ATTACK_DOWN = 4,
    DEFENCE_UP = 5,
    DEFENCE_DOWN = 6,
    STUN = 7,
    SLEEP = 8,
    SPEED_UP = 9,
    SPEED_DOWN = 10,
    HEAL_BLOCK = 11,
    LEVEL_UP = 12,
    POISON_DAMAGE = 13,
    SHIELD = 14,
};

std::string_view StatusEffectsName(StatusEffects effect);
std::optional<StatusEffects> ParseStatusEffects(std::string_view name);

struct StatusEffect {
    std::string Name;
    int Duration = -1;  // the owner's turns left; -1 never runs out, 0 is expired
    std::string Icon;
    float AttackModifier = 1.0f;
    float DefenceModifier = 1.0f;
    float SpeedMultiplyer = 1.0f;
    float HealthChange = 0.0f;  // fraction of MaxHealth healed (+) or dealt (-) each turn
    int DamageBlock = 0;        // shield hit points still to absorb
    float CriticalHitModifier = 1.0f;
    bool Stun = false;
    bool Sleep = false;
    bool HealBlock = false;
    bool Stackable = false;
    std::vector<StatusEffects> EffectsToPlay;
    // Only the opposing template's Name takes part in the rules, so the effect is named rather
    // than pointed at: two templates that cancel each other need no ownership cycle.
    std::string OpposingEffect;
    bool IsNegative = false;
};

inline constexpr std::string_view PLAYER_NAME_COLOR = "<color=#93c1f6>";
inline constexpr std::string_view ENEMY_NAME_COLOR = "<color=#f75a5a>";

// The battle-log lines written when a move puts `effect` on a monster, in their fixed order;
// sideColor is the monster's side colour (PLAYER_NAME_COLOR or ENEMY_NAME_COLOR).
std::vector<std::string> ApplicationMessages(const StatusEffect& effect, std::string_view sideColor,
                                             std::string_view monsterName);

}  // namespace klonky
