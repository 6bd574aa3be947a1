#pragma once
// One round of a tournament's ladder as the player sees it: the enemy with its level and
// portrait, the experience reward, the energy cost, and a play button whose picture says
// whether the round is won (repeatable), next, or locked. The view draws this state.
#include <string>

#include "engine/core/Event.h"
#include "game/persistence/ColourType.h"

namespace klonky {

class Monster;
class Tournament;

class TournamentSlot {
  public:
    enum class ButtonPicture { GREEN, ORANGE, RED };
    static constexpr float LOCKED_OPACITY = 0.6f;

    void SetRoundInfo(const Tournament& tournament, int roundNumber);
    // The tutorial lifts the play button onto its overlay (true) and puts it back (false).
    void SetBlocker(bool cover);
    // Does nothing for a locked round.
    void PlayButtonPressed();

    std::string MonsterNameText;
    std::string RewardText;
    std::string RoundNumberText;
    std::string RoundCostText;
    // The enemy whose face the portrait shows; null for a round with no enemy set.
    const Monster* Portrait = nullptr;
    MonsterType monsterType = MonsterType::RED;
    ButtonPicture buttonImage = ButtonPicture::RED;
    bool PlayButtonInteractable = false;
    bool PlayTextShown = false;
    bool repeatShown = false;
    bool lockShown = false;
    float canvasOpacity = 1.0f;
    bool OnTutorialOverlay() const { return blocked; }
    int RoundNumber() const { return roundNumber; }
    const Tournament* CurrentTournament() const { return tournament; }

    Event<const Tournament&, int> PlayPressed;
    Event<> Changed;

  private:
    const Tournament* tournament = nullptr;
    int roundNumber = 0;
    bool blocked = false;
};

}  // namespace klonky
