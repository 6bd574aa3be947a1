/*
 * Keeps the species templates by rarity and draws random ones from them. AddTemplate fills the
 * rarity arrays first; Awake then joins them into allMonsters and registers the catalogue for
 * Instance. The random getters choose a pool and a condition and leave the draw to PickCandidate.
 */
#include "game/hatching/MonsterPrefabs.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

// Keeps the pool's order, and drops null entries before the condition sees them.
std::vector<Monster*> Filtered(const std::vector<Monster*>& pool,
                               const std::function<bool(const Monster&)>& allowed) {
    std::vector<Monster*> found;
    for (Monster* m : pool)
        if (m && allowed(*m)) found.push_back(m);
    return found;
}

}  // namespace

const FieldList<MonsterPrefabs>& MonsterPrefabs::Fields() {
    // allMonsters is not listed, since Awake derives it from the four arrays.
    static const FieldList<MonsterPrefabs> fields{
        Ref<&MonsterPrefabs::CommonMonsters>(), Ref<&MonsterPrefabs::UncommonMonsters>(),
        Ref<&MonsterPrefabs::RareMonster>(), Ref<&MonsterPrefabs::EpicMonster>(),
        Ref<&MonsterPrefabs::forceGauntletMonster>()};
    return fields;
}

MonsterPrefabs::~MonsterPrefabs() {
    Singleton<MonsterPrefabs>::Unregister(this);
}

MonsterPrefabs* MonsterPrefabs::Instance() {
    return Singleton<MonsterPrefabs>::Registered();
}

void MonsterPrefabs::Awake() {
    // Cleared first, so that another Awake does not list each species twice.
    allMonsters.clear();
    for (const auto* list : {&CommonMonsters, &UncommonMonsters, &RareMonster, &EpicMonster})
        allMonsters.insert(allMonsters.end(), list->begin(), list->end());
    Singleton<MonsterPrefabs>::Register(this);
}

void MonsterPrefabs::OnDestroy() {
    Singleton<MonsterPrefabs>::Unregister(this);
}

Monster* MonsterPrefabs::PickCandidate(const std::vector<Monster*>& pool,
                                       const std::function<bool(const Monster&)>& allowed) {
    std::vector<Monster*> candidates = Filtered(pool, allowed);
    if (candidates.empty()) {
        Log::Error("No species of a pool of " + std::to_string(pool.size()) +
                   " fits the draw; any hatchable one of the pool stands in");
        // Two steps down: with three species in the pool and none allowed, the hatchable ones are
        // drawn from; if none of the three is hatchable, all of them are.
        candidates = Filtered(pool, [](const Monster& m) { return m.Hatchable(); });
        if (candidates.empty()) candidates = Filtered(pool, [](const Monster&) { return true; });
    }
    // Returns before Pick, which would otherwise be asked to choose among zero entries.
    if (candidates.empty()) return nullptr;
    return candidates[Random::Battle().Pick(candidates.size())];
}

// Fills the rarity array alone: a species added after Awake is missing from AllMonsters.
void MonsterPrefabs::AddTemplate(Monster& monster) {
    switch (monster.CharacterRarity()) {
        case MonsterRarity::COMMON:
            CommonMonsters.push_back(&monster);
            break;
        case MonsterRarity::UNCOMMON:
            UncommonMonsters.push_back(&monster);
            break;
        case MonsterRarity::RARE:
            RareMonster.push_back(&monster);
            break;
        case MonsterRarity::EPIC:
            EpicMonster.push_back(&monster);
            break;
        case MonsterRarity::EXOTIC:
            break;
    }
}

Monster* MonsterPrefabs::GetRandomUnlockedMonsted() const {
    return PickCandidate(allMonsters, [](const Monster& m) { return m.Unlocked(); });
}

Monster* MonsterPrefabs::GetRandomGauntlettMonster(int gauntlettLevel) const {
    if (forceGauntletMonster) return forceGauntletMonster;
    const auto any = [](const Monster&) { return true; };
    // Level 4 still draws a common species, level 5 draws from all. An empty common array also
    // goes to the full list, where the common pool would give null.
    if (gauntlettLevel > GAUNTLET_COMMON_LEVELS || CommonMonsters.empty())
        return PickCandidate(allMonsters, any);
    return PickCandidate(CommonMonsters, any);
}

}  // namespace klonky
