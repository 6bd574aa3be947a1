/*
 * Turns the map's selection, the save data and the refill timers into display values, and presses
 * into events. MyEnable hands the stored target to the map, then Refresh copies the selected
 * tournament into the display fields and raises Changed for the view; a flag change in the map
 * runs the same Refresh. ReadTimers works apart from this, polled from MyUpdate. The fight and
 * gauntlet presses store the current tournament as the target, so the next MyEnable returns to it.
 */
#include "game/campaign/MapScreen.h"

#include <algorithm>
#include <climits>

#include "game/campaign/MapRenderer.h"
#include "game/campaign/Tournament.h"
#include "game/persistence/SaveData.h"
#include "game/progression/EnergyRefiller.h"
#include "game/progression/TrainingRefiller.h"
#include "game/shell/AudioManager.h"
#include "game/shell/KrMsgBox.h"

namespace klonky {

const FieldList<MapScreen>& MapScreen::Fields() {
    static const FieldList<MapScreen> fields{Field<&MapScreen::cameraSettings>(),
                                             Field<&MapScreen::rewardedVideo>()};
    return fields;
}

void MapScreen::SetTournament(const Tournament* tournament, bool panToNext) {
    targetTournament = tournament;
    panToNextTournament = panToNext;
}

void MapScreen::SmashPressed() {
    if (!mapRenderer || mapRenderer->Flags().empty() || locked) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
    // Stored before the event goes out, so a handler that asks TargetTournament gets the flag just
    // chosen, and the map later comes back to it without panning on.
    panToNextTournament = false;
    targetTournament = &mapRenderer->CurrentTournament();
    FightRequested.Invoke(*targetTournament);
}

void MapScreen::GauntlettClicked() {
    if (!SaveData::UnlockedGauntlett()) {
        KrMsgBox::Show("Locked", "Coming Soon");
        return;
    }
    panToNextTournament = false;
    if (mapRenderer && !mapRenderer->Flags().empty())
        targetTournament = &mapRenderer->CurrentTournament();
    GauntlettRequested.Invoke();
}

void MapScreen::LeftClick() {
    if (!mapRenderer) return;
    mapRenderer->GoToLeftTournament();
    Refresh();
}

void MapScreen::RightClick() {
    if (!mapRenderer) return;
    mapRenderer->GoToRightTournament();
    Refresh();
}

void MapScreen::OnDrag(glm::vec2 pointer) {
    if (mapRenderer) mapRenderer->OnDrag(pointer);
}

void MapScreen::EndDrag() {
    if (mapRenderer) mapRenderer->EndDrag();
}

void MapScreen::BackPressed() {
    StartRequested.Invoke();
}

void MapScreen::MyEnable() {
    PageViewed.Invoke(PAGE_NAME);
    gauntlettShown = SaveData::UnlockedGauntlett();
    RefreshTraining();
    if (!mapRenderer) return;
    // Subscribed before the map selects, so a change made by SetDefaultTournament already reaches
    // the display; the Refresh after it covers a selection that stayed the same. The gauntlet and
    // training state are read earlier because Changed makes the views read them too.
    flagChanged = mapRenderer->FlagChanged.Subscribe([this] { Refresh(); });
    mapRenderer->SetDefaultTournament(targetTournament, panToNextTournament);
    Refresh();
    ReadTimers();
}

void MapScreen::MyDisable() {
    flagChanged.Reset();
}

void MapScreen::MyUpdate() {
    ReadTimers();
}

void MapScreen::ReadTimers() {
    std::string energy = "Maximum <sprite=1>Energy";
    if (EnergyRefiller* refiller = EnergyRefiller::Instance())
        if (!refiller->AllMonsterFull())
            energy = "More <sprite=1>Energy in " + refiller->GetTimeToRefill();
    std::string training;
    if (TrainingRefiller* refiller = TrainingRefiller::Instance())
        training = refiller->GetTimeToRefill();
    // Polled on each update, so the event goes out only when one of the texts differs from the
    // last.
    if (energy == energyText && training == trainingTimeText) return;
    energyText = std::move(energy);
    trainingTimeText = std::move(training);
    TimersChanged.Invoke();
}

void MapScreen::Refresh() {
    if (!mapRenderer || mapRenderer->Flags().empty()) return;
    const Tournament& t = mapRenderer->CurrentTournament();
    tournamentName = t.Name;
    // Starting values for the round rewards to replace: 50, 120 and 80 give "Reward: 50-120XP".
    int smallest = INT_MAX, largest = 0;
    for (const Tournament::Round& round : t.Rounds) {
        smallest = std::min(smallest, static_cast<int>(round.XPReward));
        largest = std::max(largest, static_cast<int>(round.XPReward));
    }
    tournamentReward = "Reward: " + std::to_string(smallest) + "-" + std::to_string(largest) + "XP";
    // Runs over the slots, not the rounds: a tournament of three rounds still passes indices 3 and
    // 4 to SetRound.
    for (size_t i = 0; i < ROUND_SLOTS; ++i) roundSlots[i].SetRound(t, static_cast<int>(i));
    locked = mapRenderer->CurrentLocked();
    canLeft = mapRenderer->CanLeft();
    canRight = mapRenderer->CanRight();
    Changed.Invoke();
}

}  // namespace klonky
