#pragma once
// Items: consumables bought with coins or gems and used on a monster (potions, revives,
// rampage boosts, cool-down reset, status boosts, experience boosts). Item is the record every
// kind shares with the amount owned in the store; ItemKinds holds the fourteen kinds.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/store/StoreKey.h"
#include "game/items/AchievementType.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

class Monster;

class Item {
  public:
    Item() = default;
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // The amount owned lives in the store under this prefix and the display name.
    static constexpr std::string_view AMOUNT_KEY_PREFIX = "Item";

    Event<> OnAmountChanged;
    // Consuming an item credits its achievement; the achievement records listen here.
    static inline Event<AchievementType, int> AchievementProgress;

    const std::string& DisplayName() const { return displayName; }
    // Also renames the store key of the amount owned.
    void SetDisplayName(std::string name);
    std::string Description;
    int32_t Cost = 0;
    int32_t X5Cost = 0;
    bool CostsGems = false;
    std::string Icon;
    std::optional<StatusEffect> StatusEffectOnMe;
    std::optional<StatusEffect> StatusEffectOnEnemy;
    int32_t PlayerLevelNeeded = 0;
    bool InBattleList = true;
    AchievementType achievementIfUsed = AchievementType::NONE;
    std::optional<SoundClip> SoundWhenUsed;
    std::vector<StatusEffects> EffectOnMe;
    std::vector<StatusEffects> EffectOnEnemy;

    // The kind's use; the base is the common action: sound, the status record on the
    // monster, then the one on the opponent, each awaited.
    virtual Routine DoAction(Monster& monster, Monster& opponent);
    virtual bool CanUse(Monster& monster, Monster& opponent) = 0;
    virtual bool UsableInBattle() const = 0;
    virtual bool UsableOutsideBattle() const = 0;
    virtual int32_t GetRewardAmount() const { return 0; }
    // The kind's class name, as content names it.
    virtual std::string_view KindName() const = 0;

    int32_t AmountOwned() const;
    // Tests the single price only.
    bool CanAfford() const;
    // Neither purchase tests affordability, nor does ConsumeOne test ownership: callers do.
    void Purchase1();
    void Purchase5();
    void ConsumeOne();
    void GiveAFreeOne();

  protected:
    Routine CommonAction(Monster& monster, Monster& opponent);

  private:
    void SetAmount(int32_t amount);
    void Pay(int32_t price);

    std::string displayName;
    // Read by every item check of a battle: hashed once.
    StoreKey amountKey{std::string(AMOUNT_KEY_PREFIX)};
};

}  // namespace klonky
