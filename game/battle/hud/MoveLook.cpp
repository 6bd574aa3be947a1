/*
 * Turns a move's data into the icon and short figures that the move button and the description
 * popup both print, so the two agree. The functions keep no state; the texts put a sprite tag in
 * front of the number.
 */
#include "game/battle/hud/MoveLook.h"

#include <cmath>

#include "engine/core/NumberFormat.h"
#include "game/battle/hud/StatusPill.h"
#include "game/monsters/MoveInfo.h"

namespace klonky {

Icon MoveLook::IconOf(const MoveInfo& move) {
    switch (move.MoveTypeForUI) {
        case MoveType::STRONG_ATTACK:
            return Icon::Swords;
        case MoveType::POISON:
            return Icon::Skull;
        case MoveType::HEAL:
            return Icon::Heart;
        case MoveType::STAT_CHANGE:
            // Only the first effect in the list picks the picture, and the move's own side counts
            // only when the opponent's list is empty.
            if (!move.EffectOnOpponent.empty()) return StatusPill::IconOf(move.EffectOnOpponent[0]);
            if (!move.EffectOnMe.empty()) return StatusPill::IconOf(move.EffectOnMe[0]);
            return Icon::Star;
        case MoveType::BASIC_ATTACK:
        default:
            return Icon::Sword;
    }
}

std::string MoveLook::PowerText(const MoveInfo& move) {
    // Damage wins over healing when a move has both. The figure is rounded, so 26.6 reads 27.
    if (move.AttackDamage > 0.0f)
        return SpriteTag(Icon::Burst) + " " +
               FormatN0(static_cast<int64_t>(std::lround(move.AttackDamage)));
    if (move.HealAmount > 0) return SpriteTag(Icon::Heart) + " +" + FormatN0(move.HealAmount);
    return "";
}

std::string MoveLook::AccuracyText(const MoveInfo& move) {
    // An accuracy of 0 stands for a move that cannot miss and reads 100%; 0.85 reads 85%.
    float accuracy = move.Accuracy == 0.0f ? 1.0f : move.Accuracy;
    return SpriteTag(Icon::Target) + " " +
           FormatN0(static_cast<int64_t>(std::lround(accuracy * 100.0f))) + "%";
}

std::string MoveLook::CooldownText(int turns) {
    return SpriteTag(Icon::Cooldown) + " " + FormatN0(turns) + (turns == 1 ? " TURN" : " TURNS");
}

}  // namespace klonky
