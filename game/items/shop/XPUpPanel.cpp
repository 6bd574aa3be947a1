/*
 * Sells and uses experience items in one tap. Opening the panel rebuilds both offers and sends
 * Changed; a click uses an owned item or buys one first, runs the screen's grant callback and
 * closes the panel.
 */
#include "game/items/shop/XPUpPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "game/items/Item.h"

namespace klonky {

const FieldList<XPUpPanel>& XPUpPanel::Fields() {
    static const FieldList<XPUpPanel> fields{Field<&XPUpPanel::xpupItem>(),
                                             Field<&XPUpPanel::largeXPUpItem>()};
    return fields;
}

void XPUpPanel::SetMonster(Monster& shown, std::function<void(Item&)> grant) {
    monster = &shown;
    grantXP = std::move(grant);
}

XPUpPanel::Offer XPUpPanel::OfferFor(const Item* item) {
    Offer offer;
    // Without an item the offer keeps empty texts and a hidden price.
    if (!item) return offer;
    const int owned = item->AmountOwned();
    offer.amountText = FormatN0(owned);
    offer.buttonText = owned > 0 ? "USE" : "BUY";
    offer.priceShown = owned <= 0;
    return offer;
}

void XPUpPanel::OnEnable() {
    small = OfferFor(xpupItem);
    large = OfferFor(largeXPUpItem);
    Changed.Invoke();
}

bool XPUpPanel::BuyAndUse(Item& item) {
    // A purchase is made only when none is owned. If it is not affordable, nothing is granted and
    // the panel stays open.
    if (item.AmountOwned() <= 0) {
        if (!item.CanAfford()) return false;
        item.Purchase1();
    }
    if (grantXP) grantXP(item);
    item.ConsumeOne();
    gameObject().SetActive(false);
    return true;
}

void XPUpPanel::XPUpClicked() {
    if (xpupItem) BuyAndUse(*xpupItem);
}

void XPUpPanel::LargeXPUpClicked() {
    if (largeXPUpItem && BuyAndUse(*largeXPUpItem)) Log::Info("Stat large up");
}

void XPUpPanel::CloseClick() {
    gameObject().SetActive(false);
}

}  // namespace klonky
