/*
 * Holds the monster, round and mode that the overlay shows, and decides what its buttons do. A
 * SetMonsterInfo call picks the subject and raises Changed; after that, the getters derive their
 * answers from the current monster and tournament. A fight press either spends energy and requests
 * the fight, or asks for a refill. Update watches the energy so that background refills also raise
 * Changed.
 */
#include "game/collection/CharacterInfoScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/campaign/Tournament.h"
#include "game/collection/InfoBar.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/services/analytics/Analytics.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {

const FieldList<CharacterInfoScreen>& CharacterInfoScreen::Fields() {
    static const FieldList<CharacterInfoScreen> fields{};
    return fields;
}

CharacterInfoScreen* CharacterInfoScreen::Instance() {
    return Singleton<CharacterInfoScreen>::Registered();
}

void CharacterInfoScreen::Awake() {
    Singleton<CharacterInfoScreen>::Register(this);
}

void CharacterInfoScreen::OnDestroy() {
    Singleton<CharacterInfoScreen>::Unregister(this);
}

// A cost of zero or less gives the bare word, while 5 gives "SMASH <sprite=1>5".
std::string SmashText(int energyCost) {
    if (energyCost <= 0) return "SMASH";
    return "SMASH <sprite=1>" + std::to_string(energyCost);
}

void CharacterInfoScreen::SetMonsterInfo(Monster& forMonster, const Tournament* forTournament,
                                         int round, bool close) {
    monster = &forMonster;
    tournament = forTournament;
    roundNumber = round;
    showClose = close;
    gauntlett = false;
    // The baseline for Update, which raises Changed only once the monster's energy differs from
    // it.
    shownEnergy = forMonster.EnergyRemaining();
    Changed.Invoke();
}

void CharacterInfoScreen::SetMonsterInfoGauntlett(Monster& forMonster) {
    SetMonsterInfo(forMonster, nullptr, 0, true);
    // SetMonsterInfo clears this flag, so it is set afterwards. The event is raised again because
    // listeners to the first one still saw a screen with no fight to offer.
    gauntlett = true;
    Changed.Invoke();
}

int CharacterInfoScreen::GetEnergyCost() const {
    if (gauntlett) return GAUNTLETT_ENERGY;
    // No tournament or a round outside its list costs nothing, so the caption falls back to the
    // plain word.
    if (!tournament || roundNumber < 0 ||
        static_cast<size_t>(roundNumber) >= tournament->Rounds.size())
        return 0;
    return tournament->Rounds[static_cast<size_t>(roundNumber)].EnergyCost;
}

void CharacterInfoScreen::SmashPressed() {
    if (inTransition && inTransition()) return;
    // The gauntlet form has no tournament, so it is handled before the check below that would turn
    // it away. Its energy is consumed before the event, so listeners see the reduced amount.
    if (monster && gauntlett) {
        if (monster->EnergyRemaining() < GAUNTLETT_ENERGY) {
            RefreshEnergyPressed();
            return;
        }
        monster->ConsumeEnergy(GAUNTLETT_ENERGY);
        GauntlettRequested.Invoke(*monster);
        return;
    }
    if (!monster || !tournament) return;
    // Energy is tested before spending, so a shortage leads to the refill and a refusal by the
    // spend itself is reported as a locked round.
    if (!tournament->HasEnergyFor(roundNumber, *monster)) {
        RefreshEnergyPressed();
        return;
    }
    if (!tournament->SpendEnergyToStart(roundNumber, *monster)) {
        Log::Warning("Round " + std::to_string(roundNumber) + " of " + tournament->Name +
                     " is locked");
        return;
    }
    FightRequested.Invoke(*tournament, roundNumber, *monster);
}

void CharacterInfoScreen::RefreshEnergyPressed() {
    if (!monster) return;
    RefillRequested.Invoke(*monster);
    if (SaveData::AskedToNotify()) return;
    // Saved before the box opens, so the question is put once whatever the answer. The refill
    // request above still goes out on every press.
    SaveData::SetAskedToNotify(true);
    KrMsgBox::Show("Monster Energy Low",
                   "Want to know when your Monster has refilled their energy?",
                   KrMsgBoxType::YES_NO, [](KrMsgBoxResponse answer) {
                       bool yes = answer == KrMsgBoxResponse::YES;
                       Singleton<Analytics>::Instance().LogEvent("Notification Permission",
                                                                 yes ? "Yes" : "No", "");
                       // The desktop shows notifications without asking; the answer is kept
                       // for when a platform does ask.
                       if (yes) Log::Info("Notification permission requested");
                   });
}

void CharacterInfoScreen::XPUpPressed() {
    if (monster) XPUpRequested.Invoke(*monster);
}

Routine CharacterInfoScreen::StartXPUp(const Item& item) {
    if (!monster) co_return;
    addingXP = true;
    Changed.Invoke();
    // Ends the state that hides the XP up button. The bar receives it as a callback; without a bar
    // it runs directly after the experience is added.
    auto done = [this] {
        addingXP = false;
        Changed.Invoke();
    };
    if (xpInfoBar) {
        co_await xpInfoBar->IncreaseMonsterXP(*monster, item.GetRewardAmount(), statsTxt,
                                              monsterRenderer, done);
    } else {
        monster->SetXP(monster->XP() + item.GetRewardAmount());
        done();
    }
}

void CharacterInfoScreen::Show() {
    gameObject().SetActive(true);
    PageViewed.Invoke("Monster Info Screen");
    Changed.Invoke();
}

void CharacterInfoScreen::Close() {
    gameObject().SetActive(false);
    Closed.Invoke();
}

bool CharacterInfoScreen::IsOpen() const {
    return gameObject().ActiveSelf();
}

bool CharacterInfoScreen::XPUpShown() const {
    // Hidden while experience is being added, so a second item can't be started from here
    // meanwhile, and hidden at the maximum level.
    return monster && !addingXP && monster->Level() < monster->MaxLevel();
}

bool CharacterInfoScreen::RefreshShown() const {
    return monster && monster->EnergyRemaining() < Monster::MaxEnergy;
}

std::string CharacterInfoScreen::EnergyText() const {
    if (!monster) return {};
    return std::to_string(monster->EnergyRemaining()) + "/" + std::to_string(Monster::MaxEnergy);
}

void CharacterInfoScreen::Update() {
    // Energy refills in the background; the bar follows it while the overlay is up.
    if (!monster || monster->EnergyRemaining() == shownEnergy) return;
    // Stored before the event, so one change in energy raises Changed once and not on every frame.
    shownEnergy = monster->EnergyRemaining();
    Changed.Invoke();
}

}  // namespace klonky
