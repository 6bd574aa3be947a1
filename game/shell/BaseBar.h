#pragma once
// The navigation bar at the foot of the menu screens. Each button leads to one screen; the
// button of the screen on show is not interactable. A button whose screen is not in the game
// yet has no way to it and stays disabled.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Button;
class Menu;

class BaseBar : public Behaviour<BaseBar> {
  public:
    static const FieldList<BaseBar>& Fields();

    Button* backBtn = nullptr;
    Button* mapBtn = nullptr;
    Button* monsterBtn = nullptr;
    Button* shopBtn = nullptr;

    // Gives `button` its screen: `isScreen` tells a screen of that kind (derived ones too),
    // `pressed` goes there.
    void Lead(Button* button, std::function<bool(const Menu&)> isScreen,
              std::function<void()> pressed);
    template <typename T>
    void Lead(Button* button, std::function<void()> pressed) {
        Lead(
            button, [](const Menu& m) { return dynamic_cast<const T*>(&m) != nullptr; },
            std::move(pressed));
    }

    // The collection, browsing.
    void MonsterPressed();
    // The map, at the first tournament not yet complete.
    void MapPressed();
    // The shop button's way there.
    void ShopPressed();

    void Awake() override;
    void OnDestroy() override;

    // Every button with a screen interactable, but the one of `menu` (may be null).
    void SetCurrentScreen(const Menu* menu);

  private:
    struct Route {
        Button* button;
        std::function<bool(const Menu&)> isScreen;
        Subscription clicked;
    };
    std::vector<Route> routes;
    Subscription back;
};

}  // namespace klonky
