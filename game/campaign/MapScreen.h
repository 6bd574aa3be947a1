#pragma once
// The campaign's hub: the 3D map of the tournaments, the selected one's name, reward range,
// round portraits and lock, the fight button into its ladder, and the energy and training
// timers, the gauntlet's entry once the results screen has unlocked it, and the training button
// (a video offer once the charges are spent). Choices leave through the events, which the
// screen manager binds.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/RewardedVideo.h"
#include "game/campaign/RoundSlot.h"
#include "game/shell/Menu.h"

namespace klonky {

class MapRenderer;
class Tournament;

class MapScreen : public Behaviour<MapScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Map Screen";
    // Round portraits shown; the longest tournament has this many rounds.
    static constexpr size_t ROUND_SLOTS = 5;

    static const FieldList<MapScreen>& Fields();

    MapRenderer* mapRenderer = nullptr;

    // What to select when next shown; the screen manager sets it.
    void SetTournament(const Tournament* tournament, bool panToNext);
    const Tournament* TargetTournament() const { return targetTournament; }
    bool PanToNextTournament() const { return panToNextTournament; }

    void SmashPressed();
    // Locked: a message box says so; otherwise the collection opens for a gauntlet run.
    void GauntlettClicked();
    void LeftClick();
    void RightClick();
    void OnDrag(glm::vec2 pointer);
    void EndDrag();
    void BackPressed() override;
    void MyEnable() override;
    void MyDisable() override;
    void MyUpdate() override;

    // The display, for the view.
    const std::string& TournamentName() const { return tournamentName; }
    const std::string& TournamentReward() const { return tournamentReward; }
    const std::array<RoundSlot, ROUND_SLOTS>& RoundSlots() const { return roundSlots; }
    bool Locked() const { return locked; }
    bool CanLeft() const { return canLeft; }
    bool CanRight() const { return canRight; }
    const std::string& EnergyText() const { return energyText; }
    const std::string& TrainingTimeText() const { return trainingTimeText; }
    bool GauntlettShown() const { return gauntlettShown; }

    Event<std::string_view> PageViewed;
    // The selection or its display changed.
    Event<> Changed;
    // A timer label changed.
    Event<> TimersChanged;
    Event<const Tournament&> FightRequested;
    Event<> StartRequested;
    Event<> GauntlettRequested;

    // ---- training (MapScreenTraining.cpp) ----
    void TrainingClicked();
    void TrainingVideoClicked();
    // No charge left: the video offer stands in for the training button.
    bool TrainingVideoShown() const { return trainingVideoShown; }
    bool TrainPulse() const { return trainPulse; }
    const std::string& TrainingCapacity() const { return trainingCapacity; }
    // The monster select screen in training mode.
    Event<> TrainingRequested;
    // The advert service's video; none: the player is told there is none.
    RewardedVideo* rewardedVideo = nullptr;

  private:
    void Refresh();
    void ReadTimers();
    void RefreshTraining();
    Routine OpenTrainingNextFrame();

    const Tournament* targetTournament = nullptr;
    bool panToNextTournament = false;
    std::string tournamentName;
    std::string tournamentReward;
    std::array<RoundSlot, ROUND_SLOTS> roundSlots{};
    bool locked = false;
    bool canLeft = false;
    bool canRight = false;
    bool gauntlettShown = false;
    std::string energyText;
    std::string trainingTimeText;
    Subscription flagChanged;
    bool trainingVideoShown = false;
    bool trainPulse = false;
    std::string trainingCapacity;
    NoRewardedVideo noVideo;
};

}  // namespace klonky
