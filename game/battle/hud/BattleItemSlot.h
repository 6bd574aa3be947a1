#pragma once
// One row of the in-battle item list: the item, how many are owned, and a use button (or,
// with none owned, a buy button with the price). Rows that cannot be used now are dimmed.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/RichText.h"

namespace klonky {

class BattleScreen;
class BuyItemPanel;
class CanvasGroup;
class Item;
class Label;
class Monster;

class BattleItemSlot : public Behaviour<BattleItemSlot> {
  public:
    // The picture for an item's content icon key ("items/potion"); a bag for a key it does
    // not know, so a new item still shows a picture.
    static Icon PictureOf(std::string_view iconKey);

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

    Label* picture = nullptr;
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
