/*
 * Translates status visuals to and from their names and writes the battle-log lines for an effect
 * just put on a monster. Both name lookups share one constant table, while the log lines depend on
 * the effect's own numbers and flags and never on its Name or EffectsToPlay.
 */
#include "game/monsters/StatusEffect.h"

#include "engine/core/EnumNames.h"

namespace klonky {
namespace {
// The order follows the enum values, NONE at 0 to SHIELD at 14, so a new value needs its name at
// the same position.
constexpr EnumNames<StatusEffects, 15> NAMES{{
    "NONE",
    "HEAL",
    "POISON",
    "ATTACK_UP",
    "ATTACK_DOWN",
    "DEFENCE_UP",
    "DEFENCE_DOWN",
    "STUN",
    "SLEEP",
    "SPEED_UP",
    "SPEED_DOWN",
    "HEAL_BLOCK",
    "LEVEL_UP",
    "POISON_DAMAGE",
    "SHIELD",
}};
}  // namespace

std::string_view StatusEffectsName(StatusEffects effect) {
    return NAMES.Name(effect);
}

std::optional<StatusEffects> ParseStatusEffects(std::string_view name) {
    return NAMES.Parse(name);
}

std::vector<std::string> ApplicationMessages(const StatusEffect& effect, std::string_view sideColor,
                                             std::string_view monsterName) {
    // A modifier of exactly 1 writes nothing, and neither does a positive HealthChange. With
    // AttackModifier 1.5 and Stun set, two lines come out, the attack line first.
    const std::pair<bool, std::string_view> tests[] = {
        {effect.AttackModifier > 1.0f, "'s<color=#f1eded> attack increased"},
        {effect.DefenceModifier > 1.0f, "'s<color=#f1eded> defense increased"},
        {effect.SpeedMultiplyer > 1.0f, "'s<color=#f1eded> speed increased"},
        {effect.CriticalHitModifier > 1.0f, "'s<color=#f1eded> critical chance increased"},
        {effect.AttackModifier < 1.0f, "'s<color=#f1eded> attack decreased"},
        {effect.DefenceModifier < 1.0f, "'s<color=#f1eded> defense decreased"},
        {effect.SpeedMultiplyer < 1.0f, "'s<color=#f1eded> speed decreased"},
        {effect.CriticalHitModifier < 1.0f, "'s<color=#f1eded> critical chance decreased"},
        {effect.Sleep, "<color=#f1eded> was put to sleep"},
        {effect.Stun, "<color=#f1eded> was stunned"},
        {effect.HealBlock, "<color=#f1eded> was cursed"},
        {effect.HealthChange < 0.0f, "<color=#f1eded> was poisoned"},
    };
    std::vector<std::string> lines;
    for (const auto& [holds, text] : tests)
        if (holds)
            lines.push_back(std::string(sideColor) + std::string(monsterName) + std::string(text));
    return lines;
}

}  // namespace klonky
