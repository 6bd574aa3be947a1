/*
 * Moves the game from one full screen to the next and keeps the bars, background, banner, music
 * and fade in step with the screen on show. Most Show methods prepare a screen, with its way back
 * and its data, and hand it to StartMenu; ShowMenu then plays the fade if it is a battle and ends
 * in FinishSwitch, where currentMenu changes once Start has picked the first screen. A finished
 * battle returns through ResultsRoute, which turns its outcome into a call for the results screen.
 * Panels open over the current screen and leave currentMenu alone, so BackPressed looks through
 * them before it reaches the screen.
 */
#include "game/shell/MenuManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/render/Presentation.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/hud/BattleIntroLines.h"
#include "game/campaign/CompletedTournamentScreen.h"
#include "game/campaign/MapScreen.h"
#include "game/campaign/TournamentInfoScreen.h"
#include "game/campaign/Tournaments.h"
#include "game/collection/CharacterInfoScreen.h"
#include "game/collection/CharacterSelectScreen.h"
#include "game/collection/EvolveMonsterPanel.h"
#include "game/hatching/HatchPanel.h"
#include "game/hatching/HatchPanelMonsterSelect.h"
#include "game/hatching/MonsterPrefabs.h"
#include "game/items/shop/ShopScreen.h"
#include "game/monsters/Monster.h"
#include "game/persistence/SaveData.h"
#include "game/progression/PlayerLevelMenu.h"
#include "game/results/EndBattleScreen.h"
#include "game/results/OpenBoxPanel.h"
#include "game/services/KrConsentForm.h"
#include "game/services/NativeBridge.h"
#include "game/services/PluginInterface.h"
#include "game/services/achievements/AchievementsScreen.h"
#include "game/services/achievements/KrAchievementManager.h"
#include "game/services/adverts/Adverts.h"
#include "game/services/adverts/BannerAdvert.h"
#include "game/services/games/GameServices.h"
#include "game/services/houseads/HouseAdView.h"
#include "game/services/houseads/KrHouseAdManager.h"
#include "game/shell/BGMManager.h"
#include "game/shell/BaseBar.h"
#include "game/shell/ConsentScreen.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/TopBar.h"

