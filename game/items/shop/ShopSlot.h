#pragma once
// One row of the shop: an item's name, description, picture, amount owned and single price,
// with the buy-one and buy-five buttons. The row is plain state; its view shows it on Changed.
#include <string>

#include "engine/core/Event.h"

namespace klonky {

class Item;

class ShopSlot {
  public:
    void SetItem(Item& item);
    // Nothing is bought when the item's currency does not cover the price.
    void Buy1();
    void Buy5();
    // The amount owned again: battles and rewards change it while the row is not on show.
    void ShowAmount();

    Item* GetItem() const { return item; }
    const std::string& NameText() const { return nameText; }
    const std::string& DescriptionText() const { return descriptionText; }
    const std::string& Icon() const { return icon; }
    const std::string& AmountText() const { return amountText; }
    const std::string& PriceText() const { return priceText; }
    bool ShowsGemMark() const { return gemMark; }

    Event<> Changed;

  private:
    // Whether the item's currency covers `price`.
    bool Covers(int price) const;

    Item* item = nullptr;
    std::string nameText;
    std::string descriptionText;
    std::string icon;
    std::string amountText;
    std::string priceText;
    bool gemMark = false;
};

}  // namespace klonky
