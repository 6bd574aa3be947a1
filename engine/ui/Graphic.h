#pragma once
// Something a widget tree draws: an image, a label, a slider's track. Its colour is tinted
// by buttons and faded by canvas groups; a raycast target also catches the pointer, so a
// panel blocks taps on what lies under it.
#include "engine/render/Color.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiFrame.h"

namespace klonky {

class Graphic : public UiComponent {
  public:
    Graphic* AsGraphic() override { return this; }

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // A second colour multiplied in, owned by whatever drives the graphic (a button's states),
    // so the graphic's own colour stays what its screen set.
    Color Tint() const { return tint; }
    void SetTint(Color c) { tint = c; }
    Color Shown() const { return color * tint; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    virtual void Draw(UiDrawContext& context, const UiNode& node) = 0;
    // The height this wants at a width (labels: their text); negative when it has no say.
    virtual float PreferredHeight(float /*width*/, TextSystem* /*text*/) { return -1.0f; }

  protected:
    Color color{};
    Color tint{};
    bool raycastTarget = true;
};

}  // namespace klonky
