/*
 * Shows one status effect as a coloured pill with an icon and a turn badge. Show takes the icon
 * from IconOf, which MoveLook also uses for stat moves, so button and pill match for the same
 * effect.
 */
#include "game/battle/hud/StatusPill.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

const FieldList<StatusPill>& StatusPill::Fields() {
    static const FieldList<StatusPill> fields{Ref<&StatusPill::back>(), Ref<&StatusPill::icon>(),
                                              Ref<&StatusPill::turns>(),
                                              Ref<&StatusPill::turnsBadge>()};
    return fields;
}

Icon StatusPill::IconOf(const StatusEffect& effect) {
    // The order of these tests is the priority: an effect that stuns and also drains health shows
    // Stun, and a stat change counts only when none of them applies.
    if (effect.Sleep) return Icon::Sleep;
    if (effect.Stun) return Icon::Stun;
    if (effect.HealBlock) return Icon::HeartBlock;
    if (effect.HealthChange < 0.0f) return Icon::Skull;
    if (effect.DamageBlock > 0) return Icon::Shield;
    if (effect.HealthChange > 0.0f) return Icon::Heart;
    struct Stat {
        float modifier;
        Icon up, down;
    };
    const std::array<Stat, 4> stats{{{effect.AttackModifier, Icon::AttackUp, Icon::AttackDown},
                                     {effect.DefenceModifier, Icon::DefenceUp, Icon::DefenceDown},
                                     {effect.SpeedMultiplyer, Icon::SpeedUp, Icon::SpeedDown},
                                     {effect.CriticalHitModifier, Icon::LuckUp, Icon::LuckDown}}};
    const Stat* strongest = nullptr;
    float strength = 0.0f;
    for (const Stat& stat : stats) {
        // Zero or less is passed over as no change; the logarithm of 0 is minus infinity and would
        // beat every real change.
        if (stat.modifier <= 0.0f) continue;
        // The logarithm weighs rises and falls alike: 2 and 0.5 both give about 0.69. Attack at
        // 1.5 (0.41) with defence at 0.5 (0.69) therefore shows DefenceDown.
        float change = std::abs(std::log(stat.modifier));
        // A modifier of 1 gives 0 and never passes this test, and on a tie the earlier stat in the
        // array stays.
        if (change > strength) {
            strength = change;
            strongest = &stat;
        }
    }
    if (!strongest) return Icon::Star;
    return strongest->modifier > 1.0f ? strongest->up : strongest->down;
}

std::string StatusPill::TurnsText(int duration) {
    return duration > 0 ? std::to_string(duration) : "";
}

void StatusPill::Show(const StatusEffect& effect) {
    if (back)
        back->SetColor(effect.IsNegative ? Color::Rgb(0x7a1428, 230) : Color::Rgb(0x16306e, 230));
    if (icon) icon->SetText(SpriteTag(IconOf(effect)));
    std::string left = TurnsText(effect.Duration);
    if (turns) turns->SetText(left);
    // The badge goes with its text, so an effect without a turn count shows no empty badge.
    if (turnsBadge) turnsBadge->SetActive(!left.empty());
}

}  // namespace klonky
