#pragma once
// The shop screen: every item the player's level allows, one row each, sold one or five at a
// time. The rows are made once, when the screen first starts; items whose level is reached
// later are listed from the next start of the game.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/items/shop/ShopSlot.h"
#include "game/shell/Menu.h"

namespace klonky {

class Item;

class ShopScreen : public Behaviour<ShopScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Shop Screen";

    // Nothing is declared: the scene's one shop is built in code, never copied.
    static const FieldList<ShopScreen>& Fields();

    // Every item of the game in display order, and the potion the tutorial hands out.
    std::vector<Item*> ItemPrefabs;
    Item* PotionPrefab = nullptr;
    // How the back key leaves: the scene builder hands the manager's way back in.
    std::function<void(Menu*)> ReturnToPreviousMenu;

    void SetUpMenu() override;
    void MyEnable() override;
    void BackPressed() override;

    void SetUpItems();
    void GiveFreePotion();

    const std::vector<std::unique_ptr<ShopSlot>>& Slots() const { return slots; }
    // The row of the item of that name, or null when the shop does not list it.
    ShopSlot* SlotFor(std::string_view displayName) const;

    // The rows were made again; the view lays them out.
    Event<> RowsChanged;
    Event<std::string_view> PageViewed;

  private:
    std::vector<std::unique_ptr<ShopSlot>> slots;
};

}  // namespace klonky
