/*
 * Plays a battle through taps on the screen, one decision per call of Act. Panels that cover the
 * battle are dealt with first; only then are the moves scored and a rampage, a potion or the best
 * move chosen. When nothing can be done yet it waits a moment, which lets the game's time go on,
 * and leaves the decision to the next call. The turn counter, raised by each move or rampage
 * tapped, also varies the perk picked and limits the potions.
 */
#include "app/autoplay/BattlePolicy.h"

#include <string>

#include "app/autoplay/Hands.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleScreen.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterKinds.h"

namespace klonky {
namespace {

constexpr const char* HUD = "Battle/BattleScreen/Hud/";
constexpr const char* REVIVE = "Battle/BattleScreen/RevivePanel";
constexpr const char* ITEMS = "Battle/BattleScreen/ItemPanel/card/list/slot";
constexpr int ITEM_SLOTS = 12;
constexpr const char* PERKS = "Battle/BattleScreen/GauntlettPerkPanel";
constexpr int PERK_CHOICES = 3;

float TypeFactor(const Monster& me, const Monster& enemy) {
    switch (TypeAdvantageOf(me.Type(), enemy.Type())) {
        case TypeAdvantage::Advantage:
            return 1.5f;
        case TypeAdvantage::Disadvantage:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// True when a label anywhere under the slot reads exactly this name; without a scene or such a
// slot it is false.
bool SlotHolds(const std::string& slot, std::string_view name) {
    GameObject* object = Scene::Current() ? Scene::Current()->Find(slot) : nullptr;
    if (!object) return false;
    std::vector<Label*> labels;
    object->GetComponentsInChildren(labels);
    for (Label* label : labels)
        if (label->PlainText() == name) return true;
    return false;
}

}  // namespace

// Returns true only if a potion was used. On false, Act goes on and plays a move in the same call.
bool BattlePolicy::DrinkPotion(Hands& hands) {
    if (!hands.Tap(std::string(HUD) + "itemButton")) return false;
    hands.Wait(0.3);
    for (int i = 0; i < ITEM_SLOTS; ++i) {
        const std::string slot = ITEMS + std::to_string(i);
        if (SlotHolds(slot, "Potion") && hands.Tap(slot + "/useButton")) return true;
    }
    hands.Back();  // no potion in the bag after all: close it
    return false;
}

void BattlePolicy::Act(Hands& hands) {
    // A gauntlet run: its first explanation closed, a perk picked after each enemy.
    if (hands.Tap("Battle/BattleScreen/GauntletInfo/card/closeButton")) return;
    if (hands.Visible(PERKS)) {
        if (!perkPicked) {
            // Goes round the perks as turns pass: on turn 7 it is 1 + 7 % 3 = 2, so perk2. The
            // flag is set only if the tap worked; otherwise the next call tries again.
            perkPicked = hands.Tap(std::string(PERKS) + "/card/perk" +
                                   std::to_string(1 + (turn % PERK_CHOICES)));
        } else if (hands.Tap(std::string(PERKS) + "/card/nextEnemy")) {
            perkPicked = false;
        } else {
            hands.Wait(0.25);
        }
        return;
    }
    // A move read instead of played (a tap on one cooling down): closed again.
    if (hands.Tap("Battle/BattleScreen/MoveInfoPanel/card/closeButton")) return;
    if (hands.Visible(REVIVE)) {
        // A revive owned is used; otherwise the round is lost and played again later.
        const std::string card = std::string(REVIVE) + "/card/";
        if (wallet::Items("Revive") > 0 && hands.Tap(card + "reviveButton")) return;
        if (wallet::Items("Full Revive") > 0 && hands.Tap(card + "fullReviveButton")) return;
        if (!hands.Tap(card + "noThanksButton")) hands.Wait(0.25);
        return;
    }
    BattleScreen* screen = Scene::Current()->FindObjectOfType<BattleScreen>();
    Monster* me = screen ? screen->MyMonster() : nullptr;
    Monster* enemy = screen ? screen->EnemyMonster() : nullptr;
    if (!me || !enemy) {
        hands.Wait(0.25);
        return;
    }
    // Buttons count from 1, so 0 means that no move can be played. The score starts below zero so
    // that a move worth 0 can still be chosen.
    int best = 0;
    float bestScore = -1.0f;
    const bool low = me->HealthPerc() < POTION_BELOW;
    for (int i = 0; i < 4; ++i) {
        if (!hands.CanTap(std::string(HUD) + "move" + std::to_string(i + 1))) continue;
        const MoveInfo& move = me->Moves()[i];
        if (move.CoolDownLeft() > 0) continue;
        // Damage 20 at accuracy 0.9 with the type advantage scores 27; when health is low, a heal
        // of 15 makes it 42.
        float score = move.AttackDamage * move.Accuracy * TypeFactor(*me, *enemy);
        if (low) score += static_cast<float>(move.HealAmount);
        if (score > bestScore) {
            bestScore = score;
            best = i + 1;
        }
    }
    if (best == 0) {
        hands.Wait(0.25);
        return;
    }
    // The button takes taps before its meter is full (to say so); a player waits for the glow.
    if (me->RampagePerc() >= 1.0f && hands.Tap(std::string(HUD) + "rampageButton")) {
        ++turn;
        return;
    }
    if (low && drunkOnTurn != turn && wallet::Items("Potion") > 0) {
        // Noted before trying, so a failed attempt is not repeated until a move has been made.
        drunkOnTurn = turn;
        if (DrinkPotion(hands)) return;
    }
    if (hands.Tap(std::string(HUD) + "move" + std::to_string(best))) ++turn;
}

}  // namespace klonky
