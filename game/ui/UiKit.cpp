/*
 * Builds the interface's basic widgets and picks text colours that stay legible. The placing
 * helpers create an object with a RectTransform, and panels, labels, buttons and bars add their
 * parts on top of those. Colour choices rest on one contrast measure, computed from the brightness
 * of two colours.
 */
#include "game/ui/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace klonky::Ui {

namespace {

// Relative luminance, from 0 for black to 1 for white. Each channel is first turned from sRGB to
// linear light, then weighted by how bright the eye finds it. Alpha is ignored.
float Luminance(Color c) {
    auto channel = [](uint8_t v) {
        float x = static_cast<float>(v) / 255.0f;
        return x <= 0.03928f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

// The order of the colours does not matter. White on black gives 1.05 / 0.05 = 21, and the added
// 0.05 also keeps black from dividing by zero.
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color InkOn(Color background) {
    return Contrast(WHITE, background) >= Contrast(INK, background) ? WHITE : INK;
}

// Mid-tones with a luminance of roughly 0.18 to 0.30 reach 4.5 with neither white nor ink. Each
// pass goes 8% of the way to black, so InkOn settles on white and the loop ends; alpha is kept.
Color ReadableBacking(Color background) {
    Color c = background;
    while (Contrast(InkOn(c), c) < MIN_CONTRAST)
        c = Color::Lerp(c, Color::Rgb(0x000000, c.a), 0.08f);
    return c;
}

GameObject& Box(Scene& scene, GameObject& parent, const std::string& name, RectF box) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place({0, 0}, {box.x, box.y}, {box.w, box.h}, {0, 0});
    return o;
}

GameObject& Fill(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

GameObject& Band(Scene& scene, GameObject& parent, const std::string& name, float top,
                 float height) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().StretchWidth(top, height);
    return o;
}

GameObject& Centred(Scene& scene, GameObject& parent, const std::string& name, glm::vec2 size,
                    glm::vec2 offset) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, offset, size);
    return o;
}

// Expects an object that already has its place, as only the image and shadow are added.
Image& PanelOn(GameObject& object, Color color, float radius) {
    Image& image = object.AddComponent<Image>(color, radius);
    image.SetShadow(PANEL_SHADOW, {0, 10});
    return image;
}

Image& Panel(Scene& scene, GameObject& parent, const std::string& name, RectF box, Color color,
             float radius) {
    return PanelOn(Box(scene, parent, name, box), color, radius);
}

Label& Text(Scene& scene, GameObject& parent, const std::string& name, RectF box,
            const std::string& text, float size, Color color, HorizontalAlign align) {
    GameObject& o = Box(scene, parent, name, box);
    Label& label = o.AddComponent<Label>(text, size, color);
    label.SetAlignment(align, VerticalAlign::Middle);
    // Otherwise a caption lying over a button could take the tap meant for it.
    label.SetRaycastTarget(false);
    return label;
}

Label& Heading(Scene& scene, GameObject& panel, const std::string& text, float panelWidth) {
    // Leaves 30 units free on both sides: a 900 wide panel gets an 840 wide title.
    Label& label = Text(scene, panel, "Heading", {30, 14, panelWidth - 60, 56}, text, 40, NAVY);
    label.SetBold(true);
    return label;
}

Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, RectF box,
                   const std::string& caption, ButtonColours colours, float size) {
    GameObject& o = Box(scene, parent, name, box);
    // Corners are 30% of the height up to 44: a height of 100 gives 30, and from about 147 on it
    // stays at 44.
    Image& face = o.AddComponent<Image>(colours.top, std::min(box.h * 0.3f, 44.0f));
    face.SetGradientBottom(colours.bottom);
    face.SetOutline(colours.edge, 6);
    face.SetShadow(colours.edge.WithAlpha(160), {0, 10});
    Button& button = o.AddComponent<Button>();
    Label& label = Text(scene, o, "Label", {10, 0, box.w - 20, box.h}, caption, size, colours.label,
                        HorizontalAlign::Center);
    label.SetBold(true);
    label.SetWrap(false);
    // With wrapping off, a long caption has to shrink instead, down to 55% of its size: 46 can go
    // to about 25.
    label.SetAutoShrink(size * 0.55f);
    // A dark caption gets a light lip, a white one a dark drop.
    label.SetShadow(
        colours.label == WHITE ? colours.edge.WithAlpha(220) : Color{255, 255, 255, 110}, {0, 4});
    return button;
}

Image& Bar(Scene& scene, GameObject& parent, const std::string& name, RectF box, Color top,
           Color bottom, bool vertical, Color track) {
    float thickness = std::min(box.w, box.h);
    Image& back = Panel(scene, parent, name, box, track, thickness * 0.5f);
    // Panel always adds its drop shadow, which a track should not have.
    back.SetShadow(CLEAR, {});
    // A 400 x 30 bar gets an inset of 5 and a 390 x 20 fill with radius 10, fully rounded like its
    // track. At 20 or thinner the inset is 2, so a bar must be thicker than 4 to leave room for a
    // fill.
    float inset = thickness > 20 ? 5.0f : 2.0f;
    RectF inner{inset, inset, box.w - 2 * inset, box.h - 2 * inset};
    Image& fill = Box(scene, back.gameObject(), "fill", inner)
                      .AddComponent<Image>(top, (thickness - 2 * inset) * 0.5f);
    fill.SetGradientBottom(bottom);
    fill.SetFillMethod(vertical ? Image::FillMethod::Vertical : Image::FillMethod::Horizontal);
    return fill;
}

}  // namespace klonky::Ui
