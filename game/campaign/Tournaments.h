#pragma once
// The campaign's registry: the ordered tournament list whose entry 0 is the starter chosen by
// the colour of the first monster hatched, the four starters it chooses from, and the rules
// that look across tournaments (a flag's lock, the first player's free fight).
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/campaign/Tournament.h"

namespace klonky {

class Tournaments : public Behaviour<Tournaments> {
  public:
    using Tournament = klonky::Tournament;

    // Nothing is declared: the list points into this registry's own tournaments, so a copy
    // starts empty instead of pointing into the original.
    static const FieldList<Tournaments>& Fields();
    ~Tournaments() override;

    void Awake() override;
    void OnDestroy() override;

    static Tournaments* Instance();

    // Entry 0 is a starter; the index is the tournament id the map's flags name.
    std::vector<Tournament*> TournamentList;
    Tournament RedStarterTutorial;
    Tournament BlueStarterTutorial;
    Tournament GreenStarterTutorial;
    Tournament YellowStarterTutorial;

    // The tournaments after the starter, in map order; the list is rebuilt around them.
    void SetLadder(std::vector<Tournament> tournaments);
    // Puts the starter for the first hatched colour into entry 0, in memory only.
    void SetUpTutorial();

    // A flag with no left neighbour is open; otherwise it needs its neighbour complete and
    // itself playable, unless it is always unlocked.
    static bool Unlocked(const Tournament& tournament, const Tournament* leftNeighbour);
    // The lock of entry `id`, its left neighbour being the entry before it.
    bool IsUnlocked(size_t id) const;
    // While the player has hatched at most one egg, a round is played straight away with a
    // random owned monster, with no energy asked or spent.
    static bool PlaysWithoutEnergy();

  private:
    std::deque<Tournament> ladder;  // stable addresses for the list
    Subscription firstTypeWritten;
};

}  // namespace klonky
