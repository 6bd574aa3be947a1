/*
 * Runs the end-of-battle screen in three forms: tournament, gauntlet and training. An entry call
 * stores the monster and the form, then StartSequence replaces the running routine with one that
 * reveals the results step by step. The routines pay each reward into the save or through an
 * experience bar, update the display fields and raise Changed; the buttons leave through request
 * events. SkipRewards cuts waits, not payments, so a step must never make its payment depend on
 * having been watched.
 */
#include "game/results/EndBattleScreen.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/campaign/Tournament.h"
#include "game/collection/InfoBar.h"
#include "game/collection/MonsterPreview.h"
#include "game/items/Item.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/progression/TrainingRefiller.h"
#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/analytics/Analytics.h"
#include "game/shell/AudioManager.h"

namespace klonky {

const FieldList<EndBattleScreen>& EndBattleScreen::Fields() {
    static const FieldList<EndBattleScreen> fields{Menu::Fields(), {}};
    return fields;
}

namespace {
std::string Times(int amount) {
    return "x" + FormatN0(amount);
}
void PlayClip(SoundClip clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}
void LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    Singleton<Analytics>::Instance().LogEvent(name, param, value);
}
}  // namespace

void EndBattleScreen::MyEnable() {
    // RematchClicked leaves this set after a paid rematch, so each showing clears it or the button
    // would stay dead.
    rematchClicked = false;
    KrAchievementManager::Instance().ResetOneRunAchievements();
    PageViewed.Invoke(PAGE_NAME);
}

void EndBattleScreen::MyDisable() {
    // The sequence belongs to the showing; the preview goes with it.
    StopRoutine(currentDisplayInfo);
    // A stopped routine never reaches the line that clears this at its end.
    running = false;
    if (monsterRenderer) monsterRenderer->Clear();
}

void EndBattleScreen::MyUpdate() {
    if (form != Form::Training || !trainingVideoShown) return;
    if (TrainingRefiller* refiller = TrainingRefiller::Instance()) {
        std::string time = refiller->GetTimeToRefill();
        // The text changes once a second, so comparing it keeps Changed from being raised every
        // frame.
        if (time != trainingCountdown) {
            trainingCountdown = std::move(time);
            Changed.Invoke();
        }
    }
}

// The old routine is stopped first, so two sequences never pay or write to the screen side by
// side. The flag goes up before the start because the routine itself takes it down at its end.
void EndBattleScreen::StartSequence(Routine routine) {
    StopRoutine(currentDisplayInfo);
    running = true;
    currentDisplayInfo = StartRoutine(std::move(routine));
}

// ---- the tournament form ----------------------------------------------------------------

void EndBattleScreen::SetTournamentMonsters(Monster& prefab, bool beaten, Tournament& t,
                                            int round) {
    monster = &prefab;
    tournament = &t;
    roundNumber = round;
    defeat = beaten;
    // Stays false on a defeat; on a win RecordWin decides, and the first-time coins, gems and egg
    // all hang on it.
    firstWin = false;
    if (defeat) {
        header = Header::Defeat;
        PlayClip(loseSound);
        LogEvent("Battle Lost", t.Name, std::to_string(round));
    } else {
        header = Header::Victory;
        PlayClip(winSound);
        // Progress moves on before anything is shown.
        firstWin = t.RecordWin(round);
        LogEvent("Battle Won", t.Name, std::to_string(round));
    }
    rewardsShown = !defeat;
    tryGauntlettShown = defeat;
    form = Form::Normal;
    StartSequence(DisplayInformation());
}

