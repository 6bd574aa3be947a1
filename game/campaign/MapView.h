#pragma once
// The map screen's widgets over the 3D map, bound to its controller: the drag surface, the
// selected tournament's name, reward range and round portraits, the left and right buttons,
// the lock overlay, the fight button, the energy and training timers, the gauntlet button
// (once unlocked), the training buttons, and the place the daily reward's button goes.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/campaign/MapScreen.h"

namespace klonky {

class Button;
class GameObject;
class Image;
class Label;

class MapView : public Behaviour<MapView> {
  public:
    static const FieldList<MapView>& Fields();
    static MapView& Build(MapScreen& screen);

    void OnDestroy() override;

  private:
    struct SlotWidgets {
        GameObject* root = nullptr;
        Image* portrait = nullptr;
        GameObject* defeated = nullptr;
    };
    void Show();
    void ShowTimers();

    MapScreen* screen = nullptr;
    Label* name = nullptr;
    Label* reward = nullptr;
    std::array<SlotWidgets, MapScreen::ROUND_SLOTS> slots{};
    GameObject* locked = nullptr;
    Button* fight = nullptr;
    Button* gauntlett = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    Label* energy = nullptr;
    Label* trainTime = nullptr;
    std::vector<Subscription> links;
};

}  // namespace klonky
