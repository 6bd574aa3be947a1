#include "game/items/ItemContent.h"

#include <set>

#include "engine/content/Content.h"
#include "game/items/ItemKinds.h"

namespace klonky {
namespace {

using nlohmann::json;

const std::set<std::string> FIELDS = {"Kind",
                                      "Name",
                                      "Description",
                                      "Cost",
                                      "X5Cost",
                                      "CostsGems",
                                      "Icon",
                                      "StatusEffectOnMe",
                                      "StatusEffectOnEnemy",
                                      "PlayerLevelNeeded",
                                      "InBattleList",
                                      "Achievement",
                                      "Sound",
                                      "EffectOnMe",
                                      "EffectOnEnemy",
                                      "HealAmount"};

std::optional<StatusEffect> StatusRecord(const json& o, std::string_view field,
                                         const std::map<std::string, StatusEffect>& effects,
                                         const ContentPlace& place) {
    if (!o.contains(field)) return std::nullopt;
    std::string name = Content::RequireString(o, field, place);
    auto it = effects.find(name);
    if (it == effects.end())
        Content::Fail(place, field, "\"" + name + "\" is not a known status effect");
    return it->second;
}

std::vector<StatusEffects> Visuals(const json& o, std::string_view field,
                                   const ContentPlace& place) {
    std::vector<StatusEffects> list;
    if (!o.contains(field)) return list;
    for (const json& entry : Content::RequireArray(o, field, place)) {
        std::optional<StatusEffects> visual;
        if (entry.is_string()) visual = ParseStatusEffects(entry.get<std::string>());
        if (!visual) Content::Fail(place, field, "must list visual names such as \"HEAL\"");
        list.push_back(*visual);
    }
    return list;
}

// The status kinds test for their record by name, so the record must carry that name.
void CheckNamedRecord(const Item& item, const std::optional<StatusEffect>& record,
                      std::string_view field, std::string_view wanted, const ContentPlace& place) {
    if (!record || record->Name != wanted)
        Content::Fail(place, field,
                      std::string(item.KindName()) + " needs the status effect \"" +
                          std::string(wanted) + "\"");
}

std::unique_ptr<Item> ReadItem(const json& o, const std::map<std::string, StatusEffect>& effects,
                               const ContentPlace& place) {
    if (!o.is_object()) Content::Fail(place, "", "must be an object");
    for (const auto& [field, value] : o.items())
        if (!FIELDS.contains(field)) Content::Fail(place, field, "is not a known field");
    std::string kind = Content::RequireString(o, "Kind", place);
    std::unique_ptr<Item> item = MakeItemOfKind(kind);
    if (!item) Content::Fail(place, "Kind", "\"" + kind + "\" is not an item kind");
    std::string name = Content::RequireString(o, "Name", place);
    if (name.empty()) Content::Fail(place, "Name", "must not be empty");
    item->SetDisplayName(name);
    item->Description = Content::OptionalString(o, "Description", "", place);
    item->Cost = Content::RequireInt(o, "Cost", place);
    item->X5Cost = Content::RequireInt(o, "X5Cost", place);
    if (item->Cost < 0 || item->X5Cost < 0)
        Content::Fail(place, "Cost", "prices must not be negative");
    item->CostsGems = Content::RequireBool(o, "CostsGems", place);
    item->Icon = Content::OptionalString(o, "Icon", "", place);
    item->StatusEffectOnMe = StatusRecord(o, "StatusEffectOnMe", effects, place);
    item->StatusEffectOnEnemy = StatusRecord(o, "StatusEffectOnEnemy", effects, place);
    item->PlayerLevelNeeded = Content::OptionalInt(o, "PlayerLevelNeeded", 0, place);
    item->InBattleList = Content::OptionalBool(o, "InBattleList", true, place);
    std::string achievement = Content::OptionalString(o, "Achievement", "NONE", place);
    auto type = ACHIEVEMENT_TYPE_NAMES.Parse(achievement);
    if (!type)
        Content::Fail(place, "Achievement", "\"" + achievement + "\" is not an achievement type");
    item->achievementIfUsed = *type;
    if (o.contains("Sound")) {
        std::string sound = Content::RequireString(o, "Sound", place);
        item->SoundWhenUsed = ClipFromName(sound);
        if (!item->SoundWhenUsed)
            Content::Fail(place, "Sound", "\"" + sound + "\" is not a known sound");
    }
    item->EffectOnMe = Visuals(o, "EffectOnMe", place);
    item->EffectOnEnemy = Visuals(o, "EffectOnEnemy", place);
    if (auto* potion = dynamic_cast<HealthPotionItem*>(item.get())) {
        potion->HEAL_AMOUNT =
            Content::OptionalInt(o, "HealAmount", HealthPotionItem::DEFAULT_HEAL_AMOUNT, place);
        if (potion->HEAL_AMOUNT <= 0) Content::Fail(place, "HealAmount", "must be above 0");
    } else if (o.contains("HealAmount")) {
        Content::Fail(place, "HealAmount", "only health potions heal");
    }
    if (dynamic_cast<ShieldItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe", ShieldItem::EFFECT_NAME,
                         place);
    if (dynamic_cast<PoisonItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnEnemy, "StatusEffectOnEnemy",
                         PoisonItem::EFFECT_NAME, place);
    if (dynamic_cast<BerserkItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe",
                         BerserkItem::EFFECT_NAME, place);
    if (dynamic_cast<CriticalHitItem*>(item.get()))
        CheckNamedRecord(*item, item->StatusEffectOnMe, "StatusEffectOnMe",
                         CriticalHitItem::EFFECT_NAME, place);
    return item;
}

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

Item* ItemContent::Find(std::string_view displayName) const {
    for (const auto& item : ItemPrefabs)
        if (item->DisplayName() == displayName) return item.get();
    return nullptr;
}

ItemContent LoadItemContent(const std::filesystem::path& contentDir,
                            const std::map<std::string, StatusEffect>& statusEffects) {
    json root = Content::LoadJson(contentDir, ItemContent::ITEMS_FILE);
    ContentPlace top{ItemContent::ITEMS_FILE, ""};
    if (!root.is_object()) Content::Fail(top, "", "must be an object");
    for (const auto& [field, value] : root.items())
        if (field != "Items" && field != "PotionPrefab")
            Content::Fail(top, field, "is not a known field");
    ItemContent content;
    const json& list = Content::RequireArray(root, "Items", top);
    std::vector<ContentPlace> places;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string label =
            list[i].is_object() && list[i].contains("Name") && list[i]["Name"].is_string()
                ? " (" + list[i]["Name"].get<std::string>() + ")"
                : "";
        ContentPlace place{ItemContent::ITEMS_FILE, "Items[" + std::to_string(i) + "]" + label};
        std::unique_ptr<Item> item = ReadItem(list[i], statusEffects, place);
        // The name is the store key of the amount owned: two items must never share it.
        if (content.Find(item->DisplayName()))
            Content::Fail(place, "Name", "is used by an earlier item");
        content.ItemPrefabs.push_back(std::move(item));
        places.push_back(std::move(place));
    }
    std::string potion = Content::RequireString(root, "PotionPrefab", top);
    content.PotionPrefab = dynamic_cast<HealthPotionItem*>(content.Find(potion));
    if (!content.PotionPrefab)
        Content::Fail(top, "PotionPrefab", "\"" + potion + "\" is not a health potion");
    CheckTutorialPotion(content, places);
    RequireNamedKind<XPUpItem>(content, ItemContent::XP_UP_NAME, top);
    RequireNamedKind<LargeXPUpItem>(content, ItemContent::LARGE_XP_UP_NAME, top);
    // The revive panel offers one of each revive kind.
    if (!content.FirstOfKind<ReviveItem>() || !content.FirstOfKind<FullReviveItem>())
        Content::Fail(top, "Items", "needs a ReviveItem and a FullReviveItem");
    return content;
}

}  // namespace klonky
