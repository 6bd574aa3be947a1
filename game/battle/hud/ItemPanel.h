#pragma once
// The in-battle item list (one row per item the battle list shows at the player's level) and
// the small buy panel a row opens for an item the player has none of.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class BattleItemSlot;
class BattleScreen;
class Button;
class Item;
class Label;
class Monster;

class BuyItemPanel : public Behaviour<BuyItemPanel> {
  public:
    static const FieldList<BuyItemPanel>& Fields();
    void DisplayForItem(Item& item);
    void Close();
    void Buy1();

    Label* nameText = nullptr;
    Label* priceText = nullptr;
    Label* amountText = nullptr;

  private:
    Item* item = nullptr;
    Subscription amountChanged;
};

class ItemPanel : public Behaviour<ItemPanel> {
  public:
    using RowFactory = std::function<BattleItemSlot&(GameObject& list, size_t index)>;

    // Rebuilds the rows for a battle.
    void SetUp(const std::vector<Item*>& items, BattleScreen& battle);
    // Each time the list opens; in the potion lesson only the potion's row answers and the
    // list cannot be closed.
    void UpdateInfo(Monster& monster, Monster& enemy, bool inPotionTutorial, const Item* potion);

    const std::vector<BattleItemSlot*>& Slots() const { return slots; }

    GameObject* list = nullptr;
    BuyItemPanel* buyPanel = nullptr;
    Button* closeButton = nullptr;
    // Says the bag is empty when the battle list has nothing at the player's level. No shop
    // can be opened from a battle yet, so the note offers none.
    GameObject* emptyNote = nullptr;
    RowFactory makeRow;

  private:
    std::vector<BattleItemSlot*> slots;
};

}  // namespace klonky
