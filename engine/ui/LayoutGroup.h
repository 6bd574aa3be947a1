#pragma once
// Places the active children of an object: the layout walk calls Arrange with the object's
// own box before it lays out the children. A group may also size its own height to what it
// holds (the content of a scroll view).
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

class GameObject;
class RectTransform;
class TextSystem;

struct LayoutPadding {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutGroup : public UiComponent {
  public:
    LayoutGroup* AsLayoutGroup() override { return this; }

    LayoutPadding Padding() const { return padding; }
    void SetPadding(LayoutPadding p) { padding = p; }
    float Spacing() const { return spacing; }
    void SetSpacing(float s) { spacing = s; }
    bool FitContentHeight() const { return fitContentHeight; }
    void SetFitContentHeight(bool value) { fitContentHeight = value; }

    // The height the children need at this width, padding included.
    virtual float ContentHeight(float width, TextSystem* text) = 0;
    // Sets the children's rect transforms inside a box of this size (local, unscaled).
    virtual void Arrange(glm::vec2 size, TextSystem* text) = 0;

    // A child's layout height: its LayoutElement, else what its graphic wants at this
    // width (a label's text), else its own height.
    static float LayoutHeight(GameObject& child, float width, TextSystem* text);

  protected:
    // The active children that take part, each with a rect transform (added if missing).
    std::vector<GameObject*> Members();
    static void SetChildRect(GameObject& child, RectF rect);

    LayoutPadding padding;
    float spacing = 0.0f;
    bool fitContentHeight = false;
};

// Children one under another, full width (less padding), each as tall as its layout height.
class VerticalLayoutGroup : public UiBehaviour<VerticalLayoutGroup, LayoutGroup> {
  public:
    float ContentHeight(float width, TextSystem* text) override;
    void Arrange(glm::vec2 size, TextSystem* text) override;
};

// Fixed-size cells, row by row, centred; Columns 0 fits as many as the width takes.
class GridLayoutGroup : public UiBehaviour<GridLayoutGroup, LayoutGroup> {
  public:
    glm::vec2 CellSize() const { return cellSize; }
    void SetCellSize(glm::vec2 size) { cellSize = size; }
    glm::vec2 CellSpacing() const { return cellSpacing; }
    void SetCellSpacing(glm::vec2 s) { cellSpacing = s; }
    int Columns() const { return columns; }
    void SetColumns(int c) { columns = c; }

    int ColumnsFor(float width) const;
    float ContentHeight(float width, TextSystem* text) override;
    void Arrange(glm::vec2 size, TextSystem* text) override;

  private:
    glm::vec2 cellSize{200.0f};
    glm::vec2 cellSpacing{16.0f};
    int columns = 0;
};

}  // namespace klonky
