#pragma once
// One row of the in-battle item list: the item, how many are owned, and a use button (or,
// with none owned, a buy button with the price). Rows that cannot be used now are dimmed.
#include "engine/core/Component.h"

namespace klonky {

class BattleScreen;
class BuyItemPanel;
class CanvasGroup;
class Item;
class Label;
class Monster;

class BattleItemSlot : public Behaviour<BattleItemSlot> {
  public:
    void SetItem(Item& item, BattleScreen& battle, BuyItemPanel* buyPanel);
    void OnEnable() override;
    void UpdateInfo(Monster& monster, Monster& enemy);
    void SetAlpha(Monster& monster, Monster& enemy);
    // During the potion lesson: nearly hidden, and nothing to buy.
    void Hide();
    void Pressed();
    void Buy1();

    Item* GetItem() const { return item; }
    float Opacity() const;

    Label* nameText = nullptr;
    Label* amountText = nullptr;
    Label* descriptionText = nullptr;
    Label* costText = nullptr;
    GameObject* buyButton = nullptr;
    GameObject* useButton = nullptr;
    CanvasGroup* fade = nullptr;

  private:
    void ShowAmount();
    Item* item = nullptr;
    BattleScreen* battle = nullptr;
    BuyItemPanel* buyPanel = nullptr;
};

}  // namespace klonky
