/*
 * Measures and places an object's children, either stacked at full width or in a grid of equal
 * cells. ContentHeight and Arrange both start from Members and share the same helpers
 * (LayoutHeight for the stack, ColumnsFor for the grid), so a change to one must be matched in the
 * other or the measured height no longer fits the placed children. Arrange ends in SetChildRect,
 * which overwrites each child's anchors, position and size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace klonky {
namespace {

// `as` is one of the virtual As... casts, so no dynamic_cast is needed. Disabled components are
// skipped: a disabled LayoutElement neither sets a height nor excludes its child.
template <typename T>
T* Find(GameObject& object, T* (UiComponent::*as)()) {
    for (const auto& c : object.Components())
        if (UiComponent* ui = c->AsUiComponent(); ui && ui->Enabled())
            if (T* t = (ui->*as)()) return t;
    return nullptr;
}

}  // namespace

std::vector<GameObject*> LayoutGroup::Members() {
    std::vector<GameObject*> members;
    for (const auto& child : gameObject().Children()) {
        if (!child->ActiveSelf()) continue;
        if (LayoutElement* e = Find(*child, &UiComponent::AsLayoutElement); e && e->IgnoreLayout())
            continue;
        members.push_back(child.get());
    }
    return members;
}

void LayoutGroup::SetChildRect(GameObject& child, RectF rect) {
    RectTransform* rt = Find(child, &UiComponent::AsRectTransform);
    if (!rt) rt = &child.AddComponent<RectTransform>();
    glm::vec2 pivot = rt->Pivot();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta({rect.w, rect.h});
    // The anchors meet at the parent's top-left, so the position is that of the pivot: x 10, width
    // 200 and pivot 0.5 give 110.
    rt->SetAnchoredPosition({rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y});
}

float LayoutGroup::LayoutHeight(GameObject& child, float width, TextSystem* text) {
    if (LayoutElement* e = Find(child, &UiComponent::AsLayoutElement)) {
        if (e->PreferredHeight() >= 0) return std::max(e->PreferredHeight(), e->MinHeight());
        // With only a minimum set, the child's own height competes with it and its graphic is
        // never asked.
        if (e->MinHeight() >= 0) {
            if (RectTransform* rt = Find(child, &UiComponent::AsRectTransform))
                return std::max(rt->SizeDelta().y, e->MinHeight());
            return e->MinHeight();
        }
    }
    for (const auto& c : child.Components())
        if (UiComponent* ui = c->AsUiComponent(); ui && ui->Enabled())
            if (Graphic* g = ui->AsGraphic())
                if (float h = g->PreferredHeight(width, text); h >= 0) return h;
    if (RectTransform* rt = Find(child, &UiComponent::AsRectTransform)) return rt->SizeDelta().y;
    return 0.0f;
}

float VerticalLayoutGroup::ContentHeight(float width, TextSystem* text) {
    float inner = width - padding.left - padding.right;
    float height = padding.top + padding.bottom;
    std::vector<GameObject*> members = Members();
    for (GameObject* m : members) height += LayoutHeight(*m, inner, text);
    if (members.size() > 1) height += spacing * static_cast<float>(members.size() - 1);
    return height;
}

void VerticalLayoutGroup::Arrange(glm::vec2 size, TextSystem* text) {
    float inner = size.x - padding.left - padding.right;
    float y = padding.top;
    for (GameObject* m : Members()) {
        float h = LayoutHeight(*m, inner, text);
        SetChildRect(*m, {padding.left, y, inner, h});
        y += h + spacing;
    }
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    float inner = width - padding.left - padding.right;
    // One gap is added because n cells have n - 1 gaps: 650 wide with cells of 200 and gaps of 16
    // gives 666 / 216, so 3 columns. The floor of 1 keeps the callers' divisions valid.
    return std::max(
        1, static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

float GridLayoutGroup::ContentHeight(float width, TextSystem*) {
    auto count = static_cast<int>(Members().size());
    int cols = ColumnsFor(width);
    // Rounds up, so a part-filled last row counts: 7 members in 3 columns take 3 rows.
    int rows = (count + cols - 1) / cols;
    float height = padding.top + padding.bottom + cellSize.y * static_cast<float>(rows);
    if (rows > 1) height += cellSpacing.y * static_cast<float>(rows - 1);
    return height;
}

void GridLayoutGroup::Arrange(glm::vec2 size, TextSystem*) {
    std::vector<GameObject*> members = Members();
    int cols = ColumnsFor(size.x);
    float rowWidth =
        cellSize.x * static_cast<float>(cols) + cellSpacing.x * static_cast<float>(cols - 1);
    float inner = size.x - padding.left - padding.right;
    // A row wider than the box starts at the left padding and overflows to the right.
    float left = padding.left + std::max(0.0f, (inner - rowWidth) * 0.5f);
    for (size_t i = 0; i < members.size(); ++i) {
        auto col = static_cast<float>(static_cast<int>(i) % cols);
        auto row = static_cast<float>(static_cast<int>(i) / cols);
        SetChildRect(*members[i],
                     {left + col * (cellSize.x + cellSpacing.x),
                      padding.top + row * (cellSize.y + cellSpacing.y), cellSize.x, cellSize.y});
    }
}

}  // namespace klonky
