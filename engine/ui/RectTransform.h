#pragma once
// Where a widget sits inside its parent, in reference units with y pointing down: anchors
// (0..1 of the parent, (0,0) top-left), a pivot (0..1 of itself), the pivot's offset from the
// anchors, and the size beyond the anchors' span. The Transform's scale applies about the
// pivot and passes to the children (pop-ups, pulses); its position and rotation are unused.
#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

class RectTransform : public UiBehaviour<RectTransform> {
  public:
    RectTransform* AsRectTransform() override { return this; }

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { anchorMin = v; }
    void SetAnchorMax(glm::vec2 v) { anchorMax = v; }
    void SetPivot(glm::vec2 v) { pivot = v; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition = v; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta = v; }

    // A fixed-size box whose pivot sits `position` away from an anchor point of the parent.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent less the insets (left, top, right, bottom).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Spans the parent's width less the insets; `height` tall, its top `top` below the parent's.
    void StretchWidth(float top, float height, float left = 0, float right = 0);

    // The rectangle inside a parent rectangle, both in the parent's frame.
    RectF RectIn(const RectF& parent) const;

    // Set by the layout walk each frame: the box on the canvas in reference units (scales
    // applied) and the product of the scales down to here.
    const RectF& CanvasRect() const { return canvasRect; }
    glm::vec2 CanvasScale() const { return canvasScale; }
    // The unscaled size (what text is laid out in).
    glm::vec2 LocalSize() const { return localSize; }
    void SetComputed(const RectF& rect, glm::vec2 scale, glm::vec2 size) {
        canvasRect = rect;
        canvasScale = scale;
        localSize = size;
    }

  private:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    RectF canvasRect;
    glm::vec2 canvasScale{1.0f};
    glm::vec2 localSize{0.0f};
};

}  // namespace klonky
