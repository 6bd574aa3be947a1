#pragma once
// Experience bought with coins the player has no other use for: the monster being brought on
// (wallet::Prospect) opened from the collection, its XP UP button, the panel's experience item
// bought and used, a few times over, and back to the map.
#include <string>

#include "app/autoplay/Activity.h"

namespace klonky {

struct GameContent;

class ExperienceActivity : public Activity {
  public:
    static constexpr int ITEM_COINS = 250;
    // Coins kept back for an egg, potions and rematches.
    static constexpr int COINS_KEPT = 1000;
    static constexpr int ITEMS_PER_VISIT = 5;

    explicit ExperienceActivity(const GameContent& from) : content(from) {}
    std::string_view Name() const override { return "experience"; }
    bool Wanted(Hands& hands) override;
    void Begin() override;
    bool Act(Hands& hands, Random& random) override;
    // The monster's information and its experience panel are this activity's to answer.
    bool TakesOverlays() const override { return true; }

  private:
    bool Done() const;

    const GameContent& content;
    std::string prospect;
    int used = 0;
    bool opened = false;  // the collection was opened
};

}  // namespace klonky
