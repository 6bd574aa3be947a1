#pragma once
// The open-box panel's widgets, bound to its controller: the text over the box, the crate whose
// lid lifts off, the turning rays behind it and the fading button row.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class CanvasGroup;
class GameObject;
class Item;
class Label;
class OpenBoxPanel;
class Scene;
class StarBurst;

class OpenBoxView : public Behaviour<OpenBoxView> {
  public:
    // Over the results screen, under the message box that may tell of a missing video.
    static constexpr int SORT_ORDER = 400;

    static const FieldList<OpenBoxView>& Fields();
    // A hidden panel whose box may hold any of `items`.
    static OpenBoxPanel& Build(Scene& scene, const std::vector<Item*>& items);

    void Update() override;
    void OnDestroy() override;

  private:
    void Refresh();

    OpenBoxPanel* panel = nullptr;
    Label* topText = nullptr;
    GameObject* lid = nullptr;
    StarBurst* burst = nullptr;
    CanvasGroup* buttons = nullptr;
    Button* close = nullptr;
    Button* useCandy = nullptr;
    Button* doubleReward = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
