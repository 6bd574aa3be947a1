/*
 * Each helper creates a named object under the given parent, adds its components and returns a
 * reference for further setup. Panel, Text and MakeButton all start from Box, so placement is
 * decided there, and MakeButton puts its caption on with Text.
 */
#include "game/battle/hud/HudBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace klonky::Hud {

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

Image& Panel(Scene& scene, GameObject& parent, const std::string& name, RectF box, Color color, float radius) {
    GameObject& o = Box(scene, parent, name, box);
    Image& image = o.AddComponent<Image>(color, radius);
    image.SetShadow(Color{20, 20, 60, 80}, {0, 10});
    return image;
}

Label& Text(Scene& scene, GameObject& parent, const std::string& name, RectF box, const std::string& text,
            float size, Color color, HorizontalAlign align) {
    GameObject& o = Box(scene, parent, name, box);
    Label& label = o.AddComponent<Label>(text, size, color);
    label.SetAlignment(align, VerticalAlign::Middle);
    // A label often lies over something that can be pressed, such as a button's face, and must not
    // take the touch meant for it.
    label.SetRaycastTarget(false);
    return label;
}

Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, RectF box, const std::string& caption,
                   ButtonColours colours, float size) {
    GameObject& o = Box(scene, parent, name, box);
    // Corners are 30% of the height up to 44 units: a button 100 high gets 30, and from about 147
    // up the radius stays at 44.
    Image& face = o.AddComponent<Image>(colours.top, std::min(box.h * 0.3f, 44.0f));
    face.SetGradientBottom(colours.bottom);
    face.SetOutline(colours.edge, 6);
    face.SetShadow(colours.edge.WithAlpha(160), {0, 10});
    Button& button = o.AddComponent<Button>();
    Label& label = Text(scene, o, "Label", {10, 0, box.w - 20, box.h}, caption, size, Color{}, HorizontalAlign::Center);
    label.SetBold(true);
    // The caption keeps to one line, so a long one has to shrink; at size 46 the bound passed
    // below is about 25.
    label.SetWrap(false);
    label.SetAutoShrink(size * 0.55f);
    label.SetShadow(colours.edge.WithAlpha(220), {0, 4});
    return button;
}

}  // namespace klonky::Hud
