/*
 * Runs the prize box that follows a completed tournament and pays out what it holds. SetTournament
 * should come before the tap, since OpenBox and ContinueClicked do nothing without a tournament.
 * Views follow along through Changed.
 */
#include "game/campaign/CompletedTournamentScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/campaign/Tournament.h"
#include "game/persistence/SaveData.h"

namespace klonky {

const FieldList<CompletedTournamentScreen>& CompletedTournamentScreen::Fields() {
    static const FieldList<CompletedTournamentScreen> fields{
        Field<&CompletedTournamentScreen::cameraSettings>()};
    return fields;
}

// Keeps the address, so the tournament must outlive its use here.
void CompletedTournamentScreen::SetTournament(const Tournament& forTournament) {
    tournament = &forTournament;
    Changed.Invoke();
}

// Any box left over is destroyed first, and the state is reset before Changed tells the view to
// redraw.
void CompletedTournamentScreen::MyEnable() {
    PageViewed.Invoke(PAGE_NAME);
    DestroyBox();
    GameObject& object = gameObject().GetScene().CreateObject("PrizeBox", &gameObject());
    levelUpRewardRenderer = &object.AddComponent<LevelUpRewardRenderer>();
    levelUpRewardRenderer->rewards = boxRewards;
    openedBox = false;
    claimPrize = CLAIM_TEXT;
    Changed.Invoke();
}

void CompletedTournamentScreen::MyDisable() {
    DestroyBox();
}

void CompletedTournamentScreen::OnDestroy() {
    // The box hangs under this screen's own object, so the pointer is just dropped here.
    levelUpRewardRenderer = nullptr;
}

void CompletedTournamentScreen::DestroyBox() {
    if (!levelUpRewardRenderer) return;
    gameObject().GetScene().Destroy(levelUpRewardRenderer->gameObject());
    levelUpRewardRenderer = nullptr;
}

void CompletedTournamentScreen::OpenBox() {
    if (openedBox || !tournament || !levelUpRewardRenderer) return;
    // Set before anything is paid, so a second tap returns at the check above.
    openedBox = true;
    const Tournament& prize = *tournament;
    levelUpRewardRenderer->OpenBox(prize.CoinReward, prize.EggReward, prize.GemReward,
                                   prize.RandomItemReward);
    // Prizes are added to the saved amounts: 100 coins and a prize of 50 leave 150.
    SaveData::SetMoney(SaveData::Money() + prize.CoinReward);
    SaveData::SetFreeEggs(SaveData::FreeEggs() + prize.EggReward);
    SaveData::SetGems(SaveData::Gems() + prize.GemReward);
    claimPrize = levelUpRewardRenderer->TopText();
    Changed.Invoke();
}

void CompletedTournamentScreen::ContinueClicked() {
    if (!tournament) return;
    SaveData::SetAskToRateNext(true);
    // Any free egg in the save counts as due, including one held before this prize.
    Continued.Invoke(*tournament, SaveData::FreeEggs() > 0);
}

}  // namespace klonky