namespace klonky {

const FieldList<MenuManager>& MenuManager::Fields() {
    static const FieldList<MenuManager> fields{};
    return fields;
}

MenuManager* MenuManager::Instance() {
    return Singleton<MenuManager>::Registered();
}

// These overlays are asked after the character info panel, in the order they were added, and the
// first open one takes the key. Both functions stay in the list, so whatever they capture must
// live as long as a back press can come.
void MenuManager::AddBackOverlay(std::function<bool()> open, std::function<void()> back) {
    backOverlays.push_back({std::move(open), std::move(back)});
}

// Asked before the character info panel: for overlays that can lie on top of it.
void MenuManager::AddFrontBackOverlay(std::function<bool()> open, std::function<void()> back) {
    frontOverlays.push_back({std::move(open), std::move(back)});
}

void MenuManager::Awake() {
    Singleton<MenuManager>::Register(this);
    // The window front-end paces its frames to the display, which is the 60 asked for here.
    if (AudioDevice* audio = AudioDevice::Instance()) audio->SetMasterVolume(SaveData::Volume());
    PluginInterface::Service<KrHouseAdManager>("KrHouseAdManager").GetXMLFromServer(true);
    if (UiSystem* ui = UiSystem::Instance())
        backKey = ui->Input().BackPressed.Subscribe([this] { BackPressed(); });
    // The battle screen asks for the bar by event. The link is made only here, so battleScreen
    // must be set before Awake runs.
    if (battleScreen) {
        topBarRequested = battleScreen->TopBarRequested.Subscribe([this](bool shown) {
            if (shown)
                ShowTop();
            else
                HideTop();
        });
    }
}

void MenuManager::Start() {
    // A banner set before the first frame is kept, and then CreateAll is not called from here.
    if (!banner) {
        Adverts& adverts = PluginInterface::Service<Adverts>("Adverts");
        adverts.CreateAll();
        banner = &adverts.Banner();
    }
    if (!consentForm) {
        // Made here, the consent manager starts asking where the player is.
        consentForm = &PluginInterface::Service<KrConsentForm>("KrConsentForm");
        // Both callbacks and the subscription are in place before Show runs, so a question or an
        // answer that comes during Show already finds its receiver.
        consentForm->startShowing = [this] { return IsStartShowing(); };
        consentForm->showConsentScreen = [this] { ShowConsentScreen(); };
        consentForwarded = consentForm->ConsentForwarded.Subscribe([](const AdvertConsent& c) {
            PluginInterface::Service<Adverts>("Adverts").SetConsent(c);
        });
        consentForm->Show();
    }
    GameServices& games = PluginInterface::GameServicesInstance();
    games.Create();
    KrAchievementManager::Instance();
    games.SignIn();
    if (BGMManager* music = BGMManager::Instance()) music->SwitchBGM(BGMManager::BGM::MENU);
    // An entry point that put a screen up before the first frame (quick play's battle) keeps
    // it; otherwise the game opens on the start screen.
    Menu* first = startScreen;
    // With several screens active the last one in the list wins, and the next loop switches the
    // others off, so the game starts with one screen live.
    for (Menu* screen : screens)
        if (screen->gameObject().ActiveSelf()) first = screen;
    for (Menu* screen : screens)
        if (screen != first) screen->gameObject().SetActive(false);
    if (!first) return;
    first->gameObject().SetActive(true);
    currentMenu = first;
    // The background is built shown for the start screen; a battle put up first would sit
    // behind it.
    if (background) background->SetActive(first->cameraSettings.ShowBackground);
    // This only ever hides the bars, for a player without a monster; otherwise they stay as they
    // were built. The next switch sets them from its screen's settings.
    if (!SaveData::HatchedFirstMonster()) SetBarShown(false, false);
    // The first screen does not pass through FinishSwitch, so the start screen's hook is called by
    // hand. A screen put up by an entry point does not get the call here.
    if (first == startScreen) first->MyEnable();
}

void MenuManager::Update() {
    // During the fade into a battle the old screen is still the current one, so it keeps getting
    // its updates until FinishSwitch replaces it.
    if (currentMenu) currentMenu->MyUpdate();
}

void MenuManager::OnDestroy() {
    // The handlers hold this manager's pointer, so they are cut off before it goes.
    backKey.Reset();
    topBarRequested.Reset();
    consentForwarded.Reset();
    links.clear();
    Singleton<MenuManager>::Unregister(this);
}

// A null menu, or the one already current, ends in ShowMenu without any change. A battle takes
// several frames to come up, so code after this call must not assume that currentMenu has moved.
void MenuManager::StartMenu(Menu* menu) {
    StartRoutine(ShowMenu(menu));
}

void MenuManager::ShowStartScreen() {
    StartMenu(startScreen);
}

void MenuManager::ShowSettingsScreen() {
    // The way back has to be taken before the switch, because FinishSwitch overwrites currentMenu
    // with the new screen.
    if (settingsMenu) settingsMenu->SetPreviousMenu(currentMenu);
    StartMenu(settingsMenu);
}

void MenuManager::ShowConsentScreen() {
    if (consentScreen) consentScreen->SetPreviousMenu(currentMenu);
    StartMenu(consentScreen);
}

void MenuManager::ShopShopScreen() {
    if (shopScreen) shopScreen->SetPreviousMenu(currentMenu);
    StartMenu(shopScreen);
}

void MenuManager::ShowPlayerLevelMenu() {
    if (playerLevelMenu) playerLevelMenu->SetPreviousMenu(currentMenu);
    StartMenu(playerLevelMenu);
}

// Leaves the screen's way back as it was, unlike the methods above.
void MenuManager::ShowDailyRewardFromStart() {
    StartMenu(dailyRewardScreen);
}

void MenuManager::ShowDailyRewardFromMap() {
    StartMenu(dailyRewardScreen);
}

void MenuManager::ShowAchievementsScreen() {
    if (!achievementsScreen) return;
    achievementsScreen->SetPreviousMenu(currentMenu);
    StartMenu(achievementsScreen);
}

// Picks one of three ways: without a hatched monster the hatch panel opens over the current
// screen; with one but no map screen the StartFirstBattle hook runs, if set; otherwise the map
// opens with no tournament named. The overload that takes a tournament does not check for a
// hatched monster.
void MenuManager::ShowMapScreen() {
    if (!SaveData::HatchedFirstMonster()) {
        Log::Info("SHOW MONSTER MENU");
        ShowMonsterMenu(false);
        return;
    }
    Log::Info("SHOW TOURNAMENT MENU");
    if (!mapScreen) {
        if (StartFirstBattle) StartFirstBattle();
        return;
    }
    mapScreen->SetTournament(nullptr, false);
    StartMenu(mapScreen);
}

void MenuManager::ShowMonsterMenu(bool forceFreeHatch) {
    if (hatchPanel) hatchPanel->Show(forceFreeHatch);
}

void MenuManager::ShowMonsterMenuMonsterSelect(Monster& monster) {
    if (!hatchPanelMonsterSelect) return;
    hatchPanelMonsterSelect->SetMonsterInfo(monster);
    hatchPanelMonsterSelect->Show(false);
}

bool MenuManager::HatchOverlayOpen() const {
    return (hatchPanel && hatchPanel->IsOpen()) ||
           (hatchPanelMonsterSelect && hatchPanelMonsterSelect->IsOpen());
}

// An egg waiting to be hatched is offered after every switch until it is.
void MenuManager::PromptFreeEgg() {
    if (SaveData::FreeEggs() <= 0 || HatchOverlayOpen()) return;
    // Only an answer opens the hatch panel. A back press dismisses the box without one, so the egg
    // stays unhatched and is offered again at the next switch.
    KrMsgBox::Show(
        "Free Egg", "Oh wow you've earned an egg, lets hatch it to see what monster it is",
        KrMsgBoxType::OK, [this](KrMsgBoxResponse) { ShowMonsterMenu(false); }, true);
}

void MenuManager::ShowMapScreen(const Tournament& tournament, bool panToRight) {
    if (!mapScreen) return;
    // Set before the switch, so the tournament is in place when FinishSwitch calls the map's
    // MyEnable.
    mapScreen->SetTournament(&tournament, panToRight);
    StartMenu(mapScreen);
}

void MenuManager::ShowTournamentInfoScreen(const Tournament& tournament) {
    if (!tournamentScreen) return;
    // Coming from a battle or its results, the old way back is kept. After map, info, battle,
    // results and info again, back still leads to the map and not to the finished fight.
    if (!currentMenu || (currentMenu != endBattleScreen && currentMenu != battleScreen))
        tournamentScreen->SetPreviousMenu(currentMenu);
    if (battleScreen) battleScreen->ClearBattle();
    tournamentScreen->SetTournament(tournament);
    StartMenu(tournamentScreen);
}

void MenuManager::ShowTournamentCompleteScreen(const Tournament& tournament) {
    if (!tournamentCompleteScreen) return;
    // Its showing must not read the tournament, which arrives after.
    StartMenu(tournamentCompleteScreen);
    tournamentCompleteScreen->SetTournament(tournament);
}

void MenuManager::ShowCharacterSelectScreen(const Tournament* tournament, int roundNumber) {
    if (!characterSelectScreen) return;
    characterSelectScreen->SetPreviousMenu(currentMenu);
    // Rounds, training and the gauntlet share this one screen, so each of the three entry methods
    // sets its mode before the switch; a new entry that skipped this would show the mode used
    // last.
    characterSelectScreen->SetRoundInfo(tournament, roundNumber);
    // Already on show, the switch does nothing: the grid is filled for the new mode here.
    if (currentMenu == characterSelectScreen) characterSelectScreen->FillMonsterScroll();
    StartMenu(characterSelectScreen);
}

void MenuManager::ShowCharacterSelectScreenForTraining() {
    if (!characterSelectScreen) return;
    characterSelectScreen->SetPreviousMenu(currentMenu);
    characterSelectScreen->SetTrainingMode();
    if (currentMenu == characterSelectScreen) characterSelectScreen->FillMonsterScroll();
    StartMenu(characterSelectScreen);
}

// Opens a panel over the current screen, so there is no switch and no way back to set; BackPressed
// closes it. The unnamed flag has no effect.
void MenuManager::ShowCharacterInfoScreen(const Tournament* tournament, int roundNumber,
                                          Monster& monster, bool, bool showClose) {
    if (!characterInfoPanel) return;
    characterInfoPanel->SetMonsterInfo(monster, tournament, roundNumber, showClose);
    characterInfoPanel->Show();
}

void MenuManager::ShowCharacterSelectScreenForGauntlett() {
    if (!characterSelectScreen) return;
    characterSelectScreen->SetPreviousMenu(currentMenu);
    characterSelectScreen->SetGauntlettMode();
    if (currentMenu == characterSelectScreen) characterSelectScreen->FillMonsterScroll();
    StartMenu(characterSelectScreen);
}

void MenuManager::ShowCharacterInfoScreenGauntlett(Monster& monster) {
    if (!characterInfoPanel) return;
    characterInfoPanel->SetMonsterInfoGauntlett(monster);
    characterInfoPanel->Show();
}

void MenuManager::RefreshMonsterSelectScroll() {
    if (characterSelectScreen) characterSelectScreen->RefreshScroll();
}

// The battle is set up while the old screen is still visible, and the fade follows. Tournament and
// monster are passed by reference and used only before the wait, so they must be alive when the
// routine first runs. If the battle screen is already current, ShowMenu returns at once and the
// new battle appears without a fade.
Routine MenuManager::ShowBattleScreen(const BattleTournament& tournament, int roundNumber,
                                      Monster& monster) {
    if (!battleScreen) co_return;
    battleScreen->ClearBattle();
    // A campaign round ends on the results screen; quick play keeps its own ending.
    if (dynamic_cast<const Tournament*>(&tournament)) battleScreen->results = &resultsRoute;
    battleScreen->SetUpBattle(tournament, roundNumber, monster);
    co_await ShowMenu(battleScreen);
}

Routine MenuManager::ShowBattleScreenGauntlett(Monster& monster) {
    if (!battleScreen) co_return;
    battleScreen->ClearBattle();
    battleScreen->results = &resultsRoute;
    battleScreen->SetUpGauntlett(monster);
    co_await ShowMenu(battleScreen);
}

Routine MenuManager::ShowBattleScreenTraining(Monster& monster) {
    if (!battleScreen) co_return;
    battleScreen->ClearBattle();
    battleScreen->results = &resultsRoute;
    battleScreen->SetUpTraining(monster);
    co_await ShowMenu(battleScreen);
}

void MenuManager::ClearEndedBattle() {
    // Only the battle on show has ended; one still fading in is left alone.
    if (battleScreen && currentMenu == battleScreen && !menuTransition) battleScreen->ClearBattle();
}

// The result carries a read-only tournament pointer, while the results screen needs one it can
// change. The loop finds the campaign's own object by address, so an equal copy of a tournament
// would not match and its results would only be logged.
void MenuManager::ShowEndBattleScreen(const TournamentResult& result) {
    ClearEndedBattle();
    // The campaign's own record: its progress moves on with the win.
    Tournament* tournament = nullptr;
    if (Tournaments* campaign = Tournaments::Instance())
        for (Tournament* t : campaign->TournamentList)
            if (t == result.tournament) tournament = t;
    if (!endBattleScreen || !tournament || !result.monsterPrefab) {
        Log::Warning("The results of a round that is not the campaign's are not shown");
        return;
    }
    // Until a consent choice is made, the consent screen comes first: it keeps the result and has
    // the results screen as its way back. The result holds pointers, so the monster template and
    // the tournament must still exist when it is used. If consentScreen is not a ConsentScreen,
    // the results show directly.
    if (!KrConsentForm::HasPickedConsent()) {
        if (auto* consent = dynamic_cast<ConsentScreen*>(consentScreen)) {
            consent->SetPreviousMenu(endBattleScreen);
            consent->SaveEndBattleScreen(result);
            StartMenu(consent);
            return;
        }
    }
    // The switch is started before the data is set, in all three results methods, so the results
    // screen's MyEnable must not rely on the data of this round.
    StartMenu(endBattleScreen);
    endBattleScreen->SetTournamentMonsters(*result.monsterPrefab, result.defeated, *tournament,
                                           result.roundNumber);
}

void MenuManager::ShowEndBattleScreen(Monster& monsterPrefab,
                                      const std::vector<const Monster*>& enemies) {
    ClearEndedBattle();
    if (!endBattleScreen) return;
    StartMenu(endBattleScreen);
    endBattleScreen->SetMonsters(monsterPrefab, enemies);
}

void MenuManager::ShowEndTrainingScreen(Monster& monsterPrefab, int score, int xpCandies) {
    ClearEndedBattle();
    if (!endBattleScreen) return;
    StartMenu(endBattleScreen);
    endBattleScreen->SetTraining(monsterPrefab, score, xpCandies);
}

void MenuManager::ShowOpenBoxScreen() {
    if (openBoxPanel) openBoxPanel->gameObject().SetActive(true);
}

// Full-screen adverts start only once the campaign's first tournament is completed; with no
// campaign or an empty list nothing is shown.
void MenuManager::ShowInterstitial() {
    Tournaments* campaign = Tournaments::Instance();
    if (!campaign || campaign->TournamentList.empty() ||
        !campaign->TournamentList.front()->Completed())
        return;
    Adverts& adverts = PluginInterface::Service<Adverts>("Adverts");
    if (adverts.Interstitial().IsInterstitialReady()) {
        adverts.Interstitial().ShowIntersitial();
        return;
    }
    // No interstitial: our own house advert takes its place.
    if (HouseAdView* houseAd = scene().FindObjectOfType<HouseAdView>(true))
        houseAd->gameObject().SetActive(true);
    else
        Log::Info("No interstitial loaded and no house advert to show");
}

// Reduces the fight to a yes or no: a monster at 0 health counts as defeated, one with 1 left does
// not. The result then holds nothing that points to the fighting monster.
void MenuManager::ResultsRoute::ShowEndBattleScreen(Monster& monsterPrefab, Monster& myMonster,
                                                    Monster& /*enemyMonster*/,
                                                    const BattleTournament& tournament,
                                                    int roundNumber) {
    // Read before the battle is cleared: the fighting monster goes with it.
    manager.ShowEndBattleScreen(
        TournamentResult{&monsterPrefab, myMonster.CurrentHealth() <= 0, &tournament, roundNumber});
}

// Only the list is copied, not the monsters it points to, so those must outlive the cleared
// battle.
void MenuManager::ResultsRoute::ShowEndBattleScreenGauntlett(
    Monster& monsterPrefab, Monster& /*myMonster*/, const std::vector<const Monster*>& enemies) {
    // A copy: the list belongs to the battle being cleared.
    std::vector<const Monster*> met = enemies;
    manager.ShowEndBattleScreen(monsterPrefab, met);
}

void MenuManager::ResultsRoute::ShowEndTrainingScreen(Monster& monsterPrefab,
                                                      Monster& /*myMonster*/, int score,
                                                      int xpCandies) {
    manager.ShowEndTrainingScreen(monsterPrefab, score, xpCandies);
}

// A screen without a way back passes null here, and ShowMenu then leaves everything as it is.
void MenuManager::ReturnToPreviousMenu(Menu* previousMenu) {
    StartMenu(previousMenu);
}

// Holds only until the next switch, where FinishSwitch sets the bar from the new screen's
// settings.
void MenuManager::ShowTop() {
    if (topBar) topBar->gameObject().SetActive(true);
}

void MenuManager::HideTop() {
    if (topBar) topBar->gameObject().SetActive(false);
}

// Empty until Start has chosen the first screen.
std::string MenuManager::GetCurrentScreenName() const {
    return currentMenu ? currentMenu->gameObject().Name() : std::string();
}

// One press closes one thing, from the front to the back: message box, front overlays, character
// info panel, back overlays, and last the screen. With a box over the info panel, the first press
// drops the box and the second closes the panel. CanPressBack guards only the screen itself, so
// overlays close even where the screen refuses the key.
void MenuManager::BackPressed() {
    if (KrMsgBox::IsShowingDialog()) {
        Log::Info("Dismiss");
        KrMsgBox::Dismiss();
        return;
    }
    for (BackOverlay& overlay : frontOverlays) {
        if (overlay.open()) {
            overlay.back();
            return;
        }
    }
    if (characterInfoPanel && characterInfoPanel->IsOpen()) {
        characterInfoPanel->Close();
        return;
    }
    for (BackOverlay& overlay : backOverlays) {
        if (overlay.open()) {
            overlay.back();
            return;
        }
    }
    if (!currentMenu) return;
    if (currentMenu->cameraSettings.CanPressBack) currentMenu->BackPressed();
}

void MenuManager::AskToRate() {
    if (SaveData::AskedToRate()) return;
    const std::string enjoying = "Are you enjoying this game?";
    // The second question is queued from the first one's callback, so it comes up only after a
    // YES.
    KrMsgBox::Show(enjoying, enjoying, KrMsgBoxType::YES_NO, [](KrMsgBoxResponse answer) {
        if (answer != KrMsgBoxResponse::YES) return;
        const std::string rate = "Would you rate this game 5 Star?";
        KrMsgBox::Show(rate, rate + "\n<sprite=4><sprite=4><sprite=4><sprite=4><sprite=4>",
                       KrMsgBoxType::YES_NO, [](KrMsgBoxResponse second) {
                           if (second == KrMsgBoxResponse::YES) NativeBridge::OpenStoreToRate();
                       });
    });
    // Show only queues the question, so this is saved before any answer. A NO or a dismissed box
    // therefore also counts as asked, and the question does not come back.
    SaveData::SetAskedToRate(true);
}

Routine MenuManager::ShowMenu(Menu* menu) {
    if (!menu || menu == currentMenu) co_return;
    // The music changes before the fade, so a battle's music already plays while the old screen is
    // darkening.
    if (BGMManager* music = BGMManager::Instance())
        music->SwitchBGM(menu->cameraSettings.backgroundSound);
    if (menu == battleScreen) {
        menuTransition = true;
        if (fadeOverlay) fadeOverlay->gameObject().SetActive(true);
        float elapsed = 0.0f;
        // The cutoff is the elapsed time itself, and the end is tested after the wait, so the last
        // value gets a frame of its own. With frames of 0.25 s and a fade time of 1 s, say, the
        // values are 0.25, 0.5, 0.75 and 1, and the loop ends after the frame that drew 1.
        while (true) {
            elapsed += Time::DeltaTime();
            SetCutoff(elapsed);
            co_await NextFrame();
            if (elapsed >= BATTLE_FADE_TIME) break;
        }
        menuTransition = false;
        if (fadeOverlay) fadeOverlay->gameObject().SetActive(false);
    }
    FinishSwitch(menu);
}

// Runs without a wait, so the old screen goes and the new one comes within the same frame.
void MenuManager::FinishSwitch(Menu* menu) {
    const MenuSettings& settings = menu->cameraSettings;
    UpdateBanner(settings);
    if (IntroLines) IntroLines->gameObject().SetActive(settings.PlayLines);
    // A battle covers the overlays it was started from.
    if (menu == battleScreen && characterInfoPanel)
        characterInfoPanel->gameObject().SetActive(false);
    if (currentMenu) {
        // Hidden first and told second, as Menu promises for MyDisable.
        currentMenu->gameObject().SetActive(false);
        currentMenu->MyDisable();
    }
    // Changed before the hook below, so a MyEnable that asks for the current screen gets the new
    // one.
    currentMenu = menu;
    if (baseBar) baseBar->SetCurrentScreen(menu);
    // While the egg stage is up, a screen other than the battle becomes current and gets its hook
    // but stays hidden, and so does the background.
    menu->gameObject().SetActive(!eggStageShown || menu == battleScreen);
    menu->MyEnable();
    // Comes after MyEnable, so the screen's settings win over anything its hook did to the bars.
    SetBarShown(settings.ShowTopBar, settings.ShowBaseBar);
    if (background) background->SetActive(settings.ShowBackground && !eggStageShown);
    if (topBar) topBar->EnableBackButton(settings.CanPressBack);
    PromptFreeEgg();
    // The battle fade leaves the cutoff at its end value; without this reset the next fade would
    // start from there.
    SetCutoff(0.0f);
    EvolveCheck();
}

void MenuManager::EvolveCheck() {
    MonsterPrefabs* catalogue = MonsterPrefabs::Instance();
    if (!evolveMonsterPanel || !catalogue) return;
    // One a switch: a second monster due waits for the next.
    if (Monster* due = EvolveMonsterPanel::FirstDueToEvolve(catalogue->AllMonsters()))
        evolveMonsterPanel->EvolveMonster(*due, catalogue->AllMonsters());
}

// Ends in one of three states: banner just brought up, with the adjuster and icon panel switched
// on; banner already up and wanted, left alone; or no banner, with the room it took given back. A
// wanted banner that fails to appear falls through to the last.
void MenuManager::UpdateBanner(const MenuSettings& settings) {
    bool showing = banner && banner->isShowing();
    if (settings.showAdMobBanner && banner && !showing) {
        banner->ShowBanner();
        // The screen height goes in before the banner height is asked for, and the adjuster gets
        // its size before it is made active.
        if (Presentation* presentation = Presentation::Instance())
            banner->SetScreenHeight(presentation->GetRenderer().OutputSize().y);
        if (adAdjuster) adAdjuster->SetMinHeight(float(banner->GetBannerHeight(ADJUSTER_OFFSET)));
        // Asked again, since ShowBanner may not have brought the banner up; room is made only for
        // one that is really there.
        if (banner->isShowing()) {
            if (adAdjuster) adAdjuster->gameObject().SetActive(true);
            if (bannerAdIconPanel) bannerAdIconPanel->SetActive(true);
            return;
        }
    }
    if (settings.showAdMobBanner && banner && banner->isShowing()) return;
    if (banner) banner->HideBanner();
    if (adAdjuster) adAdjuster->gameObject().SetActive(false);
    if (bannerAdIconPanel) bannerAdIconPanel->SetActive(false);
}

void MenuManager::SetCutoff(float value) {
    // The material and the overlay each hold the value, so cutoff changes go through here to keep
    // the two equal.
    fadeMaterial.SetFloat(FadeMaterial::CUTOFF, value);
    if (fadeOverlay) fadeOverlay->SetCutoff(value);
}

void MenuManager::SetBarShown(bool top, bool base) {
    if (topBar) topBar->gameObject().SetActive(top);
    if (baseBar) baseBar->gameObject().SetActive(base);
}

}  // namespace klonky
