#pragma once
// game/ui: the one widget kit every screen builds from, in the house style (rounded,
// outlined, strong contrast, big touch targets): the palette, text, panels, chunky buttons,
// bars, and helpers that place a box by its anchors so a screen stretches with the window.
// Layout numbers are in the canvas's 1080 x 1920 reference units.
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/TextLayout.h"

namespace klonky {

class Button;
class GameObject;
class Image;
class Label;
class Scene;

namespace Ui {

inline constexpr Color WHITE{};
inline constexpr Color INK = Color::Rgb(0x2b2d42);
inline constexpr Color SOFT_INK = Color::Rgb(0x4a4e69);
inline constexpr Color MUTED = Color::Rgb(0x5c6678);
inline constexpr Color NAVY = Color::Rgb(0x262a6b);
inline constexpr Color GOLD = Color::Rgb(0xffc83d);
inline constexpr Color PANEL = Color::Rgb(0xffffff, 245);
inline constexpr Color PANEL_SHADOW{20, 20, 60, 80};
inline constexpr Color TRACK = Color::Rgb(0x3a3f5c);
inline constexpr Color SHADE{10, 12, 40, 150};
inline constexpr Color CLEAR{0, 0, 0, 0};  // fully transparent: no shadow, an invisible tap blocker

// Every caption reads at MIN_CONTRAST or better on both ends of its face's gradient: light
// faces carry ink, deep faces white.
struct ButtonColours {
    Color top, bottom, edge;
    Color label = WHITE;
};
inline constexpr ButtonColours GREEN{Color::Rgb(0x4be08a), Color::Rgb(0x26b862),
                                     Color::Rgb(0x128040), INK};
inline constexpr ButtonColours ORANGE{Color::Rgb(0xffc04d), Color::Rgb(0xff8a00),
                                      Color::Rgb(0xb85e00), INK};
inline constexpr ButtonColours BLUE{Color::Rgb(0x2f6fe0), Color::Rgb(0x1c4ba8),
                                    Color::Rgb(0x123580)};
inline constexpr ButtonColours RED{Color::Rgb(0xd63048), Color::Rgb(0xa51d33),
                                   Color::Rgb(0x7a1224)};
inline constexpr ButtonColours PURPLE{Color::Rgb(0x8a3fe0), Color::Rgb(0x5a2396),
                                      Color::Rgb(0x3d1566)};
inline constexpr ButtonColours GREY{Color::Rgb(0xc9ccd6), Color::Rgb(0x9499a8),
                                    Color::Rgb(0x6b7080), INK};

// The least contrast ratio text may have against what it is drawn on (body text's 4.5:1).
inline constexpr float MIN_CONTRAST = 4.5f;
// The contrast ratio of two opaque colours, 1 (the same) to 21 (black on white).
float Contrast(Color a, Color b);
// White or ink, whichever reads better on `background`.
Color InkOn(Color background);
// `background` as it is if white or ink reads on it, else darkened just enough for white.
Color ReadableBacking(Color background);

// A box at `box` (top-left x, y, width, height) inside its parent, pinned to its top-left.
GameObject& Box(Scene& scene, GameObject& parent, const std::string& name, RectF box);
// A box filling its parent.
GameObject& Fill(Scene& scene, GameObject& parent, const std::string& name);
// A band across the parent's whole width, `top` down from its top edge.
GameObject& Band(Scene& scene, GameObject& parent, const std::string& name, float top,
                 float height);
// A box of `size` whose centre sits `offset` from the parent's centre.
GameObject& Centred(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 size,
                    glm::vec2 offset = {0, 0});

// A rounded panel with the kit's soft drop shadow, on a new box or on an existing object.
Image& Panel(Scene& scene, GameObject& parent, const std::string& name, RectF box,
             Color color = PANEL, float radius = 36);
Image& PanelOn(GameObject& object, Color color = PANEL, float radius = 36);
// A label that lets taps through to what is under it.
Label& Text(Scene& scene, GameObject& parent, const std::string& name, RectF box,
            const std::string& text, float size = 40, Color color = INK,
            HorizontalAlign align = HorizontalAlign::Left);
// A panel's bold title line.
Label& Heading(Scene& scene, GameObject& panel, const std::string& text, float panelWidth);
// A chunky button: gradient face, dark rim, drop shadow, a bold caption that shrinks to fit.
Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, RectF box,
                   const std::string& caption, ButtonColours colours, float size = 46);
// A rounded track with a bar inside that fills from the left (or, `vertical`, from the
// bottom); the fill is returned.
Image& Bar(Scene& scene, GameObject& parent, const std::string& name, RectF box, Color top,
           Color bottom, bool vertical = false, Color track = TRACK);

}  // namespace Ui
}  // namespace klonky
