#include "game/shell/GameScene.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleHarness.h"
#include "game/battle/BattleLog.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/GauntletInfo.h"
#include "game/battle/RevivePanel.h"
#include "game/battle/hud/BattleHud.h"
#include "game/battle/stage/StageContent.h"
#include "game/campaign/CampaignScreens.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/campaign/Tournaments.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/CollectionScreens.h"
#include "game/hatching/CollectionRecords.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/HatchPanelMonsterSelect.h"
#include "game/hatching/HatchView.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/items/Item.h"
#include "game/items/ItemKinds.h"
#include "game/items/shop/RefillEnergyPanel.h"
#include "game/items/shop/ShopScreen.h"
#include "game/items/shop/ShopView.h"
#include "game/items/shop/XPUpPanel.h"
#include "game/monsters/Monster.h"
#include "game/monsters/view/StatusVisual.h"
#include "game/persistence/GameSaveData.h"
#include "game/persistence/SaveData.h"
#include "game/progression/DailyReward.h"
#include "game/progression/DailyRewardScreen.h"
#include "game/progression/DailyRewardView.h"
#include "game/progression/PlayerLevelBar.h"
#include "game/progression/PlayerLevelMenu.h"
#include "game/progression/PlayerLevelView.h"
#include "game/progression/ProgressionWing.h"
#include "game/results/EndBattleScreen.h"
#include "game/results/EndBattleView.h"
#include "game/results/OpenBoxPanel.h"
#include "game/results/OpenBoxView.h"
#include "game/services/PluginInterface.h"
#include "game/services/achievements/AchievementToast.h"
#include "game/services/achievements/AchievementsScreen.h"
#include "game/services/achievements/AchievementsView.h"
#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/adverts/Adverts.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/services/adverts/HouseAdvertView.h"
#include "game/services/analytics/Analytics.h"
#include "game/services/games/LocalGameServices.h"
#include "game/services/games/PlayTimeClock.h"
#include "game/services/games/SavedGamesScreen.h"
#include "game/services/games/SavedGamesView.h"
#include "game/services/houseads/HouseAdView.h"
#include "game/services/houseads/KrAdRenderer.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BGMManager.h"
#include "game/shell/BaseBar.h"
#include "game/shell/ConsentScreen.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/MenuFrameView.h"
#include "game/shell/MenuManager.h"
#include "game/shell/QuickPlay.h"
#include "game/shell/SaveNotice.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/SettingsScreen.h"
#include "game/shell/ShellScreenViews.h"
#include "game/shell/StartCity.h"
#include "game/shell/StartScreen.h"
#include "game/training/TrainingStage.h"

