// The start, settings and consent screens on their real views, driven through their
// controllers: the first start, the version note, the quit question, what the settings store
// and when, the addresses they open, and the consent answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/TutorialInfo.h"
#include "game/services/KrConsentForm.h"
#include "game/services/PluginInterface.h"
#include "game/services/games/GameServices.h"
#include "game/shell/AppVersion.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ConsentScreen.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"
#include "game/shell/MenuManager.h"
#include "game/shell/SettingsScreen.h"
#include "game/shell/ShellScreenViews.h"
#include "game/shell/StartScreen.h"

namespace klonky {
namespace {

// Compares whole lines: a line that merely contains the text does not count.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const LogLine& line : log.Lines())
        if (line.text == text) return true;
    return false;
}

// Gives each test its own game, a canvas to build screens on and the message box. No manager is
// involved here, so Show and Hide stand in for its part.
class ShellScreensTest : public ::testing::Test {
  protected:
    ShellScreensTest()
        : canvas(game.GetScene().CreateObject("Screens")),
          box(KrMsgBoxPanel::Build(game.GetScene())) {
        Log::SetConsoleLevel(LogLevel::Error);
        canvas.AddComponent<Canvas>();
    }

    // Shows the screen as the manager does: active, then its enable hook.
    template <typename T>
    static void Show(T& screen) {
        screen.gameObject().SetActive(true);
        screen.MyEnable();
    }
    template <typename T>
    static void Hide(T& screen) {
        // The hook runs after the object is off. Leaving matters to the tests: the settings screen
        // stores its slider values at this point.
        screen.gameObject().SetActive(false);
        screen.MyDisable();
    }
    // Looks the path up below the screen's own object. A missing widget throws with its path, so
    // the test fails there instead of going through a null pointer.
    GameObject& Widget(const Component& screen, const std::string& path) {
        GameObject* o = screen.gameObject().Find(path);
        if (!o) throw std::runtime_error("no widget " + path);
        return *o;
    }
    // The text sits on a label below the button, hence the search through the children.
    std::string Caption(const Component& screen, const std::string& path) {
        return Widget(screen, path).GetComponentInChildren<Label>()->PlainText();
    }
    void Frame() { game.Step(1.0f / 60); }

