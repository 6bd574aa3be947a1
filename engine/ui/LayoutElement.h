#pragma once
// What a row asks of the layout group it sits in: a preferred and a minimum height (and
// width, for grids that do not fix their cells), or to be left out altogether.
#include "engine/ui/UiComponent.h"

namespace klonky {

class LayoutElement : public UiBehaviour<LayoutElement> {
  public:
    LayoutElement* AsLayoutElement() override { return this; }

    // Negative: not set.
    float PreferredHeight() const { return preferredHeight; }
    void SetPreferredHeight(float h) { preferredHeight = h; }
    float MinHeight() const { return minHeight; }
    void SetMinHeight(float h) { minHeight = h; }
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }

  private:
    float preferredHeight = -1.0f;
    float minHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace klonky
