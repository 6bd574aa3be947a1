/*
 * Runs battles on the scene's BattleScreen, or on one it creates, for a caller that starts, steps
 * and ends them in code. A start takes a cached template for each species, hands it to the screen
 * and sets running. The screen reports the end through one of the ShowEnd methods, which lead to
 * Finish, the recorded outcome and the BattleFinished event. In between, the CanChoose and Choose
 * methods stand in for a player's taps. BattleBot picks among them at random, at most one action a
 * call, so it must be called repeatedly while Step or FollowFrames keeps the screen updating.
 */
#include "game/battle/BattleHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/GauntlettPerkPanel.h"
#include "game/battle/RevivePanel.h"
#include "game/items/ItemContent.h"
#include "game/items/ItemKinds.h"
#include "game/monsters/Monster.h"
#include "game/monsters/MonsterContent.h"
#include "game/persistence/SaveData.h"
#include "game/shell/BGMManager.h"

namespace klonky {

BattleHarness::BattleHarness(Game& gameIn, const MonsterContent& monsterContent,
                             const ItemContent& itemContent, bool keepLog, Scene* templateScene)
    : game(gameIn), monsters(monsterContent), items(itemContent) {
    Scene& scene = game.GetScene();
    if (keepLog && !BattleLog::Instance())
        scene.CreateObject("BattleLog").AddComponent<BattleLog>();
    screen = scene.FindObjectOfType<BattleScreen>(true);
    if (!screen) {
        GameObject& object = scene.CreateObject("BattleScreen");
        object.SetActive(false);
        screen = &object.AddComponent<BattleScreen>();
    }
    // The templates may live in a scene other than the one the battle is fought in. Their parent
    // is inactive, so they serve as sources to copy from and do not act as monsters themselves.
    templates = &(templateScene ? *templateScene : scene).CreateObject("BattleHarnessTemplates");
    templates->SetActive(false);
    screen->results = this;
    screen->potionPrefab = items.PotionPrefab;
    // Awake makes the revive panel; the screen must have been live once.
    GameObject& screenObject = screen->gameObject();
    // The switch on and back wakes a screen that was just created inactive, and leaves a screen
    // that was already live as it was. It has to come before GetRevivePanel.
    bool wasActive = screenObject.ActiveSelf();
    screenObject.SetActive(true);
    screenObject.SetActive(wasActive);
    RevivePanel& panel = screen->GetRevivePanel();
    panel.reviveItem = items.FirstOfKind<ReviveItem>();
    panel.fullReviveItem = items.FirstOfKind<FullReviveItem>();
    // A video source that the panel already has is kept. Otherwise noVideo fills the gap, so the
    // pointer is set even when nobody calls SetRewardedVideo.
    if (!panel.rewardedVideo) panel.rewardedVideo = &noVideo;
}

void BattleHarness::Step(float deltaTime) {
    if (running) screen->MyUpdate();
    game.Step(deltaTime);
}

// For a game whose frames are stepped elsewhere. Step calls MyUpdate too, so a caller should drive
// the battle one way or the other, not both.
void BattleHarness::FollowFrames() {
    frameWatch = game.FrameEnded.Subscribe([this] {
        if (running) screen->MyUpdate();
    });
}

// The live count while a battle runs, then the count saved in the outcome, since the screen may
// have been cleared by then. It is 0 before the first battle has ended.
int BattleHarness::Turns() const {
    return running ? screen->TurnCount() : (outcome ? outcome->turns : 0);
}

BattleHarness::~BattleHarness() {
    // Another owner may have taken over the results since, and its registration must survive this
    // harness.
    if (screen && screen->results == this) screen->results = nullptr;
}

void BattleHarness::SetRewardedVideo(RewardedVideo* video) {
    screen->GetRevivePanel().rewardedVideo = video ? video : &noVideo;
}

// Makes a species' template on first use and returns the same object afterwards, so a level set on
// it stays until the next SetLevel. TemplateMade fires once per template, after it is cached.
Monster& BattleHarness::Template(CharacterId id) {
    auto it = templateOf.find(id);
    if (it != templateOf.end()) return *it->second;
    const MonsterBreed* species = monsters.Find(id);
    // Find gives a plain pointer, but CreateMonsterTemplate takes the shared entry from Species,
    // so the list is searched for the entry with that address.
    for (const auto& shared : monsters.Species)
        if (shared.get() == species) {
            Monster& made = CreateMonsterTemplate(templates->GetScene(), shared, templates);
            templateOf.emplace(id, &made);
            if (TemplateMade) TemplateMade(made);
            return made;
        }
    throw std::logic_error("no species for this id");
}

Monster* BattleHarness::PrepareBattle(CharacterId player, int playerLevel, CharacterId enemy,
                                      int enemyLevel, const EnemyAI* controller) {
    // Both ids are checked before anything changes, so a refused start leaves the current battle
    // and its outcome alone.
    if (!monsters.Find(player) || !monsters.Find(enemy)) {
        Log::Error("The battle harness has no species for that battle");
        return nullptr;
    }
    if (running || standing) screen->ClearBattle();
    // The screen manager's battles hand their end to it; this one comes back here.
    screen->results = this;
    standing = false;
    Monster& mine = Template(player);
    mine.SetLevel(playerLevel);
    round.EnemyPrefab = &Template(enemy);
    // The enemy's level travels in the round, not on the template, because both sides share one
    // template when the species match. With player level 12 against enemy level 20 of that
    // species, the template holds 12 and EnemyLevel holds 20.
    round.EnemyLevel = enemyLevel;
    round.EnemyController = controller;
    outcome.reset();
    startFrame = static_cast<long>(Time::FrameCount());
    running = true;
    return &mine;
}

bool BattleHarness::StartBattle(CharacterId player, int playerLevel, CharacterId enemy,
                                int enemyLevel, const EnemyAI* controller) {
    Monster* mine = PrepareBattle(player, playerLevel, enemy, enemyLevel, controller);
    if (!mine) return false;
    screen->SetUpBattle(*this, 0, *mine);
    screen->gameObject().SetActive(true);
    screen->MyEnable();
    // As the screen manager does when it shows a screen: its music.
    if (BGMManager* music = BGMManager::Instance())
        music->SwitchBGM(screen->cameraSettings.backgroundSound);
    return true;
}

bool BattleHarness::StartGauntlett(CharacterId player, int playerLevel) {
    if (!monsters.Find(player)) {
        Log::Error("The battle harness has no species for that gauntlet");
        return false;
    }
    if (running || standing) screen->ClearBattle();
    screen->results = this;
    standing = false;
    Monster& mine = Template(player);
    mine.SetLevel(playerLevel);
    outcome.reset();
    gauntlettEnemies.clear();
    startFrame = static_cast<long>(Time::FrameCount());
    running = true;
    screen->SetUpGauntlett(mine);
    screen->gameObject().SetActive(true);
    screen->MyEnable();
    return true;
}

void BattleHarness::ClearEndedBattle() {
    if (!standing) return;
    screen->ClearBattle();
    standing = false;
}

void BattleHarness::AbandonBattle() {
    if (!running) return;
    // This call may already reach Finish through a ShowEnd callback, which is why running is
    // tested again below. Without that test one battle could raise BattleFinished twice.
    screen->AbandonBattle();
    // The quit's own end waits its second (or a decided end runs on); neither is waited for.
    if (running) Finish(false);
}

void BattleHarness::ShowEndBattleScreen(Monster& /*monsterPrefab*/, Monster& myMonster,
                                        Monster& /*enemyMonster*/,
                                        const BattleTournament& /*tournament*/,
                                        int /*roundNumber*/) {
    Finish(myMonster.CurrentHealth() > 0);
}

void BattleHarness::ShowEndBattleScreenGauntlett(Monster& /*monsterPrefab*/, Monster& /*myMonster*/,
                                                 const std::vector<const Monster*>& enemies) {
    // Stored before Finish, so a BattleFinished listener can already read the enemies. A gauntlet
    // is reported as not won however far it got.
    gauntlettEnemies = enemies;
    Finish(false);
}

void BattleHarness::ShowEndTrainingScreen(Monster& /*monsterPrefab*/, Monster& /*myMonster*/,
                                          int /*score*/, int /*xpCandies*/) {
    Finish(false);
}

void BattleHarness::Finish(bool won) {
    // Taken before ClearBattle, while the screen still holds the turn count. The last value is
    // elapsed frames: a battle started at frame 120 and ended at frame 480 gives 360.
    outcome = Outcome{won, screen->TurnCount(), static_cast<long>(Time::FrameCount()) - startFrame};
    running = false;
    // As the screen manager does when it shows the results.
    if (KeepEndedBattle)
        standing = true;
    else
        screen->ClearBattle();
    // Raised last, when running is already false and the battle is either standing or cleared. A
    // standing battle stays until ClearEndedBattle or the next start.
    BattleFinished.Invoke(*outcome);
}

// ---- taps --------------------------------------------------------------------------------

bool BattleHarness::BattleOnScreen() const {
    // Also true for a battle that reports to someone else, as long as it has a monster and is not
    // over, so taps and the bot work there too. An ended battle of this harness left standing does
    // not count.
    return running || (screen->results != this && screen->MyMonster() &&
                       screen->CurrentTurnPhase() != TurnPhase::BattleOver);
}

bool BattleHarness::AcceptsInput() const {
    if (!BattleOnScreen()) return false;
    TurnPhase phase = screen->CurrentTurnPhase();
    // The phase first: most frames are in the middle of a turn, and it is the cheaper check.
    return (phase == TurnPhase::AwaitingInput || phase == TurnPhase::AwaitingFirstMoveTutorial ||
            phase == TurnPhase::RampageTutorial || phase == TurnPhase::PotionTutorial) &&
           !screen->TurnRunning();
}

bool BattleHarness::CanChooseMove(int slot) const {
    // Slots count from 1 and Moves from 0, so slot 3 reads index 2. Slot 1 is also live when just
    // the basic attack is enabled.
    if (!AcceptsInput() || slot < 1 || slot > 4) return false;
    // The basic attack is the first move button.
    bool live = slot == 1 ? screen->BasicAttackInteractable() || screen->BattleButtonsInteractable()
                          : screen->BattleButtonsInteractable();
    return live && screen->MyMonster()->Moves()[static_cast<size_t>(slot - 1)].CoolDownLeft() == 0;
}

bool BattleHarness::ChooseMove(int slot) {
    if (!CanChooseMove(slot)) return false;
    screen->TriggerUserMove(screen->MyMonster()->Moves()[static_cast<size_t>(slot - 1)]);
    return true;
}

bool BattleHarness::CanChooseRampage() const {
    // The rampage bar lets taps through by the screen's rule.
    return AcceptsInput() && screen->RampageReady(*screen->MyMonster());
}

bool BattleHarness::ChooseRampage() {
    if (!CanChooseRampage()) return false;
    screen->TriggerRampage();
    return true;
}

bool BattleHarness::CanChooseItem(Item& item) const {
    if (!AcceptsInput() || !screen->ItemButtonInteractable()) return false;
    return item.InBattleList && item.UsableInBattle() &&
           item.PlayerLevelNeeded <= SaveData::PlayerLevel() && item.AmountOwned() > 0 &&
           item.CanUse(*screen->MyMonster(), *screen->EnemyMonster());
}

bool BattleHarness::ChooseItem(Item& item) {
    if (!CanChooseItem(item)) return false;
    screen->UseItem(item);
    return true;
}

bool BattleHarness::RevivePanelUp() const {
    return BattleOnScreen() && screen->GetRevivePanel().gameObject().ActiveInHierarchy();
}

bool BattleHarness::CanChooseRevive(ReviveChoice choice) const {
    if (!RevivePanelUp()) return false;
    RevivePanel& panel = screen->GetRevivePanel();
    // A missing item counts as unavailable, so content without a revive item simply rules out that
    // choice.
    auto ownedOrAffordable = [](const Item* item) {
        return item && (item->AmountOwned() > 0 || item->CanAfford());
    };
    switch (choice) {
        case ReviveChoice::Basic:
            return panel.ReviveButtonVisible() && ownedOrAffordable(panel.reviveItem);
        case ReviveChoice::Full:
            return ownedOrAffordable(panel.fullReviveItem);
        case ReviveChoice::Video:
            return panel.VideoButtonVisible() && panel.rewardedVideo &&
                   panel.rewardedVideo->IsReady();
        case ReviveChoice::Decline:
            return true;
    }
    return false;
}

// Asks less than CanChooseRevive: ownership, price and video readiness are not checked here. True
// means the click was passed on, not that the monster was revived.
bool BattleHarness::ChooseRevive(ReviveChoice choice) {
    if (!RevivePanelUp()) return false;
    RevivePanel& panel = screen->GetRevivePanel();
    switch (choice) {
        case ReviveChoice::Basic:
            if (!panel.ReviveButtonVisible()) return false;
            panel.ReviveClicked();
            break;
        case ReviveChoice::Full:
            panel.FullReviveClicked();
            break;
        case ReviveChoice::Video:
            if (!panel.VideoButtonVisible()) return false;
            panel.VideoClicked();
            break;
        case ReviveChoice::Decline:
            panel.NoThanksClicked();
            break;
    }
    return true;
}

bool BattleHarness::PerkPanelUp() const {
    return BattleOnScreen() && screen->CurrentTurnPhase() == TurnPhase::GauntlettPerkPick;
}

bool BattleHarness::ChoosePerk(int slot) {
    if (!PerkPanelUp() || slot < 1 || slot > BattleScreen::PERK_CHOICES) return false;
    screen->TriggerPerk(screen->PerkPanel().Perks()[static_cast<size_t>(slot - 1)]);
    return true;
}

// ---- the bot -----------------------------------------------------------------------------

void BattleBot::Act(BattleHarness& harness) {
    if (harness.RevivePanelUp()) {
        revives.clear();
        for (auto choice :
             {BattleHarness::ReviveChoice::Basic, BattleHarness::ReviveChoice::Full,
              BattleHarness::ReviveChoice::Video, BattleHarness::ReviveChoice::Decline})
            if (harness.CanChooseRevive(choice)) revives.push_back(choice);
        // The list cannot be empty here, because Decline is accepted whenever the panel is up.
        harness.ChooseRevive(revives[random.Pick(revives.size())]);
        return;
    }
    if (harness.PerkPanelUp()) {
        harness.ChoosePerk(random.Range(1, BattleScreen::PERK_CHOICES + 1));
        return;
    }
    if (!harness.AcceptsInput()) return;
    // The item draw comes first, so the item checks run only when an item is wanted.
    usable.clear();
    // When the draw wants an item but none is usable, the turn falls through to a move instead of
    // being lost.
    if (random.Value() < ITEM_CHANCE) {
        for (const auto& item : harness.Items().ItemPrefabs)
            if (harness.CanChooseItem(*item)) usable.push_back(item.get());
        if (!usable.empty()) {
            harness.ChooseItem(*usable[random.Pick(usable.size())]);
            return;
        }
    }
    moves.clear();
    for (int slot = 1; slot <= 4; ++slot)
        if (harness.CanChooseMove(slot)) moves.push_back(slot);
    // Rampage goes in as 0, which no move slot uses. With slots 1 and 3 ready and the rampage full
    // the list is {1, 3, 0}, and picking index 2 triggers the rampage.
    if (harness.CanChooseRampage()) moves.push_back(0);
    // With every move cooling down the bot waits: the cooldowns only drop when a move is made,
    // so content must give each species a move without one.
    if (moves.empty()) return;
    int slot = moves[random.Pick(moves.size())];
    if (slot == 0)
        harness.ChooseRampage();
    else
        harness.ChooseMove(slot);
}

}  // namespace klonky
