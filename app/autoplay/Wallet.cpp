/*
 * Reads the shared Store afresh on each call and keeps no copy, so answers follow the latest
 * writes; species names must be spelled as CharacterIdName gives them, since the keys are built
 * from them.
 */
#include "app/autoplay/Wallet.h"

#include "engine/store/Store.h"
#include "game/items/Item.h"
#include "game/monsters/CharacterId.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterBreed.h"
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
    for (const auto& breed : content.monsters.Species)
        if (Store::Instance().GetInt(std::string(CharacterIdName(breed->Id)) + "Unlocked", 0) == 1)
            owned.emplace_back(CharacterIdName(breed->Id));
    return owned;
}

int Level(const std::string& species) {
    // A species without a stored level reads as 1, so this can't tell whether it is owned.
    return Store::Instance().GetInt(species + " Level", 1);
}

int Energy(const std::string& species) {
    // No entry yet means full energy, not none.
    return Store::Instance().GetInt(species + " energyRemaining", Monster::MaxEnergy);
}

std::string Prospect(const GameContent& content) {
    std::string best;
    int bestCap = 0, bestLevel = 0;
    for (const auto& breed : content.monsters.Species) {
        const std::string name(CharacterIdName(breed->Id));
        if (Store::Instance().GetInt(name + "Unlocked", 0) != 1) continue;
        const int level = Level(name);
        // Skipping here also leaves the result empty when nothing is owned.
        if (level >= breed->MaxLevel) continue;
        // Cap outranks level: level 5 of 30 beats level 19 of 20. On a full tie the earlier
        // species stays.
        if (best.empty() || breed->MaxLevel > bestCap ||
            (breed->MaxLevel == bestCap && level > bestLevel)) {
            best = name;
            bestCap = breed->MaxLevel;
            bestLevel = level;
        }
    }
    return best;
}

}  // namespace klonky::wallet
