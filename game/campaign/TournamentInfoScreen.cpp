/*
 * Keeps the state of a tournament's round ladder and turns its button presses into events.
 * SetTournament builds the slots and decides on the tutorial; MyEnable then asks for one settling
 * step, and the next MyUpdate sets the scroll and the second slot's blocker. Listeners are told to
 * redraw through Changed.
 */
#include "game/campaign/TournamentInfoScreen.h"

#include <algorithm>

#include "game/campaign/Tournament.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/AudioManager.h"

namespace klonky {

const FieldList<TournamentInfoScreen>& TournamentInfoScreen::Fields() {
    static const FieldList<TournamentInfoScreen> fields{
        Field<&TournamentInfoScreen::cameraSettings>()};
    return fields;
}

void TournamentInfoScreen::SetTournament(const Tournament& forTournament) {
    // Only the address is kept, so the tournament must outlive its time on this screen.
    tournament = &forTournament;
    slotLinks.clear();
    slots.clear();
    secondSlot = nullptr;
    for (int round = static_cast<int>(forTournament.Rounds.size()) - 1; round >= 0; --round) {
        auto slot = std::make_unique<TournamentSlot>();
        slot->SetRoundInfo(forTournament, round);
        slotLinks.push_back(
            slot->PlayPressed.Subscribe([this](const Tournament& t, int r) { PlayPressed(t, r); }));
        if (round == 1) secondSlot = slot.get();
        slots.push_back(std::move(slot));
    }
    const int progress = forTournament.Progress();
    using Tutorial = TutorialInfo::Tutorial;
    // The pointer waits for a first win, since round 1 is locked before it. It is marked complete
    // as soon as it is set up, so leaving without a tap does not bring it back.
    if (progress == 0 || TutorialInfo::CompletedTutorial(Tutorial::TOURNAMENT_INFO)) {
        secondSlot = nullptr;
        tutorialShown = false;
    } else {
        TutorialInfo::SetCompletedTutorial(Tutorial::TOURNAMENT_INFO);
        tutorialShown = true;
        scrollPosition = ProgressScroll();
    }
    fightsCompleted = "Fights Completed: " + std::to_string(progress) + "/" +
                      std::to_string(forTournament.Rounds.size());
    Changed.Invoke();
}

// Round 0 is at the bottom, so 2 wins of 8 give 0.25; progress past the last round is held at 1.
float TournamentInfoScreen::ProgressScroll() const {
    if (!tournament || tournament->Rounds.empty()) return 0.0f;
    return std::min(1.0f, float(tournament->Progress()) / float(tournament->Rounds.size()));
}

void TournamentInfoScreen::DismissTutorial() {
    tutorialShown = false;
    // The blocker comes off while the slot is still known; once the pointer is cleared, nothing
    // here would take it off.
    if (secondSlot) secondSlot->SetBlocker(false);
    secondSlot = nullptr;
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::TOURNAMENT_INFO);
    Changed.Invoke();
}

void TournamentInfoScreen::BackPressed() {
    if (PreviousMenu()) {
        ReturnRequested.Invoke(PreviousMenu());
    } else if (tournament) {
        MapRequested.Invoke(*tournament);
    }
}

void TournamentInfoScreen::MyEnable() {
    PageViewed.Invoke(PAGE_NAME);
    settlePending = true;
}

void TournamentInfoScreen::MyUpdate() {
    if (!settlePending) return;
    settlePending = false;
    scrollPosition = ProgressScroll();
    if (secondSlot) secondSlot->SetBlocker(true);
    Changed.Invoke();
}

void TournamentInfoScreen::PlayPressed(const Tournament& forTournament, int roundNumber) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
    if (SaveData::EggsHatched() > 1) {
        RoundSelectRequested.Invoke(forTournament, roundNumber);
        return;
    }
    // A new player's only monster: no energy asked or spent.
    MonsterPrefabs* prefabs = catalogue ? catalogue : MonsterPrefabs::Instance();
    Monster* monster = prefabs ? prefabs->GetRandomUnlockedMonsted() : nullptr;
    // With no catalogue or no unlocked monster the press does nothing more.
    if (monster) BattleRequested.Invoke(forTournament, roundNumber, *monster);
}

}  // namespace klonky