Routine EndBattleScreen::DisplayInformation() {
    // This reference is held across the waits, so the tournament and its Rounds must stay in place
    // until the sequence ends. The round number counts from 0 and must be in range.
    const Tournament::Round& round = tournament->Rounds[static_cast<size_t>(roundNumber)];
    playerLevel = SaveData::PlayerLevel();
    skipDisplayInformation = false;
    coinReward = 0;
    continueShown = rematchShown = false;
    rematchClicked = false;
    HideRewards();
    FillMonsterPanel();
    Changed.Invoke();
    co_await Wait(1.0f);

    // A defeat pays a quarter, rounded down by the integer division: 50 gives 12, and 3 gives
    // none.
    const int xp = defeat ? round.XPReward / 4 : round.XPReward;
    slots[static_cast<size_t>(Slot::XP)].text = Times(xp);
    Changed.Invoke();
    GiveMonsterXP(xp);
    co_await WaitForBars();

    if (!TutorialInfo::CompletedTutorial(TutorialInfo::Tutorial::VICTORY)) {
        // Stored as done before it is shown, so leaving during the tutorial does not bring it
        // back. The loop below ignores a skip and waits for DismissXPTutorial.
        TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::VICTORY);
        xpTutorialShown = true;
        Changed.Invoke();
        while (xpTutorialShown) co_await NextFrame();
    }
    co_await Wait(0.5f);

    if (!defeat) {
        // With 100 coins and a first-time 50, a first win pays 150 and a repeat 100. The sum stays
        // in the member because DoubleClick pays it again.
        coinReward = round.CashReward + (firstWin ? round.FirstCashReward : 0);
        if (coinReward != 0) SetSlot(Slot::Coin, Times(coinReward));
        SaveData::SetMoney(SaveData::Money() + coinReward);
        co_await Wait(0.5f);

        const int gems = round.GemReward + (firstWin ? round.FirstGemReward : 0);
        if (gems != 0) SetSlot(Slot::Gem, Times(gems));
        SaveData::SetGems(SaveData::Gems() + gems);
        co_await Wait(0.5f);

        if (round.PlayerXPReward != 0) {
            slots[static_cast<size_t>(Slot::PlayerXP)].text = Times(round.PlayerXPReward);
            Changed.Invoke();
            GivePlayerXP(round.PlayerXPReward);
            co_await WaitForBars();
            playerLevel = SaveData::PlayerLevel();
            Changed.Invoke();
        }
    }
    // A defeat has firstWin false, so no test for it is needed here, outside the victory block.
    if (round.GivesEggFirstTime && firstWin) {
        SaveData::SetFreeEggs(SaveData::FreeEggs() + 1);
        co_await Wait(0.5f);
        SetSlot(Slot::Egg, "x1");
    }
    InterstitialRequested.Invoke();
    co_await Wait(0.5f);
    // A defeat with the gauntlet still locked leaves through the rematch or the invitation.
    continueShown = !(tryGauntlettShown && !SaveData::UnlockedGauntlett());
    if (defeat) {
        rematchShown = true;
        rematchClicked = false;
    }
    doubleCoinsShown = true;
    running = false;
    Changed.Invoke();
}

// Completion is reported only for a first win that leaves the progress at the full count: with
// five rounds, the first win of the last one reports it, a later replay does not.
void EndBattleScreen::ReturnToTournamentInfoScreen() {
    if (!tournament) return;
    const bool completed =
        firstWin && tournament->Progress() >= static_cast<int>(tournament->Rounds.size());
    ContinueRequested.Invoke(*tournament, completed);
}

void EndBattleScreen::RematchClicked() {
    if (!tournament || !monster) return;
    if (tournament->HasEnergyFor(roundNumber, *monster)) {
        // Keeps a second press from taking energy twice. The other branch tests the flag too: once
        // the energy is spent, another press may find too little left and must not ask for a
        // refill.
        if (rematchClicked) return;
        rematchClicked = true;
        monster->ConsumeEnergy(*tournament, roundNumber);
        RematchRequested.Invoke(*tournament, roundNumber, *monster);
    } else if (!rematchClicked) {
        RefreshEnergyPressed();
    }
}

void EndBattleScreen::RefreshEnergyPressed() {
    if (monster) RefillRequested.Invoke(*monster);
}

void EndBattleScreen::TryGauntletPressed() {
    if (!monster) return;
    SaveData::SetUnlockedGauntlett(true);
    GauntletRequested.Invoke(*monster);
}

