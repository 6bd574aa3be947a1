// The fighters of a battle. A battle with nothing drawn (a bare template: the monster record
// alone, no status visuals) keeps its fighters when it ends and resets one to the next
// battle's template, so bot and headless battles copy and destroy no monsters. A drawn
// fighter carries its species' look and effects, so it is copied from its template and
// destroyed afterwards.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/BattleScreen.h"
#include "game/monsters/Monster.h"

namespace klonky {
namespace {

constexpr size_t KEPT_FIGHTERS = 2;

bool Bare(const GameObject& prefab) {
    return prefab.Components().size() == 1 && prefab.Children().empty();
}

// What a bare template's copy grows on waking: a null view and the camera anchors, nothing
// that keeps a species' look or a battle's effects.
bool Undrawn(const Monster& fighter) {
    const GameObject& object = fighter.gameObject();
    if (fighter.GetStatusEffectManager() || object.Components().size() != 2 ||
        !dynamic_cast<const NullMonsterView*>(object.Components()[1].get()))
        return false;
    for (const auto& child : object.Children())
        if (!child->Components().empty() || !child->Children().empty()) return false;
    return true;
}

}  // namespace

Monster& BattleScreen::TakeFighter(const Monster& prefab, GameObject& holder) {
    const bool bare = !statusVisualsPrefab && Bare(prefab.gameObject());
    Monster* fighter = nullptr;
    if (bare && !keptFighters.empty()) {
        fighter = keptFighters.back();
        keptFighters.pop_back();
        GameObject& object = fighter->gameObject();
        const GameObject& from = prefab.gameObject();
        object.SetName(from.Name());
        object.SetParent(&holder);
        object.GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
        object.GetTransform().SetLocalRotation(from.GetTransform().LocalRotation());
        object.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
        static_cast<NullMonsterView&>(fighter->View()).Reset();
        fighter->ResetAsCopyOf(prefab);
        object.SetActive(true);
    } else {
        GameObject& made = scene().Instantiate(prefab.gameObject(), &holder);
        made.SetActive(true);
        fighter = made.GetComponent<Monster>();
    }
    if (bare) bareFighters.push_back(fighter);
    return *fighter;
}

void BattleScreen::ReleaseFighter(Monster& fighter) {
    auto it = std::find(bareFighters.begin(), bareFighters.end(), &fighter);
    const bool fromBare = it != bareFighters.end();
    if (fromBare) bareFighters.erase(it);
    if (!fromBare || keptFighters.size() >= KEPT_FIGHTERS || !Undrawn(fighter)) {
        scene().Destroy(fighter.gameObject());
        return;
    }
    if (!fighterRack) {
        fighterRack = &scene().CreateObject("KeptFighters", &gameObject());
        fighterRack->SetActive(false);
    }
    // What its destruction would have stored.
    fighter.StoreProgressOnLeaving();
    fighter.gameObject().SetActive(false);
    fighter.gameObject().SetParent(fighterRack);
    keptFighters.push_back(&fighter);
}

}  // namespace klonky
