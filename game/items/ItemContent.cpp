/*
 * Builds the ItemContent from the items file and checks the rules that other code counts on.
 * LoadItemContent hands each JSON object to ReadItem, which makes an item of the named kind, fills
 * its fields and tests what concerns that item alone. Rules about the whole list follow once all
 * items are read: unique names aside, these are the tutorial's potion, the two experience items
 * and the two revives. The place of each item is kept beside it so that a late failure can still
 * point at its record.
 */
#include "game/items/ItemContent.h"

#include "engine/content/ContentObject.h"
#include "game/items/ItemKinds.h"

namespace klonky {
namespace {

std::optional<StatusEffect> StatusRecord(const ContentObject& o, std::string_view field,
                                         const std::map<std::string, StatusEffect>& effects) {
    // An absent field is fine and leaves the item without that effect; a field that is there has
    // to name one of the known records.
    if (!o.Has(field)) return std::nullopt;
    return o.Reference(field, effects, "a known status effect");
}

// The status kinds test for their record by name, so the record must carry that name.
void CheckNamedRecord(const Item& item, const std::optional<StatusEffect>& record,
                      std::string_view field, std::string_view wanted, const ContentPlace& place) {
    // The null test comes first, so the name is read only from a record that exists. A missing
    // record and a wrongly named one end in the same message.
    if (!record || record->Name != wanted)
        Content::Fail(place, field,
                      std::string(item.KindName()) + " needs the status effect \"" +
                          std::string(wanted) + "\"");
}

std::unique_ptr<Item> ReadItem(const ContentObject& o,
                               const std::map<std::string, StatusEffect>& effects) {
    // Without this a misspelt optional field would go unnoticed and its default would be used
    // instead.
    o.RejectUnknownFields({"Kind", "Name", "Description", "Cost", "X5Cost", "CostsGems", "Icon",
                           "StatusEffectOnMe", "StatusEffectOnEnemy", "PlayerLevelNeeded",
                           "InBattleList", "Achievement", "Sound", "EffectOnMe", "EffectOnEnemy",
                           "HealAmount"});
    std::string kind = o.Required<std::string>("Kind");
    std::unique_ptr<Item> item = MakeItemOfKind(kind);
    // The maker returns null for an unknown kind, so this has to stand before the first use of the
    // item.
    if (!item) o.Fail("Kind", "\"" + kind + "\" is not an item kind");
    std::string name = o.Required<std::string>("Name");
    // An empty name would leave the store key as the bare prefix "Item".
    if (name.empty()) o.Fail("Name", "must not be empty");
    item->SetDisplayName(name);
    item->Description = o.Optional<std::string>("Description", "");
    item->Cost = o.Required<int32_t>("Cost");
    item->X5Cost = o.Required<int32_t>("X5Cost");
    // Zero passes, so an item may be free.
    if (item->Cost < 0 || item->X5Cost < 0) o.Fail("Cost", "prices must not be negative");
    item->CostsGems = o.Required<bool>("CostsGems");
    item->Icon = o.Optional<std::string>("Icon", "");
    item->StatusEffectOnMe = StatusRecord(o, "StatusEffectOnMe", effects);
    item->StatusEffectOnEnemy = StatusRecord(o, "StatusEffectOnEnemy", effects);
    item->PlayerLevelNeeded = o.Optional<int32_t>("PlayerLevelNeeded", 0);
    item->InBattleList = o.Optional<bool>("InBattleList", true);
    item->achievementIfUsed = o.OptionalEnum("Achievement", ACHIEVEMENT_TYPE_NAMES,
                                             "an achievement type", AchievementType::NONE);
    if (o.Has("Sound")) item->SoundWhenUsed = o.Enum("Sound", ClipFromName, "a known sound");
    item->EffectOnMe = o.EnumList("EffectOnMe", ParseStatusEffects, "a visual such as \"HEAL\"");
    item->EffectOnEnemy =
        o.EnumList("EffectOnEnemy", ParseStatusEffects, "a visual such as \"HEAL\"");
    // "HealAmount" is in the list of accepted fields for all kinds, so it is here that the other
    // kinds refuse it. A potion without the field heals the default of 20.
    if (auto* potion = dynamic_cast<HealthPotionItem*>(item.get())) {
        potion->HEAL_AMOUNT =
            o.Optional<int32_t>("HealAmount", HealthPotionItem::DEFAULT_HEAL_AMOUNT);
        if (potion->HEAL_AMOUNT <= 0) o.Fail("HealAmount", "must be above 0");
    } else if (o.Has("HealAmount")) {
        o.Fail("HealAmount", "only health potions heal");
    }
    // CanUse of these four kinds looks for the effect by a fixed name. A record with another name
    // would never be found there, and the item would stay usable while its effect is already
    // running. Poison is checked on the enemy's record because its CanUse asks the opponent.
    if (dynamic_cast<ShieldItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe", ShieldItem::EFFECT_NAME,
                         o.Place());
    if (dynamic_cast<PoisonItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnEnemy, "StatusEffectOnEnemy",
                         PoisonItem::EFFECT_NAME, o.Place());
    if (dynamic_cast<BerserkItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe",
                         BerserkItem::EFFECT_NAME, o.Place());
    if (dynamic_cast<CriticalHitItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe",
                         CriticalHitItem::EFFECT_NAME, o.Place());
    return item;
}

// Find gives null for a missing name and dynamic_cast passes null on, so a missing item and one of
// the wrong kind are refused alike.
template <typename Kind>
void RequireNamedKind(const ItemContent& content, std::string_view name,
                      const ContentPlace& place) {
    if (!dynamic_cast<Kind*>(content.Find(name)))
        Content::Fail(place, "Items",
                      "needs the item \"" + std::string(name) + "\" of its experience kind");
}

// The potion lesson comes in a new player's first battle and its item list cannot be closed:
// the potion must be in that list for a player still at level 0.
void CheckTutorialPotion(const ItemContent& content, const std::vector<ContentPlace>& places) {
    // Relies on places[i] belonging to ItemPrefabs[i]. The potion is found by its address, and the
    // other items are skipped.
    for (size_t i = 0; i < content.ItemPrefabs.size(); ++i) {
        const Item& item = *content.ItemPrefabs[i];
        if (&item != content.PotionPrefab) continue;
        if (item.PlayerLevelNeeded > 0)
            Content::Fail(places[i], "PlayerLevelNeeded",
                          "the potion tutorial's potion must be offered from level 0, not " +
                              std::to_string(item.PlayerLevelNeeded));
        if (!item.InBattleList)
            Content::Fail(places[i], "InBattleList",
                          "the potion tutorial's potion must be in the battle's item list");
    }
}

}  // namespace

// Compares the exact name, including case, from the front of the list. The content keeps ownership
// of the item returned.
Item* ItemContent::Find(std::string_view displayName) const {
    for (const auto& item : ItemPrefabs)
        if (item->DisplayName() == displayName) return item.get();
    return nullptr;
}

ItemContent LoadItemContent(const std::filesystem::path& contentDir,
                            const std::map<std::string, StatusEffect>& statusEffects) {
    nlohmann::json document = Content::LoadJson(contentDir, ItemContent::ITEMS_FILE);
    ContentObject root(document, {ItemContent::ITEMS_FILE, ""});
    root.RejectUnknownFields({"Items", "PotionPrefab"});
    const ContentPlace& top = root.Place();
    ItemContent content;
    std::vector<ContentPlace> places;
    for (ContentObject& o : root.Objects("Items")) {
        // The name is not validated yet at this point, and get would throw the JSON library's own
        // error on anything but a string. A bad name is left for ReadItem to report.
        if (o.Json().contains("Name") && o.Json()["Name"].is_string())
            o.Label(o.Json()["Name"].get<std::string>());
        std::unique_ptr<Item> item = ReadItem(o, statusEffects);
        // The name is the store key of the amount owned: two items must never share it.
        if (content.Find(item->DisplayName())) o.Fail("Name", "is used by an earlier item");
        // The item is moved from here, so the duplicate test above must come first. Both lists
        // grow together to keep their indexes matched.
        content.ItemPrefabs.push_back(std::move(item));
        places.push_back(o.Place());
    }
    auto findPotion = [&](const std::string& name) {
        return dynamic_cast<HealthPotionItem*>(content.Find(name));
    };
    // Can only be resolved after the loop, since it searches the finished list. The pointer stays
    // valid when the content is returned, because moving the list moves the owning pointers and
    // not the items.
    content.PotionPrefab = root.Reference("PotionPrefab", findPotion, "a health potion");
    CheckTutorialPotion(content, places);
    RequireNamedKind<XPUpItem>(content, ItemContent::XP_UP_NAME, top);
    RequireNamedKind<LargeXPUpItem>(content, ItemContent::LARGE_XP_UP_NAME, top);
    // The revive panel offers one of each revive kind.
    if (!content.FirstOfKind<ReviveItem>() || !content.FirstOfKind<FullReviveItem>())
        Content::Fail(top, "Items", "needs a ReviveItem and a FullReviveItem");
    return content;
}

}  // namespace klonky
