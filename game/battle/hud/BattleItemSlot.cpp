/*
 * Fills one item row and routes its two buttons. SetItem must come first, since it stores the
 * item, battle and buy panel that the rest works on; UpdateInfo then refreshes the name, the
 * amount and whether the row can be used. A purchase through Buy1 runs on into Pressed, which
 * either uses the item or opens the buy panel.
 */
#include "game/battle/hud/BattleItemSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/ItemPanel.h"
#include "game/items/Item.h"
#include "game/persistence/SaveData.h"

namespace klonky {
namespace {

void SetPressable(GameObject* button, bool value) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->SetInteractable(value);
}

}  // namespace

Icon BattleItemSlot::PictureOf(std::string_view iconKey) {
    struct Picture {
        std::string_view key;
        Icon icon;
    };
    static constexpr Picture PICTURES[] = {
        {"items/potion", Icon::Potion},       {"items/super-potion", Icon::SuperPotion},
        {"items/cure-all", Icon::CureAll},    {"items/antidote", Icon::Antidote},
        {"items/revive", Icon::Heart},        {"items/full-revive", Icon::Heart},
        {"items/rampage-juice", Icon::Juice}, {"items/rampage-shake", Icon::Shake},
        {"items/cool-down", Icon::Cooldown},  {"items/shield", Icon::Shield},
        {"items/poison-dart", Icon::Dart},    {"items/berserk", Icon::Brew},
        {"items/lucky-claw", Icon::Claw},     {"items/xp-up", Icon::Star},
        {"items/large-xp-up", Icon::Star},
    };
    for (const Picture& p : PICTURES)
        if (p.key == iconKey) return p.icon;
    return Icon::Bag;
}

// Keeps pointers to the item, battle and panel, so they must outlive their use by the row. The
// panel may be null; pressing a row with none owned then does nothing.
void BattleItemSlot::SetItem(Item& forItem, BattleScreen& forBattle, BuyItemPanel* panel) {
    item = &forItem;
    battle = &forBattle;
    buyPanel = panel;
    if (picture) picture->SetText(SpriteTag(PictureOf(forItem.Icon)));
    if (nameText) nameText->SetText(forItem.DisplayName());
    if (descriptionText) descriptionText->SetText(forItem.Description);
    if (costText)
        costText->SetText(FormatN0(forItem.Cost) +
                          (forItem.CostsGems ? " <sprite=2>" : " <sprite=0>"));
    ShowAmount();
}

void BattleItemSlot::ShowAmount() {
    // OnEnable can run before SetItem has given the row an item.
    if (!item) return;
    int owned = item->AmountOwned();
    if (amountText) amountText->SetText(std::string("x").append(FormatN0(owned)));
    // The two conditions are opposites, so the row shows either the buy button or the use button.
    if (buyButton) buyButton->SetActive(owned <= 0);
    if (useButton) useButton->SetActive(owned > 0);
}

void BattleItemSlot::OnEnable() {
    ShowAmount();
}

void BattleItemSlot::UpdateInfo(Monster& monster, Monster& enemy) {
    if (!item) return;
    if (nameText) nameText->SetText(item->DisplayName());
    ShowAmount();
    SetAlpha(monster, enemy);
}

// Reads the item without a check, so SetItem must have run. The buy button is locked together with
// the use button because buying leads straight to using.
void BattleItemSlot::SetAlpha(Monster& monster, Monster& enemy) {
    bool usable = item->UsableInBattle() && item->CanUse(monster, enemy);
    if (fade) fade->SetAlpha(usable ? 1.0f : 0.5f);
    SetPressable(buyButton, usable);
    SetPressable(useButton, usable);
}

// Lasts until the next UpdateInfo or SetAlpha, which set the opacity and both buttons afresh.
void BattleItemSlot::Hide() {
    if (fade) fade->SetAlpha(0.2f);
    SetPressable(buyButton, false);
    SetPressable(useButton, false);
}

float BattleItemSlot::Opacity() const {
    return fade ? fade->Alpha() : 1.0f;
}

void BattleItemSlot::Pressed() {
    if (!item || !battle) return;
    if (item->AmountOwned() <= 0) {
        if (buyPanel) buyPanel->DisplayForItem(*item);
        return;
    }
    battle->UseItem(*item);
}

void BattleItemSlot::Buy1() {
    if (!item) return;
    int32_t wallet = item->CostsGems ? SaveData::Gems() : SaveData::Money();
    // The exact price is enough: with a cost of 50, a wallet of 50 buys and one of 49 does
    // nothing.
    if (wallet < item->Cost) return;
    item->Purchase1();
    if (amountText)
        amountText->SetText(std::string("X").append(std::to_string(item->AmountOwned())));
    // What was just bought is used at once.
    Pressed();
}

}  // namespace klonky
