#pragma once
// The ladder of one tournament: a slot per round, the final round at the top and round 0 at
// the bottom, a count of fights completed, and once per install a tutorial pointer on the
// second round's play button. Choices leave through the events, which the screen manager binds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/campaign/TournamentSlot.h"
#include "game/shell/Menu.h"

namespace klonky {

class Monster;
class MonsterPrefabs;
class Tournament;

class TournamentInfoScreen : public Behaviour<TournamentInfoScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Tournament Screen";

    static const FieldList<TournamentInfoScreen>& Fields();

    // The catalogue a new player's monster is picked from; null: the scene's.
    MonsterPrefabs* catalogue = nullptr;

    // Rebuilds the ladder for `tournament`.
    void SetTournament(const Tournament& tournament);
    void DismissTutorial();
    void BackPressed() override;
    void MyEnable() override;
    void MyUpdate() override;

    const Tournament* CurrentTournament() const { return tournament; }
    // Top to bottom: the last round first.
    const std::vector<std::unique_ptr<TournamentSlot>>& Slots() const { return slots; }
    const std::string& FightsCompleted() const { return fightsCompleted; }
    bool TutorialShown() const { return tutorialShown; }
    // The slot the tutorial points at, while it does.
    const TournamentSlot* SecondSlot() const { return secondSlot; }
    // 0 = the bottom of the list, 1 = the top.
    float ScrollPosition() const { return scrollPosition; }

    Event<std::string_view> PageViewed;
    // The ladder was rebuilt, the tutorial or the scroll changed.
    Event<> Changed;
    // A player with more than one hatch picks a monster for the round.
    Event<const Tournament&, int> RoundSelectRequested;
    // A player with one monster goes straight into the round with it.
    Event<const Tournament&, int, Monster&> BattleRequested;
    // Back with no screen to return to: the map at this tournament.
    Event<const Tournament&> MapRequested;
    Event<Menu*> ReturnRequested;

  private:
    void PlayPressed(const Tournament& tournament, int roundNumber);
    float ProgressScroll() const;

    const Tournament* tournament = nullptr;
    std::vector<std::unique_ptr<TournamentSlot>> slots;
    std::vector<Subscription> slotLinks;
    TournamentSlot* secondSlot = nullptr;
    std::string fightsCompleted;
    bool tutorialShown = false;
    float scrollPosition = 0.0f;
    // The scroll and the pointer wait one frame after showing, for the list's layout.
    bool settlePending = false;
};

}  // namespace klonky
