/*
 * Defines what using each kind does to a monster and when that use would change something. Most
 * DoAction routines await the common action, then change the monster, then wait one more frame;
 * the revives do not wait for the common action. The four status kinds define only CanUse here and
 * inherit their action from Item. DoAction never repeats the test of CanUse, so the caller has to
 * ask first. MakeItemOfKind links the kind names in content to these classes.
 */
#include "game/items/ItemKinds.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "game/monsters/Monster.h"

namespace klonky {

Routine HealthPotionItem::DoAction(Monster& monster, Monster& opponent) {
    Log::Info("HEAL ITEM START");
    co_await CommonAction(monster, opponent);
    // Runs after the awaited common action, so the sound and status records come before the health
    // changes.
    monster.Heal(HEAL_AMOUNT);
    co_await NextFrame();
}

// Not a pure query: it may write the monster's health. A monster at full health is refused.
bool HealthPotionItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    if (monster.Health() < 0) monster.SetHealth(0);
    return monster.CurrentHealth() < monster.MaxHealth();
}

Routine CurePotionItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    // Comes after the common action, so a negative status that the item's own record put on the
    // monster is open to removal as well.
    monster.RemoveNegativeStatuses();
    co_await NextFrame();
}

bool CurePotionItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.HasNegativeStatusEffect();
}

Routine CurePoisonItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    // Takes away the one status named "Poison" and leaves other negative ones, unlike
    // CurePotionItem.
    monster.RemoveStatus(POISON);
    co_await NextFrame();
}

bool CurePoisonItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.HasStatusEffect(POISON);
}

Routine FullReviveItem::DoAction(Monster& monster, Monster& opponent) {
    // Started on the monster and not awaited, so this routine can finish while the common action
    // is still running.
    monster.StartRoutine(CommonAction(monster, opponent));
    monster.Revive(1.0f);
    co_await NextFrame();
}

bool FullReviveItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    // The limit is below 1: a monster with 1 health left cannot be revived, one at 0 can.
    return monster.CurrentHealth() < 1;
}

Routine ReviveItem::DoAction(Monster& monster, Monster& opponent) {
    monster.StartRoutine(CommonAction(monster, opponent));
    // The same steps as in FullReviveItem, with 0.5 in place of 1.0 for the revive.
    monster.Revive(0.5f);
    co_await NextFrame();
}

bool ReviveItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.CurrentHealth() < 1;
}

Routine RampageJuiceItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    monster.FillRampage(1);
    co_await NextFrame();
}

// With the meter reading 1.0 the juice is refused, while the shake's limit of 2.0 still lets it
// through.
bool RampageJuiceItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.RampagePerc() < 1.0f;
}

Routine RampageShakeItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    monster.FillRampage(2);
    co_await NextFrame();
}

bool RampageShakeItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.RampagePerc() < 2.0f;
}

Routine RemoveCoolDownsItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    // Taken by reference, since resetting a copy would leave the monster's own move cooling down.
    for (MoveInfo& move : monster.Moves()) move.SetCoolDownLeft(0);
    co_await NextFrame();
}

// One move still cooling down is enough. With no moves the answer is false, as any_of finds
// nothing in an empty range.
bool RemoveCoolDownsItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return std::any_of(monster.Moves().begin(), monster.Moves().end(),
                       [](const MoveInfo& move) { return move.CoolDownLeft() != 0; });
}

Routine XPUpItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    // Adds to the experience already there: from 300 the monster is set to 1300.
    monster.SetXP(monster.XP() + XP_AMOUNT);
    co_await NextFrame();
}

// Refuses a monster at its highest level. DoAction has no such limit and would add the experience
// anyway.
bool XPUpItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.Level() < monster.MaxLevel();
}

Routine LargeXPUpItem::DoAction(Monster& monster, Monster& opponent) {
    co_await CommonAction(monster, opponent);
    Log::Info("start Monster Level = " + std::to_string(monster.Level()) + " , " +
              std::to_string(monster.XP()));
    // The same step as in XPUpItem with this class's own XP_AMOUNT, so 300 becomes 2300.
    monster.SetXP(monster.XP() + XP_AMOUNT);
    Log::Info("end Monster Level = " + std::to_string(monster.Level()) + " , " +
              std::to_string(monster.XP()));
    co_await NextFrame();
}

bool LargeXPUpItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return monster.Level() < monster.MaxLevel();
}

// Refused while the effect is on, so the item is not spent on a monster that already has it. This
// relies on the loader having checked that the record is named "Shield".
bool ShieldItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return !monster.HasStatusEffect(EFFECT_NAME);
}

bool PoisonItem::CanUse(Monster& /*monster*/, Monster& opponent) {
    return !opponent.HasStatusEffect(EFFECT_NAME);
}

bool BerserkItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return !monster.HasStatusEffect(EFFECT_NAME);
}

bool CriticalHitItem::CanUse(Monster& monster, Monster& /*opponent*/) {
    return !monster.HasStatusEffect(EFFECT_NAME);
}

// Searches a fixed table for the exact name. A new kind needs an entry here, spelled as its
// KindName(), or ReadItem will refuse it as unknown.
std::unique_ptr<Item> MakeItemOfKind(std::string_view kindName) {
    using Maker = std::unique_ptr<Item> (*)();
    // The lambdas capture nothing and so convert to plain function pointers. Their return type is
    // written out because make_unique gives a pointer to the derived kind, which would not match
    // Maker.
    static constexpr std::pair<std::string_view, Maker> MAKERS[] = {
        {"HealthPotionItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<HealthPotionItem>(); }},
        {"CurePotionItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<CurePotionItem>(); }},
        {"CurePoisonItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<CurePoisonItem>(); }},
        {"FullReviveItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<FullReviveItem>(); }},
        {"ReviveItem", []() -> std::unique_ptr<Item> { return std::make_unique<ReviveItem>(); }},
        {"RampageJuiceItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<RampageJuiceItem>(); }},
        {"RampageShakeItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<RampageShakeItem>(); }},
        {"RemoveCoolDownsItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<RemoveCoolDownsItem>(); }},
        {"XPUpItem", []() -> std::unique_ptr<Item> { return std::make_unique<XPUpItem>(); }},
        {"LargeXPUpItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<LargeXPUpItem>(); }},
        {"ShieldItem", []() -> std::unique_ptr<Item> { return std::make_unique<ShieldItem>(); }},
        {"PoisonItem", []() -> std::unique_ptr<Item> { return std::make_unique<PoisonItem>(); }},
        {"BerserkItem", []() -> std::unique_ptr<Item> { return std::make_unique<BerserkItem>(); }},
        {"CriticalHitItem",
         []() -> std::unique_ptr<Item> { return std::make_unique<CriticalHitItem>(); }},
    };
    for (const auto& [name, make] : MAKERS)
        if (name == kindName) return make();
    return nullptr;
}

}  // namespace klonky
