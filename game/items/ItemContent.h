#pragma once
// The item records from content/items: every item in shop order, and the one the potion
// tutorial hands out. Status records are looked up by name in the monster content, and the
// names other rules test ("Shield", "Poison", "Berserk", "CritUp", "XP Up", "Large XP Up")
// are checked at load.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/Item.h"
#include "game/monsters/StatusEffect.h"

namespace klonky {

struct ItemContent {
    static constexpr const char* ITEMS_FILE = "items/items.json";
    static constexpr std::string_view XP_UP_NAME = "XP Up";
    static constexpr std::string_view LARGE_XP_UP_NAME = "Large XP Up";

    std::vector<std::unique_ptr<Item>> ItemPrefabs;  // the shop's display order
    Item* PotionPrefab = nullptr;

    Item* Find(std::string_view displayName) const;
    // The first item of a kind, for the panels that offer one kind (the revive panel).
    template <typename Kind>
    Kind* FirstOfKind() const {
        for (const auto& item : ItemPrefabs)
            if (auto* kind = dynamic_cast<Kind*>(item.get())) return kind;
        return nullptr;
    }
};

// Throws ContentError at the first problem.
ItemContent LoadItemContent(const std::filesystem::path& contentDir,
                            const std::map<std::string, StatusEffect>& statusEffects);

}  // namespace klonky
