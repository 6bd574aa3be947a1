#pragma once
// The colours of a move button, by the move's kind: the move's "icon" as this game draws it.
#include "engine/render/Color.h"
#include "game/monsters/MoveStaging.h"

namespace klonky {

struct MoveLook {
    Color top, bottom, edge;

    static MoveLook Of(MoveType type) {
        switch (type) {
            case MoveType::STRONG_ATTACK:
                return {Color::Rgb(0xff8a5c), Color::Rgb(0xe8452c), Color::Rgb(0x9e2a17)};
            case MoveType::STAT_CHANGE:
                return {Color::Rgb(0x6ab0ff), Color::Rgb(0x2f6fe0), Color::Rgb(0x1c4ba8)};
            case MoveType::POISON:
                return {Color::Rgb(0xb98aff), Color::Rgb(0x7a3fe0), Color::Rgb(0x4d2396)};
            case MoveType::HEAL:
                return {Color::Rgb(0x6ff0a0), Color::Rgb(0x1fb86a), Color::Rgb(0x127a45)};
            case MoveType::BASIC_ATTACK:
            default:
                return {Color::Rgb(0xffc94d), Color::Rgb(0xff9500), Color::Rgb(0xb86200)};
        }
    }
};

}  // namespace klonky
