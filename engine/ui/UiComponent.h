#pragma once
// Base of every UI component. The layout walk visits hundreds of objects a frame; asking a
// component what it is through these accessors is much cheaper than a dynamic_cast per kind.
#include "engine/core/Component.h"

namespace klonky {

class RectTransform;
class Graphic;
class CanvasGroup;
class LayoutGroup;
class LayoutElement;
class ScrollView;
class PointerTarget;
class Canvas;

class UiComponent : public Component {
  public:
    UiComponent* AsUiComponent() final { return this; }
    virtual RectTransform* AsRectTransform() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
    virtual LayoutGroup* AsLayoutGroup() { return nullptr; }
    virtual LayoutElement* AsLayoutElement() { return nullptr; }
    virtual ScrollView* AsScrollView() { return nullptr; }
    virtual PointerTarget* AsPointerTarget() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
};

// Gives a UI component its Clone(), like Behaviour<T> does for plain components.
template <typename Derived, typename Base = UiComponent>
class UiBehaviour : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace klonky
