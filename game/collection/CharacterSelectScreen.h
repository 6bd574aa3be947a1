#pragma once
// The monster select screen: a grid of the player's monsters, the hatch tile first, for a
// tournament round, the gauntlet, training, or just browsing the collection (where the species
// not owned yet are listed too). The view builds the tiles from Tiles() whenever ScrollFilled
// is raised; choices leave through the events, which the screen manager binds.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/collection/CollectionGrid.h"
#include "game/shell/Menu.h"

namespace klonky {

class Monster;
class MonsterPrefabs;
class Tournament;

class CharacterSelectScreen : public Behaviour<CharacterSelectScreen, Menu> {
  public:
    static constexpr int ROUND_COLUMNS = 2;
    static constexpr float ROUND_CELL_WIDTH = 455, CELL_HEIGHT = 250;
    static constexpr int BROWSE_COLUMNS = 4;
    static constexpr float BROWSE_CELL_WIDTH = 220;

    static const FieldList<CharacterSelectScreen>& Fields();
    static CharacterSelectScreen* Instance();
    void SetUpMenu() override;
    void OnDestroy() override;

    // The catalogue the grid walks; null: the scene's.
    MonsterPrefabs* catalogue = nullptr;

    // Round mode for a tournament, browsing for none; each mode call clears the others.
    void SetRoundInfo(const Tournament* tournament, int roundNumber);
    void SetGauntlettMode();
    void SetTrainingMode();

    void FillMonsterScroll();
    void RefreshScroll() { FillMonsterScroll(); }
    void OrderingChanged(int newOrder);
    void SelectMonster(Monster& monster);
    void CloseTutorial();
    void HatchPressed() { HatchRequested.Invoke(); }

    void MyEnable() override;
    void MyDisable() override { speciesOwned.Reset(); }
    void BackPressed() override { BackRequested.Invoke(); }

    bool Browsing() const { return !tournament && !gauntlett && !training; }
    int Columns() const { return Browsing() ? BROWSE_COLUMNS : ROUND_COLUMNS; }
    float CellWidth() const { return Browsing() ? BROWSE_CELL_WIDTH : ROUND_CELL_WIDTH; }
    // The monster tiles after the hatch tile: owned ones sorted, then (browsing) the locked.
    const std::vector<Monster*>& Tiles() const { return tiles; }
    CollectionOrder Order() const { return order; }
    bool TypeTutorialShown() const { return typeTutorial; }
    // The round's enemy in round mode, else null (the opponent slot is hidden).
    const Monster* Opponent() const;
    const Tournament* CurrentTournament() const { return tournament; }
    int RoundNumber() const { return roundNumber; }
    bool Gauntlett() const { return gauntlett; }
    bool Training() const { return training; }

    Event<> ScrollFilled;
    Event<std::string_view> PageViewed;
    // An owned monster picked outside the gauntlet and training: its information overlay.
    Event<const Tournament*, int, Monster&> InfoRequested;
    Event<Monster&> GauntlettInfoRequested;
    Event<Monster&> TrainingRequested;
    // A species not owned yet: the hatch panel that previews it.
    Event<Monster&> LockedRequested;
    Event<> HatchRequested;
    Event<> BackRequested;

  private:
    MonsterPrefabs* Catalogue() const;

    const Tournament* tournament = nullptr;
    int roundNumber = 0;
    bool gauntlett = false;
    bool training = false;
    CollectionOrder order = CollectionOrder::BY_LEVEL;
    bool typeTutorial = false;
    std::vector<Monster*> tiles;
    Subscription speciesOwned;
};

}  // namespace klonky
