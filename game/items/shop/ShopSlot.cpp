#include "game/items/shop/ShopSlot.h"

#include "game/items/Item.h"
#include "game/persistence/SaveData.h"

namespace klonky {

void ShopSlot::SetItem(Item& shown) {
    item = &shown;
    nameText = shown.DisplayName();
    descriptionText = shown.Description;
    icon = shown.Icon;
    gemMark = shown.CostsGems;
    // Plain digits here: the row is wide enough and the shop reads like a price list.
    priceText = std::to_string(shown.Cost) + (shown.CostsGems ? " <sprite=2>" : " <sprite=0>");
    ShowAmount();
}

bool ShopSlot::Covers(int price) const {
    return (item->CostsGems ? SaveData::Gems() : SaveData::Money()) >= price;
}

void ShopSlot::Buy1() {
    if (!item || !Covers(item->Cost)) return;
    item->Purchase1();
    ShowAmount();
}

void ShopSlot::Buy5() {
    if (!item || !Covers(item->X5Cost)) return;
    item->Purchase5();
    ShowAmount();
}

void ShopSlot::ShowAmount() {
    amountText = std::to_string(item->AmountOwned());
    Changed.Invoke();
}

}  // namespace klonky
