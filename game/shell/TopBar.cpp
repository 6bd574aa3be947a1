/*
 * Keeps the bar's numbers current and turns its button presses into calls on the menu manager.
 * Coins and gems are read anew in each Update, while the level is redrawn when enabled and on
 * SaveData's change event. Widgets must be set before Awake, which subscribes only to buttons it
 * finds.
 */
#include "game/shell/TopBar.h"

#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/persistence/SaveData.h"
#include "game/shell/MenuManager.h"

namespace klonky {

const FieldList<TopBar>& TopBar::Fields() {
    static const FieldList<TopBar> fields{};
    return fields;
}

void TopBar::Awake() {
    levelChanged = SaveData::PlayerLevelChanged.Subscribe([this] { ShowLevel(); });
    if (backButton) {
        back = backButton->Clicked.Subscribe([] {
            if (MenuManager* manager = MenuManager::Instance()) manager->BackPressed();
        });
    }
    if (levelButton) {
        levelPressed = levelButton->Clicked.Subscribe([] {
            if (MenuManager* manager = MenuManager::Instance()) manager->ShowPlayerLevelMenu();
        });
    }
}

void TopBar::OnEnable() {
    ShowLevel();
}

void TopBar::Update() {
    if (coinsLabel) coinsLabel->SetText(FormatN0(SaveData::Money()));
    if (gemsLabel) gemsLabel->SetText(FormatN0(SaveData::Gems()));
}

void TopBar::OnDestroy() {
    // PlayerLevelChanged is static and outlives the bar, and its handler captures this, so it must
    // be released here.
    levelChanged.Reset();
    back.Reset();
    levelPressed.Reset();
}

void TopBar::EnableBackButton(bool canPressBack) {
    if (backButton) backButton->SetInteractable(canPressBack);
}

void TopBar::ShowLevel() {
    if (levelLabel) levelLabel->SetText("LV" + std::to_string(SaveData::PlayerLevel()));
}

}  // namespace klonky
