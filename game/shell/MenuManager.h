#pragma once
// The game scene's one screen manager: it owns the screens and the frame pieces around them
// (the two bars, the background, the banner, the speed lines, the fade), switches screens,
// keeps the frame pieces in line with the screen on show and routes the back key.
// A screen joins with one registration: a field below and an AddScreen call where the scene is
// built; an overlay that takes the back key before the screen joins with AddBackOverlay.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/battle/BattleResults.h"
#include "game/shell/FadeMaterial.h"
#include "game/shell/Menu.h"
#include "game/shell/TournamentResult.h"

namespace klonky {

class AchievementsScreen;
class BannerAdvert;
class KrConsentForm;
class BaseBar;
class BattleIntroLines;
class BattleScreen;
class BattleTournament;
class CharacterInfoScreen;
class CharacterSelectScreen;
class CompletedTournamentScreen;
class EndBattleScreen;
class EvolveMonsterPanel;
class FadeOverlay;
class GameObject;
class HatchPanel;
class HatchPanelMonsterSelect;
class LayoutElement;
class MapScreen;
class Monster;
class OpenBoxPanel;
class PlayerLevelMenu;
class RefillEnergyPanel;
class ShopScreen;
class TopBar;
class Tournament;
class TournamentInfoScreen;
class XPUpPanel;

class MenuManager : public Behaviour<MenuManager> {
  public:
    static constexpr float TRANSITION_TIME = 0.3f;
    // The fade into a battle.
    static constexpr float BATTLE_FADE_TIME = 1.0f;
    static constexpr int TARGET_FRAME_RATE = 60;
    // What the banner's height is measured with: room for the adjuster, and for its icon.
    static constexpr int ADJUSTER_OFFSET = 40;
    static constexpr int BANNER_ICON_OFFSET = 35;

    // Nothing is declared: the manager is built once with the scene, never copied.
    static const FieldList<MenuManager>& Fields();
    static MenuManager* Instance();

    // Full screens.
    Menu* startScreen = nullptr;
    BattleScreen* battleScreen = nullptr;
    Menu* settingsMenu = nullptr;
    Menu* consentScreen = nullptr;
    CharacterSelectScreen* characterSelectScreen = nullptr;
    TournamentInfoScreen* tournamentScreen = nullptr;
    CompletedTournamentScreen* tournamentCompleteScreen = nullptr;
    MapScreen* mapScreen = nullptr;
    // The results screen: coming back from it (or from the battle) keeps the ladder's way back.
    EndBattleScreen* endBattleScreen = nullptr;
    Menu* dailyRewardScreen = nullptr;

    // Overlays over the current screen.
    CharacterInfoScreen* characterInfoPanel = nullptr;
    EvolveMonsterPanel* evolveMonsterPanel = nullptr;

    ShopScreen* shopScreen = nullptr;
    PlayerLevelMenu* playerLevelMenu = nullptr;
    AchievementsScreen* achievementsScreen = nullptr;
    // Panels the monster information screen opens over itself.
    XPUpPanel* xpUpPanel = nullptr;
    RefillEnergyPanel* refillEnergyPanel = nullptr;

    // The player level-up's reward box, over the results.
    OpenBoxPanel* openBoxPanel = nullptr;

    // Overlays over the current screen.
    HatchPanel* hatchPanel = nullptr;
    HatchPanelMonsterSelect* hatchPanelMonsterSelect = nullptr;

    // Frame pieces; any may be missing (a test builds only what it looks at).
    TopBar* topBar = nullptr;
    BaseBar* baseBar = nullptr;
    GameObject* background = nullptr;
    GameObject* bannerAdIconPanel = nullptr;
    LayoutElement* adAdjuster = nullptr;
    BattleIntroLines* IntroLines = nullptr;
    BannerAdvert* banner = nullptr;
    // The full-screen fade draws this material; its "_Cutoff" goes 0 to 1 into a battle.
    FadeMaterial fadeMaterial;
    FadeOverlay* fadeOverlay = nullptr;

