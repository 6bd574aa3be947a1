/*
 * Keeps an item's owned count in the store rather than in the object, so each read goes to the
 * store and each change passes through SetAmount. Purchases take the price from the save's gems or
 * money first, then raise the count.
 */
#include "game/items/Item.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/shell/AudioManager.h"

namespace klonky {

void Item::SetDisplayName(std::string name) {
    displayName = std::move(name);
    // "Shield" gives the key "ItemShield"; two items with the same display name would share one
    // count.
    amountKey = StoreKey(std::string(AMOUNT_KEY_PREFIX) + displayName);
}

Routine Item::DoAction(Monster& monster, Monster& opponent) {
    return CommonAction(monster, opponent);
}

Routine Item::CommonAction(Monster& monster, Monster& opponent) {
    if (SoundWhenUsed)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(*SoundWhenUsed, 1.0f);
    // Awaited in turn, so the opponent's effect starts only once the monster's has finished.
    if (StatusEffectOnMe) co_await monster.AddStatusEffect(*StatusEffectOnMe);
    if (StatusEffectOnEnemy) co_await opponent.AddStatusEffect(*StatusEffectOnEnemy);
}

int32_t Item::AmountOwned() const {
    return Store::Instance().GetInt(amountKey, 0);
}

bool Item::CanAfford() const {
    return CostsGems ? SaveData::Gems() >= Cost : SaveData::Money() >= Cost;
}

void Item::Pay(int32_t price) {
    if (CostsGems)
        SaveData::SetGems(SaveData::Gems() - price);
    else
        SaveData::SetMoney(SaveData::Money() - price);
}

void Item::SetAmount(int32_t amount) {
    Store::Instance().SetInt(amountKey, amount);
    // Raised after the write, so a listener calling AmountOwned reads the new count.
    OnAmountChanged.Invoke();
}

void Item::Purchase1() {
    Pay(Cost);
    SetAmount(AmountOwned() + 1);
}

void Item::Purchase5() {
    Pay(X5Cost);
    SetAmount(AmountOwned() + 5);
}

void Item::ConsumeOne() {
    SetAmount(AmountOwned() - 1);
    // Raised for NONE too, so listeners must expect it.
    AchievementProgress.Invoke(achievementIfUsed, 1);
}

void Item::GiveAFreeOne() {
    Log::Info("GIVING A FREE ONE");
    SetAmount(AmountOwned() + 1);
}

}  // namespace klonky
