#pragma once
// The monster information screen's experience panel: buys and uses an experience item in one
// tap. The screen hands over the monster and how to run its experience animation for an item.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace klonky {

class Item;
class Monster;

class XPUpPanel : public Behaviour<XPUpPanel> {
  public:
    static const FieldList<XPUpPanel>& Fields();

    Item* xpupItem = nullptr;
    Item* largeXPUpItem = nullptr;

    // `grantXP` runs the information screen's experience routine for the item on `monster`.
    void SetMonster(Monster& monster, std::function<void(Item&)> grantXP);
    // Shown: the amounts and the BUY/USE captions are read again.
    void OnEnable() override;

    void XPUpClicked();
    void LargeXPUpClicked();
    void CloseClick();

    struct Offer {
        std::string amountText;
        std::string buttonText;
        bool priceShown = false;
    };
    const Offer& XPUpOffer() const { return small; }
    const Offer& LargeXPUpOffer() const { return large; }
    Monster* GetMonster() const { return monster; }

    Event<> Changed;

  private:
    // False when the item was not owned and could not be bought.
    bool BuyAndUse(Item& item);
    static Offer OfferFor(const Item* item);

    Monster* monster = nullptr;
    std::function<void(Item&)> grantXP;
    Offer small;
    Offer large;
};

}  // namespace klonky