    // Puts a screen in the manager's care: it is hidden at start-up with the others.
    template <typename T>
    T& AddScreen(T*& field, T& screen) {
        field = &screen;
        screens.push_back(&screen);
        return screen;
    }
    const std::vector<Menu*>& Screens() const { return screens; }
    // An overlay over the current screen that takes the back key while `open` holds, ahead of
    // the screen; overlays are asked in the order they were added.
    void AddBackOverlay(std::function<bool()> open, std::function<void()> back);
    // One over everything, the message box aside (a full-screen advert): asked first.
    void AddFrontBackOverlay(std::function<bool()> open, std::function<void()> back);
    // Holds a binding between a screen and the manager for the manager's life.
    void Keep(Subscription link) { links.push_back(std::move(link)); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowStartScreen();
    void ShowSettingsScreen();
    void ShowConsentScreen();
    void ShopShopScreen();
    void ShowPlayerLevelMenu();
    // The daily reward's screen, from the start screen's button or the map's; either way its
    // close button leads to the start screen.
    void ShowDailyRewardFromStart();
    void ShowDailyRewardFromMap();
    void ShowAchievementsScreen();
    // The way into the game from the start screen. A player who has not hatched yet gets the
    // first hatch, which cannot be closed; one who has gets the map at the first tournament
    // not yet complete.
    void ShowMapScreen();
    // The map at `tournament`, panning on to the next one when `panToRight`.
    void ShowMapScreen(const Tournament& tournament, bool panToRight);
    // The ladder of `tournament`; the way back is kept when coming from a battle or its results.
    void ShowTournamentInfoScreen(const Tournament& tournament);
    void ShowTournamentCompleteScreen(const Tournament& tournament);
    // The hatch overlay; forceFreeHatch changes nothing (the save decides what it offers).
    void ShowMonsterMenu(bool forceFreeHatch);
    // The hatch overlay on a species the player does not own yet, from the collection.
    void ShowMonsterMenuMonsterSelect(Monster& monster);
    bool HatchOverlayOpen() const;
    // An egg's stage is up: the screen on show steps aside for it, one switched to meanwhile too.
    void SetEggStageShown(bool shown) { eggStageShown = shown; }
    bool EggStageShown() const { return eggStageShown; }
    // The collection, for a round of `tournament` (none: browsing).
    void ShowCharacterSelectScreen(const Tournament* tournament, int roundNumber);
    // The collection, to pick the monster that trains.
    void ShowCharacterSelectScreenForTraining();
    // The monster's information overlay for a round (none: no fight); `ignorePrevious` is
    // kept for the callers' sake and changes nothing.
    void ShowCharacterInfoScreen(const Tournament* tournament, int roundNumber, Monster& monster,
                                 bool ignorePrevious, bool showClose);
    void RefreshMonsterSelectScroll();
    // The collection, for a gauntlet run; and a monster's information overlay in its gauntlet
    // form, whose fight costs the run's energy.
    void ShowCharacterSelectScreenForGauntlett();
    void ShowCharacterInfoScreenGauntlett(Monster& monster);
    // Resumable: the battle is set up at once, the switch ends after the fade.
    Routine ShowBattleScreen(const BattleTournament& tournament, int roundNumber, Monster& monster);
    // Resumable, as ShowBattleScreen: a gauntlet run with `monster`.
    Routine ShowBattleScreenGauntlett(Monster& monster);
    // The training game with `monster`; it ends on the results' training form.
    Routine ShowBattleScreenTraining(Monster& monster);
    // A campaign round's results: after the consent question while it is still open.
    void ShowEndBattleScreen(const TournamentResult& result);
    // A gauntlet run's results.
    void ShowEndBattleScreen(Monster& monsterPrefab, const std::vector<const Monster*>& enemies);
    void ShowEndTrainingScreen(Monster& monsterPrefab, int score, int xpCandies);
    // The reward box of a player level-up, over the results screen.
    void ShowOpenBoxScreen();
    // An interstitial once the first tournament is complete.
    void ShowInterstitial();
    void ReturnToPreviousMenu(Menu* previousMenu);
    void ShowTop();
    void HideTop();

    bool IsStartShowing() const { return currentMenu && currentMenu == startScreen; }
    bool StartingBattle() const { return menuTransition; }
    std::string GetCurrentScreenName() const;
    Menu* CurrentMenu() const { return currentMenu; }

    // The back key, from the keyboard, the gamepad or the top bar's button.
    void BackPressed();
    // Asks once in the life of the install whether the player enjoys the game, and if so
    // whether they would rate it.
    void AskToRate();

    // The screen switch; runs at once except into the battle, which fades for a second first.
    Routine ShowMenu(Menu* menu);

    // Where the interim first battle comes from; the scene builder sets it.
    std::function<void()> StartFirstBattle;

  private:
    // The battles the manager starts end here, on their way to the results.
    class ResultsRoute : public BattleResults {
      public:
        explicit ResultsRoute(MenuManager& owner) : manager(owner) {}
        void ShowEndBattleScreen(Monster& monsterPrefab, Monster& myMonster, Monster& enemyMonster,
                                 const BattleTournament& tournament, int roundNumber) override;
        void ShowEndBattleScreenGauntlett(Monster& monsterPrefab, Monster& myMonster,
                                          const std::vector<const Monster*>& enemies) override;
        void ShowEndTrainingScreen(Monster& monsterPrefab, Monster& myMonster, int score,
                                   int xpCandies) override;

      private:
        MenuManager& manager;
    };
    ResultsRoute resultsRoute{*this};

    void StartMenu(Menu* menu);
    void ClearEndedBattle();
    void FinishSwitch(Menu* menu);
    void UpdateBanner(const MenuSettings& settings);
    void SetCutoff(float value);
    void SetBarShown(bool top, bool base);
    void PromptFreeEgg();
    // The first monster due to evolve, in catalogue order, gets the evolution notice.
    void EvolveCheck();

    struct BackOverlay {
        std::function<bool()> open;
        std::function<void()> back;
    };
    std::vector<Menu*> screens;
    std::vector<BackOverlay> backOverlays;
    std::vector<BackOverlay> frontOverlays;
    std::vector<Subscription> links;
    Menu* currentMenu = nullptr;
    bool menuTransition = false;
    bool eggStageShown = false;
    Subscription backKey;
    Subscription topBarRequested;
    KrConsentForm* consentForm = nullptr;
    Subscription consentForwarded;
};

}  // namespace klonky
