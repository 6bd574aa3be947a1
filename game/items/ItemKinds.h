#pragma once
// The fourteen item kinds: where each may be used, when using it would do something, and what
// it does. "Monster" is the user of the item, "opponent" the other side.
#include <memory>
#include <string_view>

#include "game/items/Item.h"

namespace klonky {

class HealthPotionItem : public Item {
  public:
    static constexpr int32_t DEFAULT_HEAL_AMOUNT = 20;
    int32_t HEAL_AMOUNT = DEFAULT_HEAL_AMOUNT;
    Routine DoAction(Monster& monster, Monster& opponent) override;
    // A negative health is first raised to 0.
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return true; }
    std::string_view KindName() const override { return "HealthPotionItem"; }
};

class CurePotionItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "CurePotionItem"; }
};

class CurePoisonItem : public Item {
  public:
    static constexpr std::string_view POISON = "Poison";
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "CurePoisonItem"; }
};

// The two revives start their common action without waiting, so the monster is back in the
// same frame as the sound starts.
class FullReviveItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return false; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "FullReviveItem"; }
};

class ReviveItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return false; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "ReviveItem"; }
};

class RampageJuiceItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "RampageJuiceItem"; }
};

// The meter reads at most 1.0, so a shake is always usable; it leaves twice a full meter.
class RampageShakeItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "RampageShakeItem"; }
};

class RemoveCoolDownsItem : public Item {
  public:
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return true; }
    std::string_view KindName() const override { return "RemoveCoolDownsItem"; }
};

class XPUpItem : public Item {
  public:
    static constexpr int32_t XP_AMOUNT = 1000;
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return false; }
    bool UsableOutsideBattle() const override { return true; }
    int32_t GetRewardAmount() const override { return XP_AMOUNT; }
    std::string_view KindName() const override { return "XPUpItem"; }
};

class LargeXPUpItem : public Item {
  public:
    static constexpr int32_t XP_AMOUNT = 2000;
    Routine DoAction(Monster& monster, Monster& opponent) override;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return false; }
    bool UsableOutsideBattle() const override { return true; }
    int32_t GetRewardAmount() const override { return XP_AMOUNT; }
    std::string_view KindName() const override { return "LargeXPUpItem"; }
};

// The four status items do only the common action; the record they carry is the effect, and
// CanUse looks for that record by name.
class ShieldItem : public Item {
  public:
    static constexpr std::string_view EFFECT_NAME = "Shield";
    std::string ShieldIcon;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "ShieldItem"; }
};

class PoisonItem : public Item {
  public:
    static constexpr std::string_view EFFECT_NAME = "Poison";
    std::string PoisonIcon;
    // Asks the opponent only: a poisoned user may still poison.
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "PoisonItem"; }
};

class BerserkItem : public Item {
  public:
    static constexpr std::string_view EFFECT_NAME = "Berserk";
    std::string BerserkIcon;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "BerserkItem"; }
};

class CriticalHitItem : public Item {
  public:
    static constexpr std::string_view EFFECT_NAME = "CritUp";
    std::string CriticalHitIcon;
    bool CanUse(Monster& monster, Monster& opponent) override;
    bool UsableInBattle() const override { return true; }
    bool UsableOutsideBattle() const override { return false; }
    std::string_view KindName() const override { return "CriticalHitItem"; }
};

// A new item of the kind named as in KindName(); null for an unknown name.
std::unique_ptr<Item> MakeItemOfKind(std::string_view kindName);

}  // namespace klonky
