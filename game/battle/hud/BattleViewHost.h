#pragma once
// One battle on screen, straight from the command line: the battle screen with its HUD, a
// city stage, both monsters drawn, played through the battle harness. When the battle ends a
// panel says who won and offers the same battle again.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/battle/BattleMatch.h"

namespace klonky {

class BattleHarness;
class BattleHud;
class Game;
class GameObject;
class Label;
struct ItemContent;
struct MonsterContent;
struct StageContent;

class BattleViewHost {
public:
    // The content must outlive the host. `stageName` empty: the first stage.
    BattleViewHost(Game& game, const MonsterContent& monsters, const ItemContent& items, const StageContent& stages,
                   const std::string& stageName = {});
    ~BattleViewHost();
    BattleViewHost(const BattleViewHost&) = delete;
    BattleViewHost& operator=(const BattleViewHost&) = delete;

    bool Start(const BattleMatch& match);
    BattleHarness& Harness() { return *harness; }
    BattleHud& Hud() { return *hud; }

private:
    void ShowResult(bool won);

    Game& game;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    BattleMatch match;
    std::unique_ptr<BattleHarness> harness;
    BattleHud* hud = nullptr;
    GameObject* resultPanel = nullptr;
    Label* resultTitle = nullptr;
    Label* resultLine = nullptr;
    Subscription finished;
    Subscription again;
    Subscription back;
    Subscription developmentKey;
};

}  // namespace klonky