void EndBattleScreen::DoubleClick() {
    // The button goes before the video starts, so the same coins are not offered for doubling
    // again meanwhile.
    doubleCoinsShown = false;
    Changed.Invoke();
    RewardedVideo& video = rewardedVideo ? *rewardedVideo : noVideo;
    // Copied because the callback may run later, when a new sequence could have reset coinReward.
    // The callback reads the save's money afresh, so coins earned in between are kept.
    const int reward = coinReward;
    video.ShowVideo([this, reward] {
        Log::Info("Double coins: video watched");
        SaveData::SetMoney(SaveData::Money() + reward);
        doubleCoinRewardText = "x" + std::to_string(reward);
        doubleCoinsShown = false;
        doubleCoinResultShown = true;
        Log::Info("Double coins: paid");
        Changed.Invoke();
    });
}

void EndBattleScreen::DismissXPTutorial() {
    xpTutorialShown = false;
    Changed.Invoke();
}

// ---- the gauntlet form ------------------------------------------------------------------

void EndBattleScreen::SetMonsters(Monster& prefab, const std::vector<const Monster*>& enemies) {
    monster = &prefab;
    rematchShown = false;
    rematchClicked = false;
    form = Form::Gauntlett;
    header = Header::GauntlettComplete;
    HideRewards();
    FillMonsterPanel();
    StartSequence(DisplayGauntlett(enemies));
}

// The list is taken by value, since the routine outlives the call and removes the last entry. That
// entry is the opponent that ended the run and carries -1 in place of experience. Three opponents
// give rows with GAUNTLETT_FIRST_XP, that plus GAUNTLETT_XP_STEP, and -1; an empty list gives no
// rows.
Routine EndBattleScreen::DisplayGauntlett(std::vector<const Monster*> enemies) {
    gauntlettContinueShown = false;
    defeatedRows.clear();
    const Monster* winner = nullptr;
    if (!enemies.empty()) {
        winner = enemies.back();
        enemies.pop_back();
    }
    Changed.Invoke();
    int xp = GAUNTLETT_FIRST_XP;
    for (const Monster* enemy : enemies) {
        defeatedRows.push_back({enemy, xp});
        Changed.Invoke();
        GiveMonsterXP(xp);
        // Each row waits for its own experience, skipping or not.
        while (xpBar && xpBar->AddingXP()) co_await NextFrame();
        xp += GAUNTLETT_XP_STEP;
    }
    if (winner) defeatedRows.push_back({winner, -1});
    gauntlettContinueShown = true;
    running = false;
    // The count leaves out the last opponent, which was taken off the list above.
    LogEvent("Gauntlet Played", std::to_string(monster->Level()), std::to_string(enemies.size()));
    Changed.Invoke();
}

void EndBattleScreen::GauntlettCompleteContinue() {
    MapRequested.Invoke();
}

// ---- the training form ------------------------------------------------------------------

void EndBattleScreen::SetTraining(Monster& prefab, int score, int xpCandies) {
    monster = &prefab;
    rematchShown = false;
    rematchClicked = false;
    form = Form::Training;
    header = Header::TrainingComplete;
    FillMonsterPanel();
    StartSequence(DisplayTraining(score, xpCandies));
}