namespace klonky {
namespace {

// The keys come first: every later object may read the save when it wakes.
void BuildSaveObjects(Scene& scene, const GameContent& content) {
    GameObject& saveObject = scene.CreateObject("SaveData");
    // The tables go in before Awake registers the instance, so no reader sees it empty.
    saveObject.SetActive(false);
    SaveData& saveData = saveObject.AddComponent<SaveData>();
    saveData.XPPerLevel = content.progression.XPPerLevel;
    saveData.PlayerLevelXP = content.progression.PlayerLevelXP;
    saveObject.SetActive(true);
    scene.CreateObject("GameSaveData").AddComponent<GameSaveData>();
}

// Music, sound and the battle log live as long as the scene; screens and battles reach them
// by Instance.
void BuildSoundObjects(Scene& scene) {
    scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    scene.CreateObject("BGMManager").AddComponent<BGMManager>();
    scene.CreateObject("BattleLog").AddComponent<BattleLog>();
}

// Any screen may ask the player something from its first frame on.
void BuildNotices(Scene& scene) {
    KrMsgBoxPanel::Build(scene);
    SaveNotice::Build(scene);
    // The one place analytics starts; events logged before its set-up ends wait for it.
    scene.CreateObject("Analytics").AddComponent<Analytics>().Create();
}

// The battle screen (controller) on its canvas; it waits hidden until a battle is set up.
void BuildBattleScreen(GameSceneBuild& build) {
    Scene& scene = build.game.GetScene();
    GameObject& canvas = scene.CreateObject("Battle");
    canvas.AddComponent<Canvas>();
    GameObject& battleObject = scene.CreateObject("BattleScreen", &canvas);
    BattleScreen& battle = battleObject.AddComponent<BattleScreen>();
    battle.potionPrefab = build.content.items.PotionPrefab;
    RevivePanel& revive = battle.GetRevivePanel();
    revive.reviveItem = build.content.items.FirstOfKind<ReviveItem>();
    revive.fullReviveItem = build.content.items.FirstOfKind<FullReviveItem>();
    battleObject.SetActive(false);
    Singleton<Analytics>::Instance().ReportPageViews(battle.PageViewed);
    build.battleCanvas = &canvas;
    build.handles.battleScreen = &battle;
}

// What battles copy, hidden: the status visuals first, the stage after the HUD.
void BuildBattleTemplates(GameSceneBuild& build) {
    Scene& scene = build.game.GetScene();
    GameObject& templates = scene.CreateObject("BattleTemplates");
    templates.SetActive(false);
    build.handles.battleScreen->statusVisualsPrefab =
        &BuildStatusVisualsTemplate(scene, &templates);
    build.templates = &templates;
}

// Quick play fights on the stage it was given; the campaign's rounds will name theirs.
void BuildQuickPlayStage(GameSceneBuild& build) {
    const StageTemplateData& stage =
        build.stage ? *build.stage : build.content.stages.Stages.front();
    build.stageTemplate = &BuildStageTemplate(build.game.GetScene(), stage, build.templates);
}

// The stage of the content that the training stands on.
constexpr const char* TRAINING_STAGE = "Training Yard";

// The training's tower and the yard it stands in, copied by each training.
void BuildTrainingStage(GameSceneBuild& build) {
    Scene& scene = build.game.GetScene();
    BattleScreen& battle = *build.handles.battleScreen;
    battle.trainingStagePrefab = BuildTrainingStageTemplate(scene, build.templates).stage;
    if (const StageTemplateData* yard = build.content.stages.Find(TRAINING_STAGE))
        battle.trainingCityPrefab = &BuildStageTemplate(scene, *yard, build.templates);
    else
        battle.trainingCityPrefab = build.stageTemplate;
}

// The HUD (the battle screen's view), bound to it.
void BuildBattleView(GameSceneBuild& build) {
    std::vector<Item*> items;
    for (const auto& item : build.content.items.ItemPrefabs) items.push_back(item.get());
    build.handles.hud = &BattleHud::Build(*build.handles.battleScreen, items);
}

void BuildQuickPlay(GameSceneBuild& build) {
    QuickPlay& quickPlay = build.battleCanvas->AddComponent<QuickPlay>();
    quickPlay.Build(build.game, build.content.monsters, build.content.items,
                    *build.handles.battleScreen, *build.handles.hud, *build.stageTemplate);
    build.handles.quickPlay = &quickPlay;
}

// The gauntlet's stage and perk effects, and its enemies drawn from the catalogue.
void BuildGauntlett(GameSceneBuild& build) {
    BattleScreen& battle = *build.handles.battleScreen;
    const GauntlettContent& gauntlett = build.content.gauntlett;
    if (gauntlett.Stage)
        battle.gauntlettStagePrefab =
            &BuildStageTemplate(build.game.GetScene(), *gauntlett.Stage, build.templates);
    battle.statusEffectSpeedUp = gauntlett.SpeedUp;
    battle.statusEffectDefenceUp = gauntlett.DefenceUp;
    battle.statusEffectAttackUp = gauntlett.AttackUp;
    battle.statusEffectSpeedDown = gauntlett.SpeedDown;
    battle.statusEffectDefenceDown = gauntlett.DefenceDown;
    battle.statusEffectAttackDown = gauntlett.AttackDown;
    MonsterPrefabs* catalogue = build.handles.catalogue;
    if (!catalogue) return;
    for (Monster* monster : catalogue->AllMonsters())
        if (gauntlett.ForceMonster && monster->Id() == *gauntlett.ForceMonster)
            catalogue->forceGauntletMonster = monster;
    battle.gauntlettEnemies = [catalogue](int level) {
        return catalogue->GetRandomGauntlettMonster(level);
    };
}

// The hatch overlays, over whatever screen is on show. While an egg (or a locked species) is
// on their stage the screen under them and the menus' background step aside, so the stage
// shows through.
void AddHatchOverlays(Scene& scene, MenuManager& manager, MonsterPrefabs& catalogue) {
    HatchOverlays overlays = HatchView::Build(scene, catalogue);
    manager.hatchPanel = overlays.hatchPanel;
    manager.hatchPanelMonsterSelect = overlays.hatchPanelMonsterSelect;
    MenuManager* m = &manager;
    for (HatchPanel* panel : {static_cast<HatchPanel*>(overlays.hatchPanel),
                              static_cast<HatchPanel*>(overlays.hatchPanelMonsterSelect)}) {
        panel->AskToRate = [m] { m->AskToRate(); };
        panel->CurrentScreenName = [m] { return m->GetCurrentScreenName(); };
        // The very first hatch leads straight to the starter tournament's first fight, with
        // no way to close the overlay; any later one to the monster with nothing to fight.
        panel->ShowMonsterInfo = [m](Monster& monster, bool firstHatch) {
            Tournaments* tournaments = Tournaments::Instance();
            if (firstHatch && tournaments && !tournaments->TournamentList.empty())
                m->ShowCharacterInfoScreen(tournaments->TournamentList.front(), 0, monster, false,
                                           false);
            else
                m->ShowCharacterInfoScreen(nullptr, 0, monster, false, true);
        };
        panel->ShowCollection = [m] { m->ShowCharacterSelectScreen(nullptr, 0); };
        Singleton<Analytics>::Instance().ReportPageViews(panel->PageViewed);
        manager.AddBackOverlay([panel] { return panel->IsOpen(); },
                               [panel] { panel->BackPressed(); });
        // The screen's widgets draw over the world, so they step aside with the background
        // while the stage is up and come back as the overlay goes.
        panel->KeepBinding(panel->EggSceneShown.Subscribe([m](bool shown) {
            m->SetEggStageShown(shown);
            Menu* current = m->CurrentMenu();
            if (current && current != m->battleScreen) current->gameObject().SetActive(!shown);
            if (m->background)
                m->background->SetActive(!shown && current &&
                                         current->cameraSettings.ShowBackground);
        }));
    }
    overlays.hatchPanelMonsterSelect->RefreshMonsterSelectScroll = [m] {
        m->RefreshMonsterSelectScroll();
    };
    if (CharacterSelectScreen* select = manager.characterSelectScreen) {
        manager.Keep(select->LockedRequested.Subscribe(
            [m](Monster& monster) { m->ShowMonsterMenuMonsterSelect(monster); }));
        manager.Keep(select->HatchRequested.Subscribe([m] { m->ShowMonsterMenu(false); }));
    }
}

// The collection screens leave through the manager: a picked monster opens its overlay, the
// overlay's fight goes into battle, the bottom bar's monster button opens the collection.
void BindCollection(MenuManager& manager, GameSceneHandles& handles) {
    CharacterSelectScreen& select = *handles.characterSelectScreen;
    CharacterInfoScreen& info = *handles.characterInfoScreen;
    manager.AddScreen(manager.characterSelectScreen, select);
    manager.characterInfoPanel = &info;
    manager.evolveMonsterPanel = handles.evolveMonsterPanel;
    MenuManager* m = &manager;
    info.inTransition = [m] { return m->StartingBattle(); };
    manager.Keep(select.InfoRequested.Subscribe(
        [m](const Tournament* tournament, int round, Monster& monster) {
            m->ShowCharacterInfoScreen(tournament, round, monster, false, true);
        }));
    manager.Keep(select.GauntlettInfoRequested.Subscribe(
        [m](Monster& monster) { m->ShowCharacterInfoScreenGauntlett(monster); }));
    manager.Keep(info.GauntlettRequested.Subscribe(
        [m](Monster& monster) { m->StartRoutine(m->ShowBattleScreenGauntlett(monster)); }));
    manager.Keep(select.TrainingRequested.Subscribe(
        [m](Monster& monster) { m->StartRoutine(m->ShowBattleScreenTraining(monster)); }));
    manager.Keep(select.BackRequested.Subscribe(
        [m, &select] { m->ReturnToPreviousMenu(select.PreviousMenu()); }));
    // A round's battle ends on the results screen, through the manager.
    manager.Keep(info.FightRequested.Subscribe(
        [m](const Tournament& tournament, int round, Monster& monster) {
            m->StartRoutine(m->ShowBattleScreen(tournament, round, monster));
        }));
    manager.Keep(info.Closed.Subscribe([m] {
        m->RefreshMonsterSelectScroll();
        if (SaveData::AskToRateNext()) m->AskToRate();
    }));
    // The overlay's refill and experience buttons open the shop's panels over it.
    if (RefillEnergyPanel* refill = manager.refillEnergyPanel)
        manager.Keep(info.RefillRequested.Subscribe(
            [refill](Monster& monster) { refill->DisplayForMonster(monster); }));
    if (XPUpPanel* xpUp = manager.xpUpPanel)
        manager.Keep(info.XPUpRequested.Subscribe([xpUp, &info](Monster& monster) {
            xpUp->SetMonster(monster,
                             [&info](Item& item) { info.StartRoutine(info.StartXPUp(item)); });
            xpUp->gameObject().SetActive(true);
        }));
    Analytics& analytics = Singleton<Analytics>::Instance();
    analytics.ReportPageViews(select.PageViewed);
    analytics.ReportPageViews(info.PageViewed);
    if (BaseBar* bar = manager.baseBar)
        bar->Lead<CharacterSelectScreen>(bar->monsterBtn, [bar] { bar->MonsterPressed(); });
}

// The map, the tournament's ladder and its completion screen leave through the manager.
void BindCampaignScreens(Scene& scene, const GameContent& content, MenuManager& manager) {
    std::vector<Item*> items;
    for (const auto& item : content.items.ItemPrefabs) items.push_back(item.get());
    static const std::vector<Tournament*> NO_TOURNAMENTS;
    Tournaments* campaign = Tournaments::Instance();
    CampaignScreens screens =
        BuildCampaignScreens(scene, items, campaign ? campaign->TournamentList : NO_TOURNAMENTS);
    MapScreen& map = manager.AddScreen(manager.mapScreen, *screens.map);
    TournamentInfoScreen& ladder = manager.AddScreen(manager.tournamentScreen, *screens.ladder);
    CompletedTournamentScreen& complete =
        manager.AddScreen(manager.tournamentCompleteScreen, *screens.complete);
    MenuManager* m = &manager;
    manager.Keep(ladder.RoundSelectRequested.Subscribe(
        [m](const Tournament& t, int round) { m->ShowCharacterSelectScreen(&t, round); }));
    manager.Keep(
        ladder.BattleRequested.Subscribe([m](const Tournament& t, int round, Monster& monster) {
            m->StartRoutine(m->ShowBattleScreen(t, round, monster));
        }));
    manager.Keep(
        ladder.MapRequested.Subscribe([m](const Tournament& t) { m->ShowMapScreen(t, false); }));
    manager.Keep(ladder.ReturnRequested.Subscribe(
        [m](Menu* previous) { m->ReturnToPreviousMenu(previous); }));
    // Eggs won open the hatch overlay over the map the player goes on to.
    manager.Keep(complete.Continued.Subscribe([m](const Tournament& t, bool eggsDue) {
        if (eggsDue) m->ShowMonsterMenu(true);
        m->ShowMapScreen(t, true);
    }));
    manager.Keep(
        map.FightRequested.Subscribe([m](const Tournament& t) { m->ShowTournamentInfoScreen(t); }));
    manager.Keep(map.StartRequested.Subscribe([m] { m->ShowStartScreen(); }));
    manager.Keep(
        map.GauntlettRequested.Subscribe([m] { m->ShowCharacterSelectScreenForGauntlett(); }));
    manager.Keep(
        map.TrainingRequested.Subscribe([m] { m->ShowCharacterSelectScreenForTraining(); }));
    Analytics& analytics = Singleton<Analytics>::Instance();
    analytics.ReportPageViews(map.PageViewed);
    analytics.ReportPageViews(ladder.PageViewed);
    analytics.ReportPageViews(complete.PageViewed);
    if (BaseBar* bar = manager.baseBar)
        bar->Lead<MapScreen>(bar->mapBtn, [bar] { bar->MapPressed(); });
}

// The levels the player-level screen lists.
constexpr int LISTED_PLAYER_LEVELS = 50;

// The shop with its panels, and the player-level screen; the bottom bar's shop button and the
// top bar's level badge lead to them.
void BuildShopAndPlayerLevel(Scene& scene, const GameContent& content, MenuManager& manager) {
    std::vector<Item*> items;
    for (const auto& item : content.items.ItemPrefabs) items.push_back(item.get());
    ShopWidgets shop = ShopView::Build(scene, items, content.items.PotionPrefab,
                                       content.items.Find(ItemContent::XP_UP_NAME),
                                       content.items.Find(ItemContent::LARGE_XP_UP_NAME));
    manager.AddScreen(manager.shopScreen, *shop.screen);
    PlayerLevelMenu& level =
        PlayerLevelView::Build(scene, PlayerLevelMenu::StandardRewards(LISTED_PLAYER_LEVELS));
    manager.AddScreen(manager.playerLevelMenu, level);
    auto back = [&manager](Menu* previous) { manager.ReturnToPreviousMenu(previous); };
    shop.screen->ReturnToPreviousMenu = back;
    level.ReturnToPreviousMenu = back;
    Singleton<Analytics>::Instance().ReportPageViews(shop.screen->PageViewed);
    manager.xpUpPanel = shop.xpUpPanel;
    manager.refillEnergyPanel = shop.refillEnergyPanel;
    for (Component* panel :
         std::initializer_list<Component*>{shop.xpUpPanel, shop.refillEnergyPanel}) {
        manager.AddBackOverlay([panel] { return panel->gameObject().ActiveSelf(); },
                               [panel] { panel->gameObject().SetActive(false); });
    }
    if (BaseBar* base = manager.baseBar)
        base->Lead<ShopScreen>(base->shopBtn, [base] { base->ShopPressed(); });
}

// The results after a battle; they leave through the manager: continuing goes back to the
// ladder, or after the win that completed it to the tournament's completion screen.
void BuildEndBattleScreen(Scene& scene, const GameContent& content, MenuManager& manager) {
    GameObject& canvas = scene.CreateObject("Results");
    canvas.AddComponent<Canvas>();
    // The monster's model stands in the world, away from the battle stage and the collection's.
    GameObject& holder = scene.CreateObject("ResultsMonsterHolder");
    holder.GetTransform().SetLocalPosition({3000, -3000, 0});
    EndBattleScreen& results = EndBattleView::Build(canvas, holder);
    results.xpUpItem = content.items.Find(ItemContent::XP_UP_NAME);
    manager.AddScreen(manager.endBattleScreen, results);
    MenuManager* m = &manager;
    manager.Keep(results.ContinueRequested.Subscribe([m](const Tournament& tournament, bool done) {
        if (done)
            m->ShowTournamentCompleteScreen(tournament);
        else
            m->ShowTournamentInfoScreen(tournament);
    }));
    manager.Keep(results.RematchRequested.Subscribe(
        [m](const Tournament& tournament, int round, Monster& monster) {
            m->StartRoutine(m->ShowBattleScreen(tournament, round, monster));
        }));
    if (RefillEnergyPanel* refill = manager.refillEnergyPanel)
        manager.Keep(results.RefillRequested.Subscribe(
            [refill](Monster& monster) { refill->DisplayForMonster(monster); }));
    // The invitation's run is free: no energy is asked or spent.
    manager.Keep(results.GauntletRequested.Subscribe(
        [m](Monster& monster) { m->StartRoutine(m->ShowBattleScreenGauntlett(monster)); }));
    manager.Keep(results.MapRequested.Subscribe([m] { m->ShowMapScreen(); }));
    manager.Keep(results.InterstitialRequested.Subscribe([m] { m->ShowInterstitial(); }));
    Singleton<Analytics>::Instance().ReportPageViews(results.PageViewed);
    // A player level-up's claim opens the reward box, whose experience item may go straight to
    // the monster on show.
    std::vector<Item*> items;
    for (const auto& item : content.items.ItemPrefabs) items.push_back(item.get());
    OpenBoxPanel& box = OpenBoxView::Build(scene, items);
    manager.openBoxPanel = &box;
    box.IncreaseMonsterXP = [&results](int xp) { results.IncreaseMonsterXP(xp); };
    if (PlayerLevelBar* bar = results.playerLevelBar)
        bar->OpenBox = [m] { m->ShowOpenBoxScreen(); };
    manager.AddBackOverlay([&box] { return box.gameObject().ActiveSelf(); },
                           [&box] { box.BackPressed(); });
}

// The screen manager over the screens built before it; it takes them over at the first frame.
MenuManager& BuildMenuManager(Scene& scene, const GameContent& content, GameSceneHandles& handles) {
    GameObject& object = scene.CreateObject("MenuManager");
    // Its screens go in before Awake, which binds to them.
    object.SetActive(false);
    MenuManager& manager = object.AddComponent<MenuManager>();
    manager.AddScreen(manager.battleScreen, *handles.battleScreen);
    // The first run's explanation closes with the back key before the battle pauses.
    GauntletInfo* gauntletInfo = &handles.battleScreen->Info();
    manager.AddBackOverlay([gauntletInfo] { return gauntletInfo->IsOpen(); },
                           [gauntletInfo] { gauntletInfo->Close(); });
    MenuFrameView::Build(scene, manager);
    BuildShopAndPlayerLevel(scene, content, manager);
    // Once a quick-play battle is over, its ending stands over the battle screen: the back key
    // closes it (back to the menus, when they started it) and no longer pauses anything. A
    // training is no quick-play battle: there the back key pauses.
    QuickPlay* quickPlay = handles.quickPlay;
    BattleScreen* battle = handles.battleScreen;
    manager.AddBackOverlay(
        [&manager, quickPlay, battle] {
            return manager.CurrentMenu() == battle && !battle->Training() &&
                   !quickPlay->Harness().BattleRunning();
        },
        [quickPlay] { quickPlay->CloseEnding(); });
    // Until the map and the hatch exist, the start button's way into the game is a first battle.
    const MonsterContent& monsters = content.monsters;
    manager.StartFirstBattle = [quickPlay, &monsters] {
        ParsedBattleMatch first = ParseBattleMatch(QuickPlay::FIRST_BATTLE, monsters);
        if (first.match)
            quickPlay->PlayFromMenu(*first.match);
        else
            Log::Error("The first battle cannot be set up: " + first.error);
    };
    BindCollection(manager, handles);
    if (handles.catalogue) AddHatchOverlays(scene, manager, *handles.catalogue);
    BindCampaignScreens(scene, content, manager);
    BuildEndBattleScreen(scene, content, manager);
    KrAdRenderer& houseAd = HouseAdView::Build(scene);
    manager.AddBackOverlay([&houseAd] { return houseAd.gameObject().ActiveSelf(); },
                           [&houseAd] { houseAd.Close(); });
    for (Menu* screen : manager.Screens()) content.menus.ApplyTo(*screen);
    object.SetActive(true);
    handles.menuManager = &manager;
    return manager;
}

// The adverts hub, with the desktop's house adverts drawn over the screens: every offer of a
// rewarded video (revive, doubled coins, energy refill, doubled box) plays its sponsor slide.
void BuildAdverts(Scene& scene, MenuManager& manager, BattleScreen& battle) {
    Adverts& adverts = scene.CreateObject("Adverts").AddComponent<Adverts>();
    if (auto* house = dynamic_cast<HouseAdvertProvider*>(&adverts.Provider())) {
        BaseBar* const* bar = &manager.baseBar;
        HouseAdvertView::Build(scene, *house, [bar] {
            if (!*bar || !(*bar)->gameObject().ActiveSelf()) return 0.0f;
            RectTransform* box = (*bar)->gameObject().GetComponent<RectTransform>();
            return box ? box->SizeDelta().y : 0.0f;
        });
        manager.AddFrontBackOverlay(
            [house] { return house->Showing() != HouseAdvertProvider::Shown::None; },
            [house] { house->Close(); });
    }
    RewardedVideo* video = &adverts.Video();
    battle.GetRevivePanel().rewardedVideo = video;
    if (manager.endBattleScreen) manager.endBattleScreen->rewardedVideo = video;
    if (manager.openBoxPanel) manager.openBoxPanel->rewardedVideo = video;
    if (manager.refillEnergyPanel) manager.refillEnergyPanel->rewardedVideo = video;
    if (manager.mapScreen) manager.mapScreen->rewardedVideo = video;
}

// The start, settings and consent screens on the menus' canvas, hidden until the manager
// shows them, each with its settings from the content.
void BuildShellScreens(Scene& scene, const GameContent& content, MenuManager& manager) {
    GameObject& canvas = scene.CreateObject("Menus");
    canvas.AddComponent<Canvas>();
    StartScreen& start = ShellScreenView::BuildStartScreen(canvas);
    StartCity::Build(start.gameObject(),
                     manager.background ? manager.background->GetComponent<Image>() : nullptr);
    SettingsScreen& settings = ShellScreenView::BuildSettingsScreen(canvas);
    ConsentScreen& consent = ShellScreenView::BuildConsentScreen(canvas);
    Analytics& analytics = Singleton<Analytics>::Instance();
    analytics.ReportPageViews(start.PageViewed);
    analytics.ReportPageViews(settings.PageViewed);
    analytics.ReportPageViews(consent.PageViewed);
    for (Menu* screen : {&manager.AddScreen(manager.startScreen, static_cast<Menu&>(start)),
                         &manager.AddScreen(manager.settingsMenu, static_cast<Menu&>(settings)),
                         &manager.AddScreen(manager.consentScreen, static_cast<Menu&>(consent))})
        content.menus.ApplyTo(*screen);
}

// The daily reward's screen, and its buttons in the places the start screen and the map keep
// for them; the panel's close button and its last reward lead back to the start screen.
void BuildDailyRewardScreen(Scene& scene, const GameContent& content, MenuManager& manager) {
    DailyReward* reward = DailyReward::Instance();
    if (!reward) return;
    DailyRewardScreen& screen = DailyRewardView::Build(scene, *reward);
    content.menus.ApplyTo(manager.AddScreen(manager.dailyRewardScreen, static_cast<Menu&>(screen)));
    Singleton<Analytics>::Instance().ReportPageViews(screen.PageViewed);
    MenuManager* m = &manager;
    manager.Keep(reward->StartScreenRequested.Subscribe([m] { m->ShowStartScreen(); }));
    if (manager.startScreen)
        if (GameObject* place = manager.startScreen->gameObject().Find("Buttons/dailyRewardPlace"))
            DailyRewardView::BuildOpenButton(*place, *reward,
                                             [m] { m->ShowDailyRewardFromStart(); });
    if (manager.mapScreen)
        if (GameObject* place = manager.mapScreen->gameObject().Find("dailyRewardPlace"))
            DailyRewardView::BuildOpenButton(*place, *reward, [m] { m->ShowDailyRewardFromMap(); });
}

// The achievement records, and the desktop's games service with its screen and unlock toast.
void BuildAchievements(Scene& scene, const GameContent& content, MenuManager& manager) {
    scene.CreateObject("KrAchievementManager").AddComponent<KrAchievementManager>();
    // A gauntlet run counts once, and every enemy it brings in (the first included) once.
    if (BattleScreen* battle = manager.battleScreen) {
        manager.Keep(battle->GauntlettStarted.Subscribe(
            [] { Item::AchievementProgress.Invoke(AchievementType::PlayGauntlet, 1); }));
        manager.Keep(battle->GauntlettEnemySpawned.Subscribe(
            [] { Item::AchievementProgress.Invoke(AchievementType::BeatGautletMonster, 1); }));
    }
    AchievementsScreen& screen =
        manager.AddScreen(manager.achievementsScreen, AchievementsView::Build(scene));
    content.menus.ApplyTo(screen);
    MenuManager* m = &manager;
    screen.ReturnToPreviousMenu = [m](Menu* previous) { m->ReturnToPreviousMenu(previous); };
    Singleton<Analytics>::Instance().ReportPageViews(screen.PageViewed);
    auto* local = dynamic_cast<LocalGameServices*>(&PluginInterface::GameServicesInstance());
    if (!local) return;
    AchievementToast& toast = AchievementToast::Build(scene);
    manager.Keep(local->AchievementUnlocked.Subscribe(
        [&toast](const KrAchievementID& achievement) { toast.Show(achievement.Title); }));
    manager.Keep(local->AchievementsRequested.Subscribe([m] { m->ShowAchievementsScreen(); }));
}

// The saved-game picker on a canvas of its own, shown for the games service, and the clock
// that counts the play time a save carries.
void BuildSavedGames(Scene& scene, const GameContent& content, MenuManager& manager) {
    scene.CreateObject("PlayTimeClock").AddComponent<PlayTimeClock>();
    GameObject& canvas = scene.CreateObject("SavedGames");
    canvas.AddComponent<Canvas>();
    SavedGamesScreen& picker = SavedGamesView::Build(canvas);
    Singleton<Analytics>::Instance().ReportPageViews(picker.PageViewed);
    // No field of the manager's: only the games service's request below shows it.
    SavedGamesScreen* registered = nullptr;
    content.menus.ApplyTo(manager.AddScreen(registered, picker));

    auto* local = dynamic_cast<LocalGameServices*>(&PluginInterface::GameServicesInstance());
    if (!local) return;
    LocalGameServices& services = *local;
    manager.Keep(services.SavePickerRequested.Subscribe([&services, &picker, &manager] {
        bool saving = services.CurrentSaveMode() == LocalGameServices::SaveMode::SAVING;
        std::optional<std::filesystem::path> folder = LocalGameServices::SaveFolderPath();
        std::error_code ec;
        picker.Prepare(saving, services.SavesForPicker(),
                       folder ? std::filesystem::absolute(*folder, ec).string() : "nowhere");
        picker.SetPreviousMenu(manager.CurrentMenu());
        manager.StartRoutine(manager.ShowMenu(&picker));
    }));
    auto leave = [&manager, &picker] { manager.ReturnToPreviousMenu(picker.PreviousMenu()); };
    // The save or load first, then back: the screen behind would otherwise store what it
    // shows over what was just loaded when it is left. A load has gone on to the start screen.
    picker.Picked = [&services, &manager, &picker, leave](const std::string& name) {
        services.SavePicked(name);
        if (manager.CurrentMenu() == &picker) leave();
    };
    picker.DeleteRequested = [&services, &picker](const std::string& name) {
        services.DeleteSaveData(name);
        picker.Refresh(services.SavesForPicker());
    };
    picker.Closed = [&services, leave] {
        leave();
        services.PickerClosed();
    };
    // Every screen reads the store again when it is next shown; the start screen is the one
    // place that shows nothing a load could have changed.
    manager.Keep(services.SaveLoaded.Subscribe([&manager] { manager.ShowStartScreen(); }));
}

}  // namespace

bool GameSceneHandles::ShowBattle(const BattleMatch& match) const {
    return quickPlay->Play(match);
}

void AddGameSceneSteps(SceneLoader& loader, GameSceneBuild& build) {
    GameSceneBuild* b = &build;
    Scene* scene = &build.game.GetScene();
    loader.Add("save keys", 2, [b, scene] { BuildSaveObjects(*scene, b->content); });
    loader.Add("sounds and music", 3, [scene] { BuildSoundObjects(*scene); });
    loader.Add("message box", 8, [scene] { BuildNotices(*scene); });
    loader.Add("notifications", 1, [scene] {
        scene->CreateObject("NotificationManager").AddComponent<NotificationManager>();
    });
    loader.Add("battle screen", 4, [b] { BuildBattleScreen(*b); });
    loader.Add("status visuals", 3, [b] { BuildBattleTemplates(*b); });
    loader.Add("battle view", 80, [b] { BuildBattleView(*b); });
    loader.Add("stage template", 37, [b] { BuildQuickPlayStage(*b); });
    loader.Add("training stage", 30, [b] { BuildTrainingStage(*b); });
    loader.Add("quick play", 14, [b] { BuildQuickPlay(*b); });
    loader.Add("collection records", 1000, [b, scene] {
        CollectionRecords records =
            BuildCollectionRecords(*scene, b->content.monsters, b->content.campaign);
        b->handles.catalogue = records.catalogue;
        b->handles.tournaments = records.tournaments;
    });
    loader.Add("gauntlet", 30, [b] { BuildGauntlett(*b); });
    loader.Add("timers", 5, [b, scene] {
        BuildProgression(*scene, b->handles.catalogue->AllMonsters(), b->content.dailyRewards);
    });
    loader.Add("collection screens", 40, [b, scene] {
        CollectionScreens screens = BuildCollectionScreens(*scene);
        b->handles.characterSelectScreen = screens.select;
        b->handles.characterInfoScreen = screens.info;
        b->handles.evolveMonsterPanel = screens.evolve;
    });
    // Each screen adds its step here, one line a screen, after the battle wing it may reach.
    loader.Add("screen manager", 10,
               [b, scene] { BuildMenuManager(*scene, b->content, b->handles); });
    loader.Add("adverts", 2, [b, scene] {
        BuildAdverts(*scene, *b->handles.menuManager, *b->handles.battleScreen);
    });
    loader.Add("start, settings and consent screens", 6,
               [b, scene] { BuildShellScreens(*scene, b->content, *b->handles.menuManager); });
    loader.Add("daily reward screen", 4,
               [b, scene] { BuildDailyRewardScreen(*scene, b->content, *b->handles.menuManager); });
    loader.Add("achievements", 2,
               [b, scene] { BuildAchievements(*scene, b->content, *b->handles.menuManager); });
    loader.Add("saved games", 2,
               [b, scene] { BuildSavedGames(*scene, b->content, *b->handles.menuManager); });
    // The first screen reports its page view at once: the set-up is over by then.
    loader.Add("analytics", 1, [] { Singleton<Analytics>::Instance().FinishSetUp(); });
}

GameSceneHandles BuildGameScene(Game& game, const GameContent& content,
                                const StageTemplateData* stage) {
    GameSceneBuild build(game, content);
    build.stage = stage;
    SceneLoader loader;
    AddGameSceneSteps(loader, build);
    loader.RunAll();
    return build.handles;
}

}  // namespace klonky
