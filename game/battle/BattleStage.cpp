/*
 * Gives the plain stage its two holders on waking, reusing children that already have the names
 * and creating missing ones; the holder accessors dereference these pointers, so Awake must run
 * first.
 */
#include "game/battle/BattleStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace klonky {

const FieldList<PlainBattleStage>& PlainBattleStage::Fields() {
    static const FieldList<PlainBattleStage> fields{};
    return fields;
}

void PlainBattleStage::Awake() {
    GameObject& self = gameObject();
    playerHolder = self.Child("PlayerHolder");
    if (!playerHolder) playerHolder = &scene().CreateObject("PlayerHolder", &self);
    enemyHolder = self.Child("EnemyHolder");
    if (!enemyHolder) enemyHolder = &scene().CreateObject("EnemyHolder", &self);
}

}  // namespace klonky
