#pragma once
// Small helpers that build the battle's widgets in code: boxes, panels, labels and chunky
// buttons in the house style (rounded, outlined, strong contrast, big touch targets).
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/TextLayout.h"

namespace klonky {

class Button;
class GameObject;
class Image;
class Label;
class Scene;

namespace Hud {

inline constexpr Color INK = Color::Rgb(0x2b2d42);
inline constexpr Color NAVY = Color::Rgb(0x262a6b);
inline constexpr Color PANEL = Color::Rgb(0xffffff, 245);
inline constexpr Color SHADE{10, 12, 40, 150};

struct ButtonColours {
    Color top, bottom, edge;
};
inline constexpr ButtonColours GREEN{Color::Rgb(0x4be08a), Color::Rgb(0x1faa59), Color::Rgb(0x128040)};
inline constexpr ButtonColours ORANGE{Color::Rgb(0xffc04d), Color::Rgb(0xff8a00), Color::Rgb(0xb85e00)};
inline constexpr ButtonColours BLUE{Color::Rgb(0x6ab0ff), Color::Rgb(0x2f6fe0), Color::Rgb(0x1c4ba8)};
inline constexpr ButtonColours RED{Color::Rgb(0xff7a7a), Color::Rgb(0xe8384f), Color::Rgb(0xa51d33)};
inline constexpr ButtonColours PURPLE{Color::Rgb(0xd08aff), Color::Rgb(0x8a3fe0), Color::Rgb(0x5a2396)};
inline constexpr ButtonColours GREY{Color::Rgb(0xc9ccd6), Color::Rgb(0x9499a8), Color::Rgb(0x6b7080)};

// A box at `box` (top-left x, y, width, height) inside its parent.
GameObject& Box(Scene& scene, GameObject& parent, const std::string& name, RectF box);
// A box filling its parent.
GameObject& Fill(Scene& scene, GameObject& parent, const std::string& name);
Image& Panel(Scene& scene, GameObject& parent, const std::string& name, RectF box, Color color = PANEL,
             float radius = 36);
Label& Text(Scene& scene, GameObject& parent, const std::string& name, RectF box, const std::string& text,
            float size = 40, Color color = INK, HorizontalAlign align = HorizontalAlign::Left);
Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, RectF box, const std::string& caption,
                   ButtonColours colours, float size = 46);

}  // namespace Hud
}  // namespace klonky
