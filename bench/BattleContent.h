/*
 * Builds one read-only content set on the first call and returns that same object afterwards.
 */
#pragma once
// The shipped monsters and items, loaded once per benchmark program.
#include "engine/content/Content.h"
#include "game/items/ItemContent.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/ProgressionTables.h"

namespace klonky::bench {

struct BattleContent {
    ProgressionTables progression;
    MonsterContent monsters;
    ItemContent items;
};

inline const BattleContent& LoadedBattleContent() {
    // A throw while loading leaves the static uninitialised, so the next call tries again.
    static const BattleContent loaded = [] {
        BattleContent l;
        auto dir = Content::DefaultDirectory();
        l.progression = LoadProgressionTables(dir);
        // Order matters: monsters need the progression's XP table, and items need the monsters'
        // status effects.
        l.monsters = LoadMonsterContent(dir, l.progression.XPPerLevel);
        l.items = LoadItemContent(dir, l.monsters.StatusEffects);
        return l;
    }();
    return loaded;
}

}  // namespace klonky::bench
