#pragma once
// The inline tags of labels and log lines: <color=#rrggbb>, <color="blue">, </color>,
// <b>, </b>, <pos=N%>, <sprite=N> (the inline icons), <br> and line breaks. A tag that does
// not parse is shown as the text it is, so a typo is visible instead of silently eaten.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace klonky {

// The icons a <sprite=N> tag draws, in tag order: currencies and timers, then status
// pictures (stats by colour: attack red, defence blue, speed green, luck gold), then the
// pictures of moves and of things a player carries.
enum class Icon {
    Coin,
    Energy,
    Gem,
    Cooldown,
    Star,
    Skull,
    Sleep,
    Stun,
    Shield,
    Heart,
    HeartBlock,
    AttackUp,
    AttackDown,
    DefenceUp,
    DefenceDown,
    SpeedUp,
    SpeedDown,
    LuckUp,
    LuckDown,
    Speaker,
    Sword,
    Swords,
    Burst,
    Target,
    Bag,
    Potion,
    SuperPotion,
    CureAll,
    Antidote,
    Juice,
    Shake,
    Dart,
    Brew,
    Claw,
    Count
};
inline constexpr int ICON_COUNT = static_cast<int>(Icon::Count);

// The tag that draws `icon` inline.
std::string SpriteTag(Icon icon);

struct RichRun {
    enum class Kind { Text, Sprite, Pos, LineBreak };
    Kind kind = Kind::Text;
    std::u32string text;         // Text
    int sprite = 0;              // Sprite: the icon index
    float position = 0.0f;       // Pos: a fraction of the label's width
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;
};

struct RichText {
    std::vector<RichRun> runs;
    // What the player reads: tags removed, icons left out, line breaks as '\n'.
    std::string plain;
};

RichText ParseRichText(std::string_view text);
std::string PlainText(std::string_view text);
// "red", "blue", ... (any case); none for an unknown name.
std::optional<Color> NamedColor(std::string_view name);
// "#rgb", "#rrggbb" or "#rrggbbaa".
std::optional<Color> HexColor(std::string_view hex);

}  // namespace klonky
