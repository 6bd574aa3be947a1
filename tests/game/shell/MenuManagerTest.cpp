// The screen manager over small recording screens and a real message box: the switch and its
// fade into the battle, the back-key table, the bars, and the rating prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeOverlay.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/battle/BattleScreen.h"
#include "game/persistence/SaveData.h"
#include "game/services/adverts/AdvertProvider.h"
#include "game/services/adverts/BannerAdvert.h"
#include "game/services/adverts/HouseAdvertProvider.h"
#include "game/shell/BGMManager.h"
#include "game/shell/BaseBar.h"
#include "game/shell/CloseButton.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/MenuManager.h"
#include "game/shell/TopBar.h"
#include "tests/engine/platform/RecordingOpener.h"

namespace klonky {
namespace {

// Counts the hooks the manager drives it through.
class RecordingMenu : public Behaviour<RecordingMenu, Menu> {
  public:
    // Passes on the base's field list and adds none of its own. The list is a function static,
    // built on the first call and shared by all instances.
    static const FieldList<RecordingMenu>& Fields() {
        static const FieldList<RecordingMenu> fields{Menu::Fields(), {}};
        return fields;
    }
    // None of these hooks calls the Menu version, so a count tells only how often the hook was
    // called.
    void MyEnable() override { ++enabled; }
    void MyDisable() override { ++disabled; }
    void MyUpdate() override { ++updated; }
    void BackPressed() override { ++backs; }
    int enabled = 0, disabled = 0, updated = 0, backs = 0;
};

// Screens of two kinds, one derived from the other, for the bottom bar's rule by class.
class ShopMenu : public Behaviour<ShopMenu, Menu> {
  public:
    static const FieldList<ShopMenu>& Fields() {
        static const FieldList<ShopMenu> fields{Menu::Fields(), {}};
        return fields;
    }
};
class SaleMenu : public Behaviour<SaleMenu, ShopMenu> {
  public:
    // Chains to ShopMenu's list, not directly to Menu's, to match the class it derives from.
    static const FieldList<SaleMenu>& Fields() {
        static const FieldList<SaleMenu> fields{ShopMenu::Fields(), {}};
        return fields;
    }
};

// A network whose banner loads at once, `height` pixels tall.
class LoadingProvider : public AdvertProvider {
  public:
    explicit LoadingProvider(int h) : height(h) {}
    void LoadBanner(const std::string&, std::function<void(int)> loaded,
                    std::function<void(const std::string&)>) override {
        // Reports success before LoadBanner() returns, so a banner is loaded as soon as Create()
        // is done and no frames need stepping. The failure callback is never used.
        loaded(height);
    }
    void SetBannerVisible(bool v) override { visible = v; }
    int height;
    bool visible = false;
};

// A manager wired to two counting screens, a real battle screen, a top bar, a fade, the banner's
// room and a real message box. Each test starts one frame after the manager was switched on, with
// StartScreen already showing.
class MenuManagerTest : public ::testing::Test {
  protected:
    MenuManagerTest() {
        Log::SetConsoleLevel(LogLevel::Error);
        Scene& scene = game.GetScene();
        KrMsgBoxPanel::Build(scene);
        music = &scene.CreateObject("BGMManager").AddComponent<BGMManager>();
        start = &Screen("StartScreen");
        settings = &Screen("SettingsScreen");
        GameObject& battleObject = scene.CreateObject("BattleScreen");
        battleObject.SetActive(false);
        battle = &battleObject.AddComponent<BattleScreen>();
        // Differs from the menu music, so the battle test can see when the switch changes the
        // track.
        battle->cameraSettings.backgroundSound = BGMManager::BGM::BATTLE;

        GameObject& topObject = scene.CreateObject("TopBar");
        topObject.SetActive(false);
        backButton = &scene.CreateObject("back", &topObject).AddComponent<Button>();
        top = &topObject.AddComponent<TopBar>();
        top->backButton = backButton;
        GameObject& fadeObject = scene.CreateObject("Fade");
        fade = &fadeObject.AddComponent<FadeOverlay>();
        fadeObject.SetActive(false);

        GameObject& managerObject = scene.CreateObject("MenuManager");
        // Kept inactive while its screens, bar, fade and banner parts are filled in, so that it
        // starts with all of them set. Activating it earlier would let it start with empty fields.
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<MenuManager>();
        manager->AddScreen(manager->startScreen, static_cast<Menu&>(*start));
        manager->AddScreen(manager->settingsMenu, static_cast<Menu&>(*settings));
        manager->AddScreen(manager->battleScreen, *battle);
        manager->topBar = top;
        manager->fadeOverlay = fade;
        GameObject& adjusterObject = scene.CreateObject("adAdjuster");
        adjuster = &adjusterObject.AddComponent<LayoutElement>();
        icon = &scene.CreateObject("bannerAdIcon");
        manager->adAdjuster = adjuster;
        manager->bannerAdIconPanel = icon;
        managerObject.SetActive(true);
        Frame();
    }

