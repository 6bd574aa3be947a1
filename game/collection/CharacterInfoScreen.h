#pragma once
// The monster information overlay: one monster's stats, level, experience, energy and moves,
// with the fight button for a tournament round (its label carries the round's energy cost),
// the continue button when no round is being chosen for, the energy refill and the
// experience-item buttons. The view reads the getters and redraws on Changed; what the
// overlay asks of other screens leaves through the events, which the screen manager binds.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace klonky {

class InfoBar;
class Item;
class Label;
class Monster;
class MonsterPreview;
class Tournament;

class CharacterInfoScreen : public Behaviour<CharacterInfoScreen> {
  public:
    static constexpr int GAUNTLETT_ENERGY = 5;

    static const FieldList<CharacterInfoScreen>& Fields();
    static CharacterInfoScreen* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Held by the scene's manager: true while a switch into battle fades, when the fight
    // button must not start a second battle.
    std::function<bool()> inTransition;
    // The view's pieces the experience animation drives; any may be missing.
    InfoBar* xpInfoBar = nullptr;
    MonsterPreview* monsterRenderer = nullptr;
    Label* statsTxt = nullptr;

    // A round of `tournament` (none: browsing, no fight).
    void SetMonsterInfo(Monster& monster, const Tournament* tournament, int roundNumber,
                        bool showClose);
    // The gauntlet form: the fight starts a run for GAUNTLETT_ENERGY.
    void SetMonsterInfoGauntlett(Monster& monster);
    int GetEnergyCost() const;
    void SmashPressed();
    void RefreshEnergyPressed();
    void XPUpPressed();
    // Resumable, started by the experience-item panel: the item's experience fills the bar.
    Routine StartXPUp(const Item& item);
    void Show();
    void Close();
    bool IsOpen() const;

    void Update() override;

    Monster* CurrentMonster() const { return monster; }
    const Tournament* CurrentTournament() const { return tournament; }
    int RoundNumber() const { return roundNumber; }
    bool FightShown() const { return tournament != nullptr || gauntlett; }
    bool ContinueShown() const { return !FightShown(); }
    bool Gauntlett() const { return gauntlett; }
    bool CloseShown() const { return showClose; }
    bool XPUpShown() const;
    // Pressable only while the monster is short of energy.
    bool RefreshShown() const;
    std::string EnergyText() const;

    // Something shown changed: a new monster, the energy, experience.
    Event<> Changed;
    Event<std::string_view> PageViewed;
    Event<const Tournament&, int, Monster&> FightRequested;
    // The energy is spent: the run may start.
    Event<Monster&> GauntlettRequested;
    Event<Monster&> RefillRequested;
    Event<Monster&> XPUpRequested;
    Event<> Closed;

  private:
    Monster* monster = nullptr;
    const Tournament* tournament = nullptr;
    int roundNumber = 0;
    bool showClose = true;
    bool gauntlett = false;
    int shownEnergy = -1;
    bool addingXP = false;
};

// The fight button's caption for an energy cost.
std::string SmashText(int energyCost);

}  // namespace klonky
