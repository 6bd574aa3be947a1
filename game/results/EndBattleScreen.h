#pragma once
// The results after a battle, in three forms: a tournament round (the round's rewards paid in
// order with short pauses, then continue, or after a defeat a rematch and the gauntlet
// invitation), a gauntlet run (the enemies beaten, each paying experience) and a training game
// (floors, experience, candies, player experience). Each form runs one sequence; skipping cuts
// its waits short and still pays everything. Rewards are written here and nowhere else. The
// view reads the getters and redraws on Changed; where the player goes next leaves through the
// events, which the screen manager binds.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "game/battle/RewardedVideo.h"
#include "game/shell/Menu.h"

namespace klonky {

class InfoBar;
class Item;
class Label;
class Monster;
class MonsterPreview;
class PlayerLevelBar;
class Tournament;

class EndBattleScreen : public Behaviour<EndBattleScreen, Menu> {
  public:
    enum class Header { None, Victory, Defeat, GauntlettComplete, TrainingComplete };
    enum class Form { Normal, Gauntlett, Training };
    enum class Slot { XP, Coin, Gem, PlayerXP, Egg, COUNT };

    static constexpr std::string_view PAGE_NAME = "End Battle Screen";
    static constexpr int GAUNTLETT_FIRST_XP = 100;
    static constexpr int GAUNTLETT_XP_STEP = 15;
    static constexpr int MAX_TRAINING = 5;

    static const FieldList<EndBattleScreen>& Fields();

    // Training rates; the layout may set others.
    int XPPerBuilding = 1;
    float playerXpPerBuilding = 0.25f;
    // Heard as a round's result comes up.
    SoundClip winSound = SoundClip::Victory;
    SoundClip loseSound = SoundClip::Defeat;
    // The experience item a training candy turns into.
    Item* xpUpItem = nullptr;
    // The view's animated pieces; without them the amounts are written at once.
    InfoBar* xpBar = nullptr;
    PlayerLevelBar* playerLevelBar = nullptr;
    MonsterPreview* monsterRenderer = nullptr;
    Label* statsText = nullptr;
    // The double-coins video; none: no video to offer.
    RewardedVideo* rewardedVideo = nullptr;

    // A tournament round. The fighting monster is gone by now: only whether it was beaten is
    // kept, and the experience goes to the species (`monsterPrefab`).
    void SetTournamentMonsters(Monster& monsterPrefab, bool defeated, Tournament& tournament,
                               int roundNumber);
    // A gauntlet run: the enemies in the order met, the last one the monster that won.
    void SetMonsters(Monster& monsterPrefab, const std::vector<const Monster*>& enemyMonsters);
    void SetTraining(Monster& monsterPrefab, int score, int xpCandies);

    void MyEnable() override;
    void MyDisable() override;
    void MyUpdate() override;
    // The back key does nothing here: the player leaves through the buttons.
    void BackPressed() override {}

    void SkipRewards();
    void ReturnToTournamentInfoScreen();
    void RematchClicked();
    void RefreshEnergyPressed();
    void TryGauntletPressed();
    void DoubleClick();
    void DismissXPTutorial();
    void GauntlettCompleteContinue();
    void TrainingCompleteContinue();
    // Experience for the monster on show, with the bar (the reward box pays through it).
    void IncreaseMonsterXP(int xpReward);

    // ---- what the view shows ----
    Header ShownHeader() const { return header; }
    Form ShownForm() const { return form; }
    Monster* ShownMonster() const { return monster; }
    bool SlotShown(Slot slot) const { return slots[static_cast<size_t>(slot)].shown; }
    const std::string& SlotText(Slot slot) const { return slots[static_cast<size_t>(slot)].text; }
    bool RewardsShown() const { return rewardsShown; }
    bool TryGauntlettShown() const { return tryGauntlettShown; }
    bool ContinueShown() const { return continueShown; }
    bool RematchShown() const { return rematchShown; }
    bool DoubleCoinsShown() const { return doubleCoinsShown; }
    bool DoubleCoinResultShown() const { return doubleCoinResultShown; }
    const std::string& DoubleCoinRewardText() const { return doubleCoinRewardText; }
    bool XPTutorialShown() const { return xpTutorialShown; }
    int PlayerLevel() const { return playerLevel; }
    bool Running() const { return running; }
    bool FirstWin() const { return firstWin; }
    int CoinReward() const { return coinReward; }
    struct DefeatedRow {
        const Monster* monster;
        int xp;  // -1: the monster that won
    };
    const std::vector<DefeatedRow>& GauntlettDefeated() const { return defeatedRows; }
    bool GauntlettContinueShown() const { return gauntlettContinueShown; }
    const std::string& FloorsSmashedText() const { return floorsSmashedText; }
    const std::string& XPEarnedText() const { return xpEarnedText; }
    const std::string& XPUpText() const { return xpUpText; }
    bool TrainingContinueShown() const { return trainingContinueShown; }
    bool TrainingVideoShown() const { return trainingVideoShown; }
    bool TrainingAvailableShown() const { return trainingAvailableShown; }
    const std::string& TrainingCapacity() const { return trainingCapacity; }
    const std::string& TrainingCountdown() const { return trainingCountdown; }

    Event<> Changed;
    Event<std::string_view> PageViewed;
    // Continue after a round: `completed` when this win completed the tournament.
    Event<const Tournament&, bool> ContinueRequested;
    Event<const Tournament&, int, Monster&> RematchRequested;
    Event<Monster&> RefillRequested;
    Event<Monster&> GauntletRequested;
    Event<> MapRequested;
    Event<> InterstitialRequested;

  private:
    struct RewardSlot {
        bool shown = false;
        std::string text;
    };
    Routine DisplayInformation();
    Routine DisplayGauntlett(std::vector<const Monster*> enemies);
    Routine DisplayTraining(int score, int xpCandies);
    Routine Wait(float seconds);
    Routine WaitForBars();
    void StartSequence(Routine routine);
    void FillMonsterPanel();
    void HideRewards();
    void GiveMonsterXP(int amount);
    void GivePlayerXP(int amount);
    void SetSlot(Slot slot, const std::string& text);

    Header header = Header::None;
    Form form = Form::Normal;
    Monster* monster = nullptr;
    Tournament* tournament = nullptr;
    int roundNumber = 0;
    bool defeat = false;
    bool firstWin = false;
    bool rematchClicked = false;
    int coinReward = 0;
    bool skipDisplayInformation = false;
    bool running = false;
    RoutineHandle currentDisplayInfo{};
    std::array<RewardSlot, static_cast<size_t>(Slot::COUNT)> slots;
    bool rewardsShown = false, tryGauntlettShown = false;
    bool continueShown = false, rematchShown = false;
    bool doubleCoinsShown = false, doubleCoinResultShown = false;
    std::string doubleCoinRewardText;
    bool xpTutorialShown = false;
    int playerLevel = 1;
    std::vector<DefeatedRow> defeatedRows;
    bool gauntlettContinueShown = false;
    std::string floorsSmashedText, xpEarnedText, xpUpText;
    bool trainingContinueShown = false, trainingVideoShown = false, trainingAvailableShown = false;
    std::string trainingCapacity, trainingCountdown;
    NoRewardedVideo noVideo;
};

}  // namespace klonky
