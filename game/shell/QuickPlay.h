#pragma once
// The game scene's battle played straight from the command line (`--battle`), by scripts and
// by bots: the battle harness sets up a battle between two named species on the scene's own
// battle screen and HUD; when it ends, a panel over the still-standing stage says who won (the
// winner cheering under confetti) and offers the same battle again.
// It also carries the battle screen's development key, F5; the back key comes through the screen
// manager.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/BattleMatch.h"

namespace klonky {

class BattleHarness;
class BattleHud;
class BattleScreen;
class Game;
class Label;
class Monster;
class MonsterPortrait;
struct ItemContent;
struct MonsterContent;

class QuickPlay : public Behaviour<QuickPlay> {
  public:
    QuickPlay();
    ~QuickPlay() override;
    // Nothing is declared: a copy plays nothing, the harness and the panel belong to the
    // scene's one battle.
    static const FieldList<QuickPlay>& Fields();

    // Builds the result panel on this object (the battle's canvas) and the harness that plays
    // on `screen`. `stage`: the template its battles are fought on. The content must outlive it.
    void Build(Game& game, const MonsterContent& monsters, const ItemContent& items,
               BattleScreen& screen, BattleHud& hud, const GameObject& stage);
    // False (with a log line) for a species the content does not have.
    bool Play(const BattleMatch& match);
    // The same battle entered from the menus, through the screen manager's fade; its ending
    // offers the way back to the start screen. False without a manager or for a species the
    // content does not have.
    bool PlayFromMenu(const BattleMatch& match);
    bool EndingShown() const;
    // The ending of a battle the menus started closes and the start screen comes back; the
    // ending of a quick play from the command line stays.
    void CloseEnding();
    BattleHarness& Harness() { return *harness; }

    // The first battle the start button leads to while the game has no map.
    static constexpr const char* FIRST_BATTLE = "Barney:8,Kong:8";

    // The scene going (the game quitting) takes the harness with it, while the screen it
    // points to is still there.
    void OnDestroy() override;
    // The winner roars again whenever its last roar is over.
    void Update() override;

    static constexpr float CHEER_EVERY = 1.4f;

  private:
    void ShowResult(bool won);
    void Celebrate(Monster& winner);

    BattleMatch match;
    std::unique_ptr<BattleHarness> harness;
    BattleHud* hud = nullptr;
    GameObject* resultPanel = nullptr;
    Label* resultTitle = nullptr;
    Label* resultLine = nullptr;
    MonsterPortrait* winnerPortrait = nullptr;
    Monster* winner = nullptr;
    float cheerTime = 0.0f;
    Subscription finished;
    Subscription again;
    Subscription toMenu;
    GameObject* againButton = nullptr;
    GameObject* menuButton = nullptr;
    bool fromMenu = false;
    Subscription developmentKey;
};

}  // namespace klonky
