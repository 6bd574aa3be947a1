/*
 * Ties each bar button to a screen through a list of routes. Lead adds a route and enables its
 * button, Awake disables buttons that have none, and SetCurrentScreen asks every route whether it
 * matches the screen on show. Lead may run before or after Awake, with the same outcome.
 */
#include "game/shell/BaseBar.h"

#include "engine/ui/Button.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"

namespace klonky {

const FieldList<BaseBar>& BaseBar::Fields() {
    static const FieldList<BaseBar> fields{};
    return fields;
}

void BaseBar::Awake() {
    // Until a screen is led to, its button cannot be pressed.
    for (Button* button : {mapBtn, monsterBtn, shopBtn}) {
        bool led = false;
        for (const Route& route : routes) led = led || route.button == button;
        if (button && !led) button->SetInteractable(false);
    }
    if (backBtn) {
        back = backBtn->Clicked.Subscribe([] {
            if (MenuManager* manager = MenuManager::Instance()) manager->BackPressed();
        });
    }
}

void BaseBar::MapPressed() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ShowMapScreen();
}

void BaseBar::ShopPressed() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ShopShopScreen();
}

// The click subscriptions go with the routes that hold them.
void BaseBar::OnDestroy() {
    routes.clear();
    back.Reset();
}

void BaseBar::Lead(Button* button, std::function<bool(const Menu&)> isScreen,
                   std::function<void()> pressed) {
    // Keeps null buttons out of the routes, so SetCurrentScreen can use each one unchecked.
    if (!button) return;
    Route& route = routes.emplace_back(Route{button, std::move(isScreen), {}});
    route.clicked = button->Clicked.Subscribe(std::move(pressed));
    button->SetInteractable(true);
}

void BaseBar::MonsterPressed() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->ShowCharacterSelectScreen(nullptr, 0);
}

void BaseBar::SetCurrentScreen(const Menu* menu) {
    // All are enabled first, which also frees the previous screen's button. The separate second
    // pass means a button with two routes stays disabled if either matches.
    for (Route& route : routes) route.button->SetInteractable(true);
    if (!menu) return;
    for (Route& route : routes)
        if (route.isScreen(*menu)) route.button->SetInteractable(false);
}

}  // namespace klonky
