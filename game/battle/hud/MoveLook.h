#pragma once
// How a move shows on its button and in its description: the colours of its kind (light
// faces, so the kit's dark caption reads on both ends of each), its picture, and its power,
// accuracy and cooldown as short figures with their icons.
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/RichText.h"
#include "game/monsters/MoveStaging.h"

namespace klonky {

class MoveInfo;

struct MoveLook {
    Color top, bottom, edge;

    static MoveLook Of(MoveType type) {
        switch (type) {
            case MoveType::STRONG_ATTACK:
                return {Color::Rgb(0xff9a70), Color::Rgb(0xff7452), Color::Rgb(0x9e2a17)};
            case MoveType::STAT_CHANGE:
                return {Color::Rgb(0x8cc4ff), Color::Rgb(0x66a6ff), Color::Rgb(0x1c4ba8)};
            case MoveType::POISON:
                return {Color::Rgb(0xd0a8ff), Color::Rgb(0xb888ff), Color::Rgb(0x4d2396)};
            case MoveType::HEAL:
                return {Color::Rgb(0x7ff0a8), Color::Rgb(0x34d27e), Color::Rgb(0x127a45)};
            case MoveType::BASIC_ATTACK:
            default:
                return {Color::Rgb(0xffc94d), Color::Rgb(0xff9500), Color::Rgb(0xb86200)};
        }
    }

    // Sword, crossed swords, skull, heart; a stat move shows the stat it moves, on the
    // opponent first.
    static Icon IconOf(const MoveInfo& move);
    // "<burst> 27" for damage, "<heart> +20" for healing; blank for a move that does neither.
    static std::string PowerText(const MoveInfo& move);
    // A move that never misses reads 100%.
    static std::string AccuracyText(const MoveInfo& move);
    static std::string CooldownText(int turns);
};

}  // namespace klonky
