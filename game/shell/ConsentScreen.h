#pragma once
// Asks whether adverts may be personalised. The player must answer: back does nothing. The
// answer is stored with the consent form, then the player goes back where they came from.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"

namespace klonky {

class Monster;
class BattleTournament;

class ConsentScreen : public Behaviour<ConsentScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Consent Screen";

    static const FieldList<ConsentScreen>& Fields();

    void MyEnable() override;
    void MyDisable() override;
    void BackPressed() override {}

    void AgreeOnClick() { Answer(true); }
    void DisagreeOnClick() { Answer(false); }

    // The battle whose results wait behind the question, for the results screen to show.
    void SaveEndBattleScreen(Monster* myMonsterPrefab, Monster* myMonster, Monster* enemyMonster,
                             const BattleTournament* tournament, int roundNumber);
    Monster* MyMonsterPrefab() const { return myMonsterPrefab; }
    Monster* MyMonster() const { return myMonster; }
    Monster* EnemyMonster() const { return enemyMonster; }
    const BattleTournament* Tournament() const { return tournament; }
    int RoundNumber() const { return roundNumber; }

    Event<std::string_view> PageViewed;

  private:
    void Answer(bool areAllowed);

    Monster* myMonsterPrefab = nullptr;
    Monster* myMonster = nullptr;
    Monster* enemyMonster = nullptr;
    const BattleTournament* tournament = nullptr;
    int roundNumber = 0;
};

}  // namespace klonky
