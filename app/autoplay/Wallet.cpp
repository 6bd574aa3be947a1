/*
 * Looks up save entries by key on each call and keeps nothing of its own, handing the store a
 * fallback for a missing entry.
 */
#include "app/autoplay/Wallet.h"

#include "engine/store/Store.h"
#include "game/items/Item.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/Monster.h"
#include "game/shell/GameContent.h"

namespace klonky::wallet {

int Coins() {
    return Store::Instance().GetInt("Money", 0);
}

int Gems() {
    return Store::Instance().GetInt("Gems", 0);
}

int Items(const std::string& displayName) {
    return Store::Instance().GetInt(std::string(Item::AMOUNT_KEY_PREFIX) + displayName, 0);
}

std::vector<std::string> Owned(const GameContent& content) {
    std::vector<std::string> owned;
    // The order of Species is kept, and it settles ties: TrainingActivity picks the first of the
    // monsters sharing the lowest level.
    for (const auto& breed : content.monsters.Species)
        if (Store::Instance().GetInt(std::string(CharacterIdName(breed->Id)) + "Unlocked", 0) == 1)
            owned.emplace_back(CharacterIdName(breed->Id));
    return owned;
}

int Level(const std::string& species) {
    return Store::Instance().GetInt(species + " Level", 1);
}

int Energy(const std::string& species) {
    // A species without an entry counts as having full energy.
    return Store::Instance().GetInt(species + " energyRemaining", Monster::MaxEnergy);
}

}  // namespace klonky::wallet
