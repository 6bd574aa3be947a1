#pragma once
// The map's drag surface: a full-screen touch target under the map screen's widgets that hands
// every drag position to the map and says when the drag ends.
#include <functional>
#include <glm/glm.hpp>

#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiComponent.h"

namespace klonky {

class MapDragSurface : public UiBehaviour<MapDragSurface>, public PointerTarget {
  public:
    std::function<void(glm::vec2)> Dragged;
    std::function<void()> Released;

    PointerTarget* AsPointerTarget() override { return this; }
    bool Interactable() const override { return true; }
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { Forward(event.position); }
    void OnDrag(const PointerEvent& event) override { Forward(event.position); }
    void OnEndDrag(const PointerEvent&) override {
        if (Released) Released();
    }

  private:
    void Forward(glm::vec2 position) {
        if (Dragged) Dragged(position);
    }
};

}  // namespace klonky