Routine EndBattleScreen::DisplayTraining(int score, int xpCandies) {
    // Given ahead of the first wait, so closing the screen during the sequence does not cost the
    // player the candies, though their text comes near the end.
    if (xpUpItem)
        for (int i = 0; i < xpCandies; ++i) xpUpItem->GiveAFreeOne();
    playerLevel = SaveData::PlayerLevel();
    skipDisplayInformation = false;
    trainingContinueShown = trainingVideoShown = trainingAvailableShown = false;
    doubleCoinsShown = false;
    HideRewards();
    floorsSmashedText.clear();
    xpEarnedText.clear();
    xpUpText.clear();
    FillMonsterPanel();
    Changed.Invoke();

    co_await Wait(1.0f);
    floorsSmashedText = "FLOORS SMASHED: " + FormatN0(score);
    Changed.Invoke();
    co_await Wait(1.0f);
    const int xp = score * XPPerBuilding;
    xpEarnedText = "XP EARNED: " + FormatN0(xp);
    Changed.Invoke();
    GiveMonsterXP(xp);
    co_await WaitForBars();
    co_await Wait(0.5f);
    xpUpText = "XP UP: " + FormatN0(xpCandies);
    Changed.Invoke();
    co_await Wait(0.5f);
    // The cast drops the fraction: at 0.5 a building, a score of 7 gives 3, and a score of 1 gives
    // 0, which passes over the player's bar altogether.
    const int playerXp = static_cast<int>(playerXpPerBuilding * static_cast<float>(score));
    if (playerXp != 0) {
        slots[static_cast<size_t>(Slot::PlayerXP)].text = Times(playerXp);
        Changed.Invoke();
        GivePlayerXP(playerXp);
        co_await WaitForBars();
        playerLevel = SaveData::PlayerLevel();
    }
    trainingContinueShown = true;
    const int left = SaveData::TrainingLeft();
    trainingVideoShown = left <= 0;
    trainingAvailableShown = !trainingVideoShown;
    // Fills the countdown for the first display; from then on MyUpdate keeps it current while the
    // video offer is shown.
    if (trainingVideoShown)
        if (TrainingRefiller* refiller = TrainingRefiller::Instance())
            trainingCountdown = refiller->GetTimeToRefill();
    trainingCapacity = std::to_string(left) + "/" + std::to_string(MAX_TRAINING);
    running = false;
    Changed.Invoke();
}

void EndBattleScreen::TrainingCompleteContinue() {
    MapRequested.Invoke();
}

// ---- shared steps -----------------------------------------------------------------------

void EndBattleScreen::SkipRewards() {
    skipDisplayInformation = true;
}

void EndBattleScreen::IncreaseMonsterXP(int xpReward) {
    if (monster) GiveMonsterXP(xpReward);
}

// The skip flag is looked at every frame, so a skip ends a wait already under way and makes later
// ones return at once. The last frame may overshoot the given time.
Routine EndBattleScreen::Wait(float seconds) {
    float elapsed = 0.0f;
    while (!skipDisplayInformation && elapsed < seconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
    }
}

// A bar that is not set counts as finished.
Routine EndBattleScreen::WaitForBars() {
    while (!skipDisplayInformation &&
           ((xpBar && xpBar->AddingXP()) || (playerLevelBar && playerLevelBar->AddingXP)))
        co_await NextFrame();
}

void EndBattleScreen::GiveMonsterXP(int amount) {
    // The bar writes the experience at once and animates on its own, so a skip cuts only the
    // wait, never the payment.
    if (xpBar)
        xpBar->StartRoutine(xpBar->IncreaseMonsterXP(*monster, amount, statsText, monsterRenderer,
                                                     [this] { Changed.Invoke(); }));
    else
        monster->SetXP(monster->XP() + amount);
}

// The routine runs on the bar, not on this screen, so stopping the sequence does not stop it.
// Without a bar the amount goes straight to the save.
void EndBattleScreen::GivePlayerXP(int amount) {
    if (playerLevelBar)
        playerLevelBar->StartRoutine(playerLevelBar->AddXP(amount));
    else
        SaveData::SetPlayerXP(SaveData::PlayerXP() + amount);
}

// Each widget may be absent, but the monster may not: the entry calls set it before coming here.
void EndBattleScreen::FillMonsterPanel() {
    if (monsterRenderer) monsterRenderer->SetMonster(*monster);
    if (statsText) statsText->SetText(monster->GetFormattedStats());
    if (xpBar) {
        xpBar->SetLevelLabels(monster->Level(), monster->MaxLevel());
        xpBar->DisplayForMonsterXP(*monster);
    }
}

// Clears text and visibility together, so nothing of an earlier result shows in the next one.
void EndBattleScreen::HideRewards() {
    for (RewardSlot& slot : slots) slot = RewardSlot{};
    doubleCoinsShown = false;
    doubleCoinResultShown = false;
}

void EndBattleScreen::SetSlot(Slot slot, const std::string& text) {
    RewardSlot& s = slots[static_cast<size_t>(slot)];
    s.text = text;
    s.shown = true;
    Changed.Invoke();
}

}  // namespace klonky