    // Must stay the first member: canvas and box are references into its scene, and members are
    // initialised in the order they are declared.
    Game game;
    GameObject& canvas;
    KrMsgBox& box;
};

TEST_F(ShellScreensTest, TheFirstStartHidesItsElementsAndEveryLaterStartShowsThem) {
    StartScreen& start = ShellScreenView::BuildStartScreen(canvas);
    GameObject& settings = Widget(start, "Buttons/settingsButton");
    std::vector<std::string_view> pages;
    // Held for the whole test, so that both showings are counted.
    auto pageViews =
        start.PageViewed.Subscribe([&](std::string_view page) { pages.push_back(page); });

    Show(start);
    EXPECT_FALSE(settings.ActiveSelf()) << "a new player is offered only the start button";
    EXPECT_TRUE(Widget(start, "Buttons/startButton").ActiveSelf());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(game.GetStore().GetInt("isFirstOpen", -1), 0);

    // Within one game, hiding and showing again is enough to count as a later start, because the
    // first showing has already cleared the stored flag.
    Hide(start);
    Show(start);
    EXPECT_TRUE(settings.ActiveSelf());
    EXPECT_EQ(pages, (std::vector<std::string_view>{"Start Screen", "Start Screen"}));
}

// The stored number is brought up to APP_VERSION in both passes. What depends on the first move is
// the TRAINZ line in the log, which appears only in the second.
TEST_F(ShellScreensTest, TheVersionIsNotedAndCheckedOnlyOnceTheFirstMoveIsDone) {
    StartScreen& start = ShellScreenView::BuildStartScreen(canvas);
    Store& store = game.GetStore();
    store.SetString("VersionNumber", "0.0.1");
    {
        // Kept in its own scope, so this capture has ended before the second one begins.
        LogCapture log;
        Show(start);
        EXPECT_FALSE(Logged(log, "TRAINZ"));
        EXPECT_EQ(store.GetString("VersionNumber", ""), APP_VERSION);
    }
    Hide(start);
    // The first showing replaced the old number, so it is put back; otherwise the second would
    // find nothing out of date.
    store.SetString("VersionNumber", "0.0.1");
    TutorialInfo::SetCompletedTutorial(TutorialInfo::Tutorial::FIRST_MOVE);
    LogCapture log;
    Show(start);
    EXPECT_TRUE(Logged(log, "TRAINZ"));
    EXPECT_EQ(store.GetString("VersionNumber", ""), APP_VERSION);
}

TEST_F(ShellScreensTest, BackOnTheStartScreenAsksToQuitAndOnlyYesQuits) {
    StartScreen& start = ShellScreenView::BuildStartScreen(canvas);
    Show(start);
    // NO has to come first: after YES the quit request stands, and the check that nothing is
    // requested before the answer would fail.
    for (KrMsgBoxResponse answer : {KrMsgBoxResponse::NO, KrMsgBoxResponse::YES}) {
        start.BackPressed();
        // The box is read only after a frame has passed since the question was asked.
        Frame();
        ASSERT_TRUE(KrMsgBox::IsShowingDialog());
        EXPECT_EQ(box.MainTextLabel->PlainText(), "Do you want to quit?");
        EXPECT_EQ(box.CurrentMessage()->Title, "QUIT?");
        EXPECT_TRUE(box.ButtonYes->gameObject().ActiveInHierarchy());
        EXPECT_FALSE(game.QuitRequested());
        box.FinishMsgDialog(answer);
        EXPECT_EQ(game.QuitRequested(), answer == KrMsgBoxResponse::YES);
    }
}

// Adds the settings screen to the fixture and replaces its OpenAddress, so that addresses are
// collected in the order they are opened instead of being handed to the platform.
class SettingsTest : public ShellScreensTest {
  protected:
    SettingsTest() : settings(ShellScreenView::BuildSettingsScreen(canvas)) {
        settings.OpenAddress = [this](const std::string& address) { opened.push_back(address); };
    }
    Slider& SliderAt(const std::string& name) {
        return *Widget(settings, "card/" + name).GetComponent<Slider>();
    }

