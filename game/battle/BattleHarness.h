#pragma once
// Hosts battles without the rest of the game: sets one up between two species at chosen
// levels, shows the battle screen, steps frames, and lets a bot or a script make the player's
// taps (moves, rampage, items, revive answers). The results come back here instead of going
// to a results screen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/battle/BattleResults.h"
#include "game/battle/BattleTournament.h"
#include "game/battle/RewardedVideo.h"
#include "game/monsters/CharacterId.h"

namespace klonky {

class BattleScreen;
class Game;
class GameObject;
class Item;
class Monster;
class Scene;
struct ItemContent;
struct MonsterContent;

class BattleHarness : private BattleResults, private BattleTournament {
  public:
    struct Outcome {
        bool won = false;
        int turns = 0;
        long frames = 0;
    };
    enum class ReviveChoice { Basic, Full, Video, Decline };

    // Uses the scene's battle screen, making one if there is none. With `keepLog`, also the
    // scene's battle log (made if missing); without, the battle formats no log lines at all.
    // The species templates go into `templateScene` when one is given: kept apart from the
    // live scene, the frame loop never walks them.
    BattleHarness(Game& game, const MonsterContent& monsters, const ItemContent& items,
                  bool keepLog = true, Scene* templateScene = nullptr);
    ~BattleHarness() override;
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Sets up and shows a battle; false (with a log line) for an unknown species.
    bool StartBattle(CharacterId player, int playerLevel, CharacterId enemy, int enemyLevel,
                     const EnemyAI* controller = nullptr);
    // A gauntlet run with the player's species at a level; the screen's gauntlettEnemies
    // picks the enemies. False (with a log line) for an unknown species.
    bool StartGauntlett(CharacterId player, int playerLevel);
    // The same, for a caller that sets up and shows the screen itself (the screen manager's
    // switch): picks the fighters and answers the player's, to hand to SetUpBattle with
    // Tournament() and round 0; null (with a log line) for an unknown species.
    Monster* PrepareBattle(CharacterId player, int playerLevel, CharacterId enemy, int enemyLevel,
                           const EnemyAI* controller = nullptr);
    const BattleTournament& Tournament() const { return *this; }
    // Takes down an ended battle kept standing (KeepEndedBattle).
    void ClearEndedBattle();
    bool BattleRunning() const { return running; }
    // Its own battle running, or one the menus started on the same screen: scripts play both.
    bool BattleOnScreen() const;
    // Quits the running battle and hands its result over at once, as a loss, whatever it was
    // doing: the way out of a battle that does not end.
    void AbandonBattle();
    // One frame, as the screen manager and the game loop would run it.
    void Step(float deltaTime);
    // For a driver that steps the game itself (a scenario): the screen's per-frame update
    // then follows the game's frames.
    void FollowFrames();
    // The enemies a finished gauntlet run met, the last the one that won.
    const std::vector<const Monster*>& GauntlettEnemies() const { return gauntlettEnemies; }
    // The last battle's result, once its results have been handed over.
    const std::optional<Outcome>& LastOutcome() const { return outcome; }
    int Turns() const;

    // Taps; each answers whether it was taken, as a live button would.
    bool ChooseMove(int slot);  // 1 to 4
    bool ChooseRampage();
    bool ChooseItem(Item& item);
    bool ChooseRevive(ReviveChoice choice);
    // One of the three gauntlet perks on offer (1 to 3).
    bool ChoosePerk(int slot);
    bool PerkPanelUp() const;
    // Whether the tap would be taken now.
    bool CanChooseMove(int slot) const;
    bool CanChooseRampage() const;
    bool CanChooseItem(Item& item) const;
    bool CanChooseRevive(ReviveChoice choice) const;
    bool AcceptsInput() const;
    bool RevivePanelUp() const;

    BattleScreen& Screen() { return *screen; }
    const ItemContent& Items() const { return items; }
    const MonsterContent& Monsters() const { return monsters; }
    Monster& Template(CharacterId id);
    // The rewarded video the revive panel asks; none is available unless a test gives one.
    void SetRewardedVideo(RewardedVideo* video);

    Event<const Outcome&> BattleFinished;
    // The stage its battles are fought on; none: the battle screen's plain stage.
    const GameObject* StagePrefab = nullptr;
    // Runs on each species' template as it is made (a drawn battle gives it its looks).
    std::function<void(Monster&)> TemplateMade;
    // Leaves an ended battle's stage and monsters standing until the next starts, for a
    // result shown over them; otherwise they go as the battle ends.
    bool KeepEndedBattle = false;

  private:
    // One battle's round, as a tournament would give it.
    const std::string& TournamentName() const override { return name; }
    const BattleRound& BattleRoundAt(int /*roundNumber*/) const override { return round; }
    const GameObject* BattleStagePrefab() const override { return StagePrefab; }

    void ShowEndBattleScreen(Monster& monsterPrefab, Monster& myMonster, Monster& enemyMonster,
                             const BattleTournament& tournament, int roundNumber) override;
    void ShowEndBattleScreenGauntlett(Monster& monsterPrefab, Monster& myMonster,
                                      const std::vector<const Monster*>& enemies) override;
    void ShowEndTrainingScreen(Monster& monsterPrefab, Monster& myMonster, int score,
                               int xpCandies) override;
    void Finish(bool won);

    Game& game;
    const MonsterContent& monsters;
    const ItemContent& items;
    BattleScreen* screen = nullptr;
    GameObject* templates = nullptr;
    std::map<CharacterId, Monster*> templateOf;
    std::string name = "Harness";
    BattleRound round;
    NoRewardedVideo noVideo;
    bool running = false;
    bool standing = false;  // an ended battle kept on screen
    long startFrame = 0;
    std::optional<Outcome> outcome;
    std::vector<const Monster*> gauntlettEnemies;
    Subscription frameWatch;
};

// Picks random legal taps for the player, from its own source, so the battle's rolls are the
// battle's alone.
class BattleBot {
  public:
    explicit BattleBot(uint64_t seed) : random(seed) {}
    // Chance, when an item could be used, of using one instead of moving.
    static constexpr float ITEM_CHANCE = 0.15f;
    // Makes at most one tap; call it once a frame.
    void Act(BattleHarness& harness);

  private:
    Random random;
    std::vector<int> moves;
    std::vector<Item*> usable;
    std::vector<BattleHarness::ReviveChoice> revives;
};

}  // namespace klonky
