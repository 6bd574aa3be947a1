/*
 * Gives a monster type its fixed colour; a value outside the five cases falls through the switch
 * to white, so callers need no check of their own.
 */
#include "game/collection/CollectionLook.h"

namespace klonky {

Color TypeColour(MonsterType type) {
    switch (type) {
        case MonsterType::RED:
            return Color::Rgb(0xff5a4f);
        case MonsterType::BLUE:
            return Color::Rgb(0x3f8cff);
        case MonsterType::GREEN:
            return Color::Rgb(0x3fcf5a);
        case MonsterType::YELLOW:
            return Color::Rgb(0xffc928);
        case MonsterType::PURPLE:
            return Color::Rgb(0xa55cff);
    }
    return Color::Rgb(0xffffff);
}

}  // namespace klonky
