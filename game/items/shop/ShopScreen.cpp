/*
 * Fills the shop with one ShopSlot for each item the player's level allows, then tells the view
 * through RowsChanged. Showing the screen again only refreshes the amounts owned.
 */
#include "game/items/shop/ShopScreen.h"

#include "game/items/Item.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<ShopScreen>& ShopScreen::Fields() {
    static const FieldList<ShopScreen> fields{};
    return fields;
}

void ShopScreen::SetUpMenu() {
    SetUpItems();
}

void ShopScreen::MyEnable() {
    for (const auto& slot : slots) slot->ShowAmount();
    PageViewed.Invoke(PAGE_NAME);
}

void ShopScreen::BackPressed() {
    if (ReturnToPreviousMenu) ReturnToPreviousMenu(PreviousMenu());
}

void ShopScreen::SetUpItems() {
    slots.clear();
    const int level = SaveData::PlayerLevel();
    for (Item* item : ItemPrefabs) {
        // Null entries are skipped; an item that needs level 5 is listed from level 5 on.
        if (!item || item->PlayerLevelNeeded > level) continue;
        auto& slot = slots.emplace_back(std::make_unique<ShopSlot>());
        slot->SetItem(*item);
    }
    // Sent after the loop, so listeners find the list complete.
    RowsChanged.Invoke();
}

void ShopScreen::GiveFreePotion() {
    if (PotionPrefab) PotionPrefab->GiveAFreeOne();
}

ShopSlot* ShopScreen::SlotFor(std::string_view displayName) const {
    for (const auto& slot : slots)
        if (slot->GetItem()->DisplayName() == displayName) return slot.get();
    return nullptr;
}

}  // namespace klonky