    SettingsScreen& settings;
    std::vector<std::string> opened;
};

TEST_F(SettingsTest, TheSlidersAreStoredOnLeavingAndNotBeforeButTheVolumeIsHeardAtOnce) {
    NullAudio audio;
    // Stored before the screen is shown, since the sliders take their positions from the saved
    // values at that moment.
    SaveData::SetVolume(0.25f);
    SaveData::SetBattleLogLines(2);
    Show(settings);
    Slider& volume = SliderAt("volumeSlider");
    Slider& battleLog = SliderAt("battleLogSlider");
    EXPECT_FLOAT_EQ(volume.Value(), 0.25f);
    EXPECT_FLOAT_EQ(battleLog.Value(), 2.0f);

    volume.SetValue(0.75f);
    // A value between two lines: 4.6 becomes 5 on the slider at once, while the saved number stays
    // 2 until the screen is left.
    battleLog.SetValue(4.6f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.75f) << "the volume is heard while the slider moves";
    // Volume has two separate paths: the audio already plays at 0.75, but the saved value is still
    // the 0.25 from the start.
    EXPECT_FLOAT_EQ(SaveData::Volume(), 0.25f);
    EXPECT_EQ(SaveData::BattleLogLines(), 2);
    EXPECT_FLOAT_EQ(battleLog.Value(), 5.0f) << "the log's slider snaps to whole lines";
    EXPECT_EQ(Widget(settings, "card/volumeValue").GetComponent<Label>()->PlainText(), "75%");

    LogCapture log;
    Hide(settings);
    EXPECT_TRUE(Logged(log, "MY DISABLED"));
    EXPECT_FLOAT_EQ(SaveData::Volume(), 0.75f);
    EXPECT_EQ(SaveData::BattleLogLines(), 5) << "whole lines, rounded";
}

TEST_F(SettingsTest, TheNotificationSwitchFlipsTheStoredFlagAndItsLabel) {
    Show(settings);
    EXPECT_EQ(Caption(settings, "card/notificationButton"), "On");
    Widget(settings, "card/notificationButton").GetComponent<Button>()->Click();
    EXPECT_FALSE(SaveData::Notifications());
    EXPECT_EQ(Caption(settings, "card/notificationButton"), "Off");
    Widget(settings, "card/notificationButton").GetComponent<Button>()->Click();
    EXPECT_TRUE(SaveData::Notifications());
    EXPECT_EQ(Caption(settings, "card/notificationButton"), "On");

    Hide(settings);
    // Changed while the screen is hidden and without its button, so the label is right only if
    // showing the screen reads the flag again.
    SaveData::SetNotifications(false);
    Show(settings);
    EXPECT_EQ(Caption(settings, "card/notificationButton"), "Off") << "shown as stored";
}

TEST_F(SettingsTest, TheVersionAndTheConsentButtonFollowTheGameAndTheLocation) {
    // The screen is hidden and shown in each round because the location is looked at when it
    // opens. The button must be absent outside the area and present inside it.
    for (bool inArea : {false, true}) {
        KrConsentForm::SetInEEAOrUnknown(inArea);
        Show(settings);
        EXPECT_EQ(Widget(settings, "card/consentButton").ActiveSelf(), inArea);
        EXPECT_EQ(Widget(settings, "card/versionNumber").GetComponent<Label>()->PlainText(),
                  "v" + std::string(APP_VERSION));
        Hide(settings);
    }
    // The last round left this true; it is put back so that the setting does not carry over.
    KrConsentForm::SetInEEAOrUnknown(false);
}

// A games service that the platform does not offer.
class UnsupportedGameServices : public Behaviour<UnsupportedGameServices, GameServices> {
  public:
    bool IsSupported() override { return false; }
};

// Where it is supported (the desktop's own) the flows tap the button.
TEST_F(SettingsTest, TheAchievementsButtonIsHiddenWhereTheGamesServiceIsUnsupported) {
    // Added before the screen is shown, so the service is there to be asked when the button's
    // visibility is decided.
    game.GetScene().CreateObject("platform").AddComponent<UnsupportedGameServices>();
    Show(settings);
    EXPECT_FALSE(Widget(settings, "card/achievementsButton").ActiveSelf());
}

TEST_F(SettingsTest, ThePagesAndTheEmailOpenTheAddressesOfTheConfiguration) {
    PluginInterface::UseKeys(nlohmann::json::parse(R"({"Settings": {
        "PrivacyPolicyURL": "https://p.example/privacy",
        "TermsOfServiceURL": "https://p.example/terms",
        "SupportEmail": "help@p.example"}})"));
    Show(settings);
    LogCapture log;
    // The order of the clicks fixes the indices below: privacy first, then terms, then contact.
    for (const char* button : {"privacyButton", "termsButton", "contactButton"})
        Widget(settings, std::string("card/") + button).GetComponent<Button>()->Click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://p.example/privacy");
    EXPECT_EQ(opened[1], "https://p.example/terms");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Whatever follows in the subject or body is left open and printed on failure.
    EXPECT_EQ(opened[2].rfind("mailto:help@p.example?subject=What%20I%20think", 0), 0u)
        << opened[2];
    EXPECT_TRUE(Logged(log, "CONTACT US PLEASE"));

    // A document without the addresses opens nothing.
    PluginInterface::UseKeys(nlohmann::json::object());
    // Emptied so that the last check sees only the clicks made without configured addresses.
    opened.clear();
    for (const char* button : {"privacyButton", "termsButton", "contactButton"})
        Widget(settings, std::string("card/") + button).GetComponent<Button>()->Click();
    EXPECT_TRUE(opened.empty());
    PluginInterface::UseKeys(nlohmann::json::object());
}