    RecordingMenu& Screen(const std::string& name) {
        GameObject& object = game.GetScene().CreateObject(name);
        // Screens begin hidden, so whatever turns one on, and whatever `enabled` counts, comes
        // from the manager.
        object.SetActive(false);
        return object.AddComponent<RecordingMenu>();
    }
    void Frame() { game.Step(1.0f / 60); }

    Game game;
    BGMManager* music = nullptr;
    RecordingMenu* start = nullptr;
    RecordingMenu* settings = nullptr;
    BattleScreen* battle = nullptr;
    Button* backButton = nullptr;
    TopBar* top = nullptr;
    FadeOverlay* fade = nullptr;
    LayoutElement* adjuster = nullptr;
    GameObject* icon = nullptr;
    MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, StartsOnTheStartScreenWithoutASwitch) {
    EXPECT_EQ(manager->GetCurrentScreenName(), "StartScreen");
    EXPECT_TRUE(manager->IsStartShowing());
    EXPECT_EQ(start->enabled, 1);
    EXPECT_TRUE(start->gameObject().ActiveSelf());
    EXPECT_FALSE(settings->gameObject().ActiveSelf());
    EXPECT_EQ(music->CurrentBGM(), BGMManager::BGM::MENU);
    EXPECT_FALSE(top->gameObject().ActiveSelf()) << "no monster hatched yet: no bars";
    Frame();
    // At least one, not exactly one: the frame stepped in the fixture's constructor may have
    // counted too.
    EXPECT_GE(start->updated, 1);
}

TEST_F(MenuManagerTest, SwitchingToTheScreenOnShowDoesNothing) {
    // The counts stay at one enable and no disable: asking for the screen on show must not close
    // and reopen it.
    manager->ShowStartScreen();
    EXPECT_EQ(start->enabled, 1);
    EXPECT_EQ(start->disabled, 0);

    manager->ShowSettingsScreen();
    // Checked without a frame in between: a switch to a screen other than the battle is complete
    // when the call returns.
    EXPECT_EQ(manager->GetCurrentScreenName(), "SettingsScreen");
    EXPECT_EQ(settings->PreviousMenu(), start);
    EXPECT_EQ(start->disabled, 1);
    EXPECT_FALSE(start->gameObject().ActiveSelf());
    // Going back uses the menu that the switch stored in the settings screen, and it is a full
    // switch again, so the start screen is enabled a second time.
    manager->ReturnToPreviousMenu(settings->PreviousMenu());
    EXPECT_TRUE(manager->IsStartShowing());
    EXPECT_EQ(start->enabled, 2);
}

TEST_F(MenuManagerTest, BackWithABoxOpenClosesOnlyTheBox) {
    KrMsgBox::Show("Quit?", "Do you want to quit?", KrMsgBoxType::YES_NO);
    // Show() only queues the request; the box is up, and can take the back key, after a frame.
    Frame();
    ASSERT_TRUE(KrMsgBox::IsShowingDialog());
    // The first press is used up by the box and does not reach the screen; the second, with no box
    // open, does.
    manager->BackPressed();
    EXPECT_FALSE(KrMsgBox::IsShowingDialog());
    EXPECT_EQ(start->backs, 0);
    manager->BackPressed();
    EXPECT_EQ(start->backs, 1);
}

TEST_F(MenuManagerTest, CanPressBackFalseIgnoresBackAndDisablesTheBarsButton) {
    // Set before the switch, because the bar's button takes its state from the screen being shown.
    // Going back to the start screen, whose flag is untouched, makes it pressable again.
    settings->cameraSettings.CanPressBack = false;
    manager->ShowSettingsScreen();
    EXPECT_FALSE(backButton->Interactable());
    manager->BackPressed();
    EXPECT_EQ(settings->backs, 0);
    manager->ShowStartScreen();
    EXPECT_TRUE(backButton->Interactable());
}

TEST_F(MenuManagerTest, TheBattleFadesInOverOneSecondWithTheOldScreenUnderIt) {
    // The routine runs up to its first wait at once, so the fade is on and the music changed
    // before any frame is stepped.
    manager->StartRoutine(manager->ShowMenu(battle));
    EXPECT_TRUE(manager->StartingBattle());
    EXPECT_TRUE(fade->gameObject().ActiveSelf());
    EXPECT_EQ(music->CurrentBGM(), BGMManager::BGM::BATTLE) << "the music changes at once";
    int frames = 0;
    // The limit of 200 frames keeps a fade that never finishes from hanging the test; the duration
    // check after the loop then fails instead. That check allows two frames either way, so about
    // 58 to 62 pass.
    while (manager->StartingBattle() && frames < 200) {
        EXPECT_TRUE(start->gameObject().ActiveSelf());
        EXPECT_FALSE(battle->gameObject().ActiveSelf());
        // The battle becomes the current menu only when the fade is over; until then the old
        // screen stays current and active.
        EXPECT_EQ(manager->CurrentMenu(), start);
        Frame();
        ++frames;
    }
    // One second of frames, give or take the asking frame and float rounding of the sum.
    EXPECT_NEAR(frames / 60.0, 1.0, 2.0 / 60);
    EXPECT_EQ(manager->CurrentMenu(), battle);
    EXPECT_FALSE(start->gameObject().ActiveSelf());
    EXPECT_FALSE(fade->gameObject().ActiveSelf());
    EXPECT_EQ(manager->fadeMaterial.GetFloat("_Cutoff"), 0.0f);
}

TEST_F(MenuManagerTest, TheRatingPromptIsAskedOnceInTheLifeOfTheInstall) {
    RecordingOpener opener;
    manager->AskToRate();
    EXPECT_TRUE(SaveData::AskedToRate()) << "set at once, whatever the answer";
    Frame();
    ASSERT_NE(KrMsgBox::Instance()->CurrentMessage(), nullptr);
    EXPECT_EQ(KrMsgBox::Instance()->CurrentMessage()->Message, "Are you enjoying this game?");
    // Answers the message directly instead of clicking a button on the panel.
    KrMsgBox::Instance()->FinishMsgDialog(KrMsgBoxResponse::NO);
    Frame();
    EXPECT_FALSE(KrMsgBox::IsShowingDialog());
    manager->AskToRate();
    // Gives a wrongly queued question the frame it would need to appear; without this step the
    // check below would pass even if one had been asked.
    Frame();
    EXPECT_FALSE(KrMsgBox::IsShowingDialog()) << "a player who said NO is never asked again";
    EXPECT_TRUE(opener.Opened().empty());
}

TEST_F(MenuManagerTest, YesAndYesOpensTheStorePageThroughTheOpener) {
    // It is not handed to the manager, so it has to exist before the box is answered for the page
    // request to reach it.
    RecordingOpener opener;
    manager->AskToRate();
    Frame();
    KrMsgBox::Instance()->FinishMsgDialog(KrMsgBoxResponse::YES);
    ASSERT_TRUE(KrMsgBox::IsShowingDialog()) << "the second question follows in the same frame";
    EXPECT_EQ(KrMsgBox::Instance()->CurrentMessage()->Message,
              "Would you rate this game 5 Star?\n"
              "<sprite=4><sprite=4><sprite=4><sprite=4><sprite=4>");
    // The first YES only leads to the second question; the store page is opened by the second YES
    // alone.
    EXPECT_TRUE(opener.Opened().empty());
    KrMsgBox::Instance()->FinishMsgDialog(KrMsgBoxResponse::YES);
    EXPECT_EQ(opener.Opened(),
              std::vector<std::string>{
                  "https://klonkybattles.example/rate?package=com.klonkybattles.game"});
}

TEST_F(MenuManagerTest, ABannerThatFailedToLoadNeverShowsAndItsRoomStaysHidden) {
    // Finds no advert for any name, so the load started by Create() fails.
    HouseAdvertProvider none([](const std::string&) { return std::nullopt; });
    BannerAdvert banner(none);
    // Has to be in place before Create(), which logs the failure during the call.
    LogCapture log;
    banner.Create("unit");
    EXPECT_TRUE(log.Contains("BannerAd Failed to load: "));
    manager->banner = &banner;
    settings->cameraSettings.showAdMobBanner = true;
    // Switched on beforehand, so that finding it off later proves the screen switch hid it.
    adjuster->gameObject().SetActive(true);
    manager->ShowSettingsScreen();
    EXPECT_FALSE(banner.isShowing());
    EXPECT_FALSE(adjuster->gameObject().ActiveSelf());
    EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(MenuManagerTest, ALoadedBannerShowsOnTheScreensThatAllowIt) {
    LoadingProvider network(150);
    BannerAdvert banner(network);
    banner.Create("unit");
    manager->banner = &banner;
    settings->cameraSettings.showAdMobBanner = true;
    manager->ShowSettingsScreen();
    // Both sides are checked: what the banner says of itself and what the network was last told.
    EXPECT_TRUE(banner.isShowing() && network.visible);
    EXPECT_TRUE(adjuster->gameObject().ActiveSelf());
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(adjuster->MinHeight(), 150.0f + MenuManager::ADJUSTER_OFFSET) << "at 1920 pixels";
    // The start screen does not set showAdMobBanner, so switching to it must take the banner and
    // its room away.
    manager->ShowStartScreen();
    EXPECT_FALSE(banner.isShowing() || network.visible);
    EXPECT_FALSE(adjuster->gameObject().ActiveSelf());
}

TEST(BannerAdvertTest, TheHeightScalesByTheWholeNumberQuotientOfTheReferenceHeight) {
    LoadingProvider network(150);
    BannerAdvert banner(network);
    banner.Create("unit");
    struct Case {
        int screenHeight, offset, height;
    };
    // The height is (150 + offset) times 1920 / screenHeight in whole numbers. At 960 pixels the
    // quotient is 2, so (150 + 40) * 2 = 380; at 641 it is still 2, giving 185 * 2 = 370; at 1000
    // it is 1, giving 185; at 2400 it is 0, and so is the height.
    for (Case c : {Case{960, 40, 380}, Case{1920, 40, 190}, Case{2400, 40, 0}, Case{641, 35, 370},
                   Case{1000, 35, 185}}) {
        SCOPED_TRACE(c.screenHeight);
        banner.SetScreenHeight(c.screenHeight);
        // New for each case, so a line logged by an earlier case cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(banner.GetBannerHeight(c.offset), c.height);
        EXPECT_TRUE(log.Contains("Google Ads - Banner height: " + std::to_string(c.height)));
    }
}

TEST(BaseBarTest, TheButtonOfTheScreenOnShowIsTheOneThatCannotBePressed) {
    Game game;
    Scene& scene = game.GetScene();
    GameObject& barObject = scene.CreateObject("BaseBar");
    barObject.SetActive(false);
    BaseBar& bar = barObject.AddComponent<BaseBar>();
    bar.mapBtn = &scene.CreateObject("map", &barObject).AddComponent<Button>();
    bar.shopBtn = &scene.CreateObject("shop", &barObject).AddComponent<Button>();
    bar.monsterBtn = &scene.CreateObject("monster", &barObject).AddComponent<Button>();
    int shopPresses = 0;
    // Ties the button to a class of screen and to what a press does. The map and monster buttons
    // get no such call, which is why they stay unpressable throughout the test.
    bar.Lead<ShopMenu>(bar.shopBtn, [&] { ++shopPresses; });
    barObject.SetActive(true);
    EXPECT_FALSE(bar.mapBtn->Interactable()) << "no map yet: nowhere to lead";
    EXPECT_FALSE(bar.monsterBtn->Interactable());
    ASSERT_TRUE(bar.shopBtn->Interactable());
    bar.shopBtn->Click();
    EXPECT_EQ(shopPresses, 1);

    ShopMenu& shop = scene.CreateObject("shopScreen").AddComponent<ShopMenu>();
    SaleMenu& sale = scene.CreateObject("saleScreen").AddComponent<SaleMenu>();
    Menu& other = scene.CreateObject("otherScreen").AddComponent<RecordingMenu>();
    struct Case {
        const char* what;
        const Menu* screen;
        bool shopPressable;
    };
    // The match is by class, derived ones included: a SaleMenu is a ShopMenu, so it blocks the
    // shop button as well.
    for (Case c : {Case{"the shop", &shop, false}, Case{"a kind of shop", &sale, false},
                   Case{"another screen", &other, true}, Case{"no screen", nullptr, true}}) {
        SCOPED_TRACE(c.what);
        // Starts each case from a blocked shop button, so the cases that expect it pressable show
        // a real change and not a leftover state.
        bar.SetCurrentScreen(&shop);
        bar.SetCurrentScreen(c.screen);
        EXPECT_EQ(bar.shopBtn->Interactable(), c.shopPressable);
        EXPECT_FALSE(bar.mapBtn->Interactable());
    }
}

TEST(TopBarTest, AmountsFollowTheSaveEveryFrameAndTheLevelFollowsItsChanges) {
    Game game;
    Scene& scene = game.GetScene();
    GameObject& barObject = scene.CreateObject("TopBar");
    barObject.SetActive(false);
    TopBar& bar = barObject.AddComponent<TopBar>();
    bar.coinsLabel = &scene.CreateObject("coins", &barObject).AddComponent<Label>();
    bar.gemsLabel = &scene.CreateObject("gems", &barObject).AddComponent<Label>();
    bar.levelLabel = &scene.CreateObject("level", &barObject).AddComponent<Label>();
    // Saved before the bar is activated, because the level label is filled in as the bar is shown,
    // before any frame runs.
    SaveData::SetMoney(1234567);
    SaveData::SetGems(999);
    SaveData::SetPlayerLevel(3);
    barObject.SetActive(true);
    EXPECT_EQ(bar.levelLabel->PlainText(), "LV3") << "set when shown";
    // The amounts are written during the frame, so they need this step, unlike the level.
    game.Step(1.0f / 60);
    EXPECT_EQ(bar.coinsLabel->PlainText(), "1,234,567");
    EXPECT_EQ(bar.gemsLabel->PlainText(), "999");
    // Crosses from three digits to four, where the thousands separator first appears.
    SaveData::SetGems(1000);
    game.Step(1.0f / 60);
    EXPECT_EQ(bar.gemsLabel->PlainText(), "1,000");
    SaveData::SetPlayerLevel(12);
    EXPECT_EQ(bar.levelLabel->PlainText(), "LV12") << "on the change, not a frame later";
}

TEST(CloseButtonTest, AClickHidesTheObjectThatCarriesIt) {
    Game game;
    GameObject& panel = game.GetScene().CreateObject("panel");
    Button& button = panel.AddComponent<Button>();
    // Added after the Button on the same object, whose click it acts on. No frame is stepped
    // before the click, so the two must be connected by the time AddComponent() returns.
    panel.AddComponent<CloseButton>();
    button.Click();
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace klonky
