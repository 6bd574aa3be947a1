#pragma once
// The map's training corner: the training button with its charges ("3/5"), pulsing until the
// first training is done, or in its place, with no charge left, the video offer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/ui/UiKit.h"

namespace klonky {

class Button;
class Label;
class MapScreen;
class Scene;

class MapTrainingButtons : public Behaviour<MapTrainingButtons> {
  public:
    // A copy is bound to nothing: the buttons are built for one screen.
    static const FieldList<MapTrainingButtons>& Fields();
    static MapTrainingButtons& Build(Scene& scene, GameObject& root, MapScreen& screen, RectF box);
    void OnDestroy() override;
    void Show();

  private:
    MapScreen* screen = nullptr;
    Button* available = nullptr;
    Button* video = nullptr;
    Label* capacity = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
