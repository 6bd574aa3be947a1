#pragma once
// Opacity and input for a whole subtree: alphas multiply down the tree, and a group that is
// not interactable switches off every widget below it (they still block the pointer unless
// BlocksRaycasts is off too).
#include <algorithm>

#include "engine/ui/UiComponent.h"

namespace klonky {

class CanvasGroup : public UiBehaviour<CanvasGroup> {
  public:
    CanvasGroup* AsCanvasGroup() override { return this; }

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace klonky
