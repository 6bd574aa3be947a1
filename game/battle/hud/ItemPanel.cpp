/*
 * Fills the battle's item list and runs the buy panel its rows are given. SetUp rebuilds the rows
 * for a battle, and UpdateInfo refreshes those rows when the list opens. In the buy panel,
 * DisplayForItem must come before Buy1, which acts on the item last displayed.
 */
#include "game/battle/hud/ItemPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/hud/BattleItemSlot.h"
#include "game/items/Item.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<BuyItemPanel>& BuyItemPanel::Fields() {
    static const FieldList<BuyItemPanel> fields{Ref<&BuyItemPanel::nameText>(),
                                                Ref<&BuyItemPanel::priceText>(),
                                                Ref<&BuyItemPanel::amountText>()};
    return fields;
}

void BuyItemPanel::DisplayForItem(Item& forItem) {
    item = &forItem;
    // A purchase from this panel closes it.
    amountChanged = forItem.OnAmountChanged.Subscribe([this] { Close(); });
    if (nameText) nameText->SetText(forItem.DisplayName());
    if (priceText)
        priceText->SetText(FormatN0(forItem.Cost) +
                           (forItem.CostsGems ? " <sprite=2>" : " <sprite=0>"));
    if (amountText) amountText->SetText("You have " + FormatN0(forItem.AmountOwned()));
    gameObject().SetActive(true);
}

void BuyItemPanel::Close() {
    amountChanged.Reset();
    gameObject().SetActive(false);
}

void BuyItemPanel::Buy1() {
    if (!item) return;
    int32_t wallet = item->CostsGems ? SaveData::Gems() : SaveData::Money();
    // Too little of the item's own currency leaves the panel open and nothing spent.
    if (wallet < item->Cost) return;
    item->Purchase1();
}

void ItemPanel::SetUp(const std::vector<Item*>& items, BattleScreen& battle) {
    // The row objects belong to the scene, so they are destroyed there before their pointers are
    // forgotten.
    for (BattleItemSlot* slot : slots) scene().Destroy(slot->gameObject());
    slots.clear();
    // Shown first, so the note stays up if the early return below leaves the list without rows.
    if (emptyNote) emptyNote->SetActive(true);
    if (!list || !makeRow) return;
    for (Item* item : items) {
        if (!item->InBattleList || item->PlayerLevelNeeded > SaveData::PlayerLevel()) continue;
        // The index counts rows made, not items seen: if the second of three items is skipped, the
        // third gets row 1 and no gap appears.
        BattleItemSlot& slot = makeRow(*list, slots.size());
        slot.SetItem(*item, battle, buyPanel);
        slots.push_back(&slot);
    }
    if (emptyNote) emptyNote->SetActive(slots.empty());
    if (buyPanel) buyPanel->gameObject().SetActive(false);
}

void ItemPanel::UpdateInfo(Monster& monster, Monster& enemy, bool inPotionTutorial,
                           const Item* potion) {
    for (BattleItemSlot* slot : slots) {
        slot->UpdateInfo(monster, enemy);
        // Hiding comes after the row's own update so that it has the last word.
        if (inPotionTutorial && slot->GetItem() != potion) slot->Hide();
    }
    // Set both ways, so the first opening after the lesson gives the button back.
    if (closeButton) closeButton->SetInteractable(!inPotionTutorial);
}

}  // namespace klonky
