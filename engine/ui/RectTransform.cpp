/*
 * Turns anchors, pivot, offset and size into a rectangle within a parent's; the placement helpers
 * fill in those fields so that RectIn yields the box they were asked for.
 */
#include "engine/ui/RectTransform.h"

namespace klonky {

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                          glm::vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(top + bottom)};
    // The offset is measured at the pivot: insets of 10 left and 30 right with pivot 0.5 give a
    // size delta of -40 and an offset of -10, so a parent 100 wide yields x 10, width 60.
    anchoredPosition = glm::vec2(left, top) + sizeDelta * pivot;
}

void RectTransform::StretchWidth(float top, float height, float left, float right) {
    anchorMin = {0, 0};
    anchorMax = {1, 0};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {left + sizeDelta.x * pivot.x, top + height * pivot.y};
}

RectF RectTransform::RectIn(const RectF& parent) const {
    glm::vec2 origin(parent.x, parent.y);
    glm::vec2 size(parent.w, parent.h);
    glm::vec2 lo = origin + anchorMin * size;
    glm::vec2 hi = origin + anchorMax * size;
    // With equal anchors the span is zero and sizeDelta alone is the size; with separate ones it
    // grows or shrinks the span.
    glm::vec2 extent = hi - lo + sizeDelta;
    glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    glm::vec2 min = pivotAt - extent * pivot;
    return {min.x, min.y, extent.x, extent.y};
}

}  // namespace klonky
