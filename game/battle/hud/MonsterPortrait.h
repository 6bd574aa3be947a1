#pragma once
// A monster's portrait for the HUD and the intro: the live model, as it moves and glows,
// drawn from the front into the widget's box over a round backing in its type's colour.
#include "engine/ui/Graphic.h"
#include "engine/world/WorldView.h"

namespace klonky {

class MonsterModel;

// A camera in front of the model at its chest height, looking back at it, for a box of `size`.
WorldView PortraitCamera(const MonsterModel& model, glm::ivec2 size);

class MonsterPortrait : public UiBehaviour<MonsterPortrait, Graphic> {
  public:
    MonsterModel* Model = nullptr;
    Color Backing = Color::Rgb(0xffffff);
    bool Round = true;

    void Draw(UiDrawContext& context, const UiNode& node) override;
};

}  // namespace klonky