// The three screens in the manager's care, as the game scene has them.
class ShellScreensManagedTest : public ShellScreensTest {
  protected:
    // The base fixture is complete by now, so the canvas is ready for all three screens. They are
    // registered with the manager before the first frame runs.
    ShellScreensManagedTest()
        : start(ShellScreenView::BuildStartScreen(canvas)),
          settings(ShellScreenView::BuildSettingsScreen(canvas)),
          consent(ShellScreenView::BuildConsentScreen(canvas)) {
        game.GetScene().CreateObject("AudioManager").AddComponent<AudioManager>();
        GameObject& object = game.GetScene().CreateObject("MenuManager");
        // Off while the component is added and its slots are filled, so that the manager becomes
        // active only once it knows all three screens.
        object.SetActive(false);
        manager = &object.AddComponent<MenuManager>();
        manager->AddScreen(manager->startScreen, static_cast<Menu&>(start));
        manager->AddScreen(manager->settingsMenu, static_cast<Menu&>(settings));
        manager->AddScreen(manager->consentScreen, static_cast<Menu&>(consent));
        object.SetActive(true);
        // Cleared before the first frame shows the start screen. On a first start the settings
        // button is hidden, and the tests below begin by tapping it.
        StartScreen::IsFirstOpen().SetValue(false);
        Frame();
    }
    // Clicks and then lets a frame pass, so that the change of screen can be checked right after
    // the call.
    void Tap(const Component& screen, const std::string& path) {
        Widget(screen, path).GetComponent<Button>()->Click();
        Frame();
    }

    NullAudio audio;
    StartScreen& start;
    SettingsScreen& settings;
    ConsentScreen& consent;
    MenuManager* manager = nullptr;
};

TEST_F(ShellScreensManagedTest, SettingsOpenWithTheClickSoundAndBackReturnsToTheScreenBefore) {
    ASSERT_EQ(manager->CurrentMenu(), &start);
    Tap(start, "Buttons/settingsButton");
    EXPECT_EQ(manager->CurrentMenu(), &settings);
    EXPECT_FALSE(start.gameObject().ActiveSelf());
    // Guards the call to back() on the next line, which is undefined on an empty list.
    ASSERT_FALSE(audio.PlayedClips().empty());
    EXPECT_EQ(audio.PlayedClips().back().clip, SoundClip::ButtonClick);

    manager->BackPressed();
    Frame();
    EXPECT_EQ(manager->CurrentMenu(), &start);
    EXPECT_FALSE(settings.gameObject().ActiveSelf());
}

TEST_F(ShellScreensManagedTest, TheConsentQuestionMustBeAnsweredAndTheAnswerLeadsBack) {
    // Needed before the settings open, since the consent button is shown only with this set. It is
    // cleared again once the button has been tapped; the question stays up regardless.
    KrConsentForm::SetInEEAOrUnknown(true);
    Tap(start, "Buttons/settingsButton");
    LogCapture log;
    Tap(settings, "card/consentButton");
    KrConsentForm::SetInEEAOrUnknown(false);
    ASSERT_EQ(manager->CurrentMenu(), &consent);
    EXPECT_TRUE(Logged(log, "MY ENABLE"));

    // Tries both ways back: through the manager, as a player's press arrives, and directly on the
    // screen. Neither may close it or record an answer.
    manager->BackPressed();
    consent.BackPressed();
    Frame();
    EXPECT_EQ(manager->CurrentMenu(), &consent) << "back never skips the question";
    EXPECT_FALSE(KrConsentForm::HasPickedConsent());

    Tap(consent, "card/disagreeButton");
    // Declining is an answer too: the choice counts as made, while personalised ads stay off.
    EXPECT_TRUE(KrConsentForm::HasPickedConsent());
    EXPECT_FALSE(KrConsentForm::PersonalisedAdsAllowed());
    EXPECT_EQ(manager->CurrentMenu(), &settings) << "back to where the question was asked";
    EXPECT_TRUE(Logged(log, "MY DISABLED"));

    // The way here was start, settings, consent. Once answered, the question must no longer be
    // part of the way back, so the next step from the settings is the start screen.
    manager->BackPressed();
    Frame();
    EXPECT_EQ(manager->CurrentMenu(), &start) << "the settings still go back to the start";
}

}  // namespace
}  // namespace klonky
