#pragma once
// The colours of a move button, by the move's kind: the move's "icon" as this game draws it.
// Light faces, so the kit's dark caption reads on both ends of each.
#include "engine/render/Color.h"
#include "game/monsters/MoveStaging.h"

namespace klonky {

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
};

}  // namespace klonky
