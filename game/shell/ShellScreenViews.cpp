/*
 * Builds the widgets of three menu screens in code and wires them to their controllers. Each
 * builder makes a screen object, puts the controller and a ShellScreenView on it, lays out the
 * widgets, binds them and hides the object. Clicks and slider moves call the controller; on the
 * settings screen the controller's events come back to update labels, sliders and button
 * visibility. The view holds the subscriptions, and the handlers capture controller and widgets by
 * reference, so these must live as long as the handlers can be called.
 */
#include "game/shell/ShellScreenViews.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/shell/ConsentScreen.h"
#include "game/shell/SettingsScreen.h"
#include "game/shell/StartScreen.h"
#include "game/ui/UiKit.h"

namespace klonky {
namespace {

using namespace Ui;

constexpr float CARD_WIDTH = 920;

// The screen's own object: full-canvas, hidden until the manager shows it.
GameObject& ScreenObject(GameObject& canvas, const std::string& name) {
    GameObject& o = canvas.GetScene().CreateObject(name, &canvas);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

// The view goes on the same object as the controller, so the bindings sit beside the component
// they call.
ShellScreenView& ViewOn(GameObject& screen) {
    return screen.AddComponent<ShellScreenView>();
}

// A title stays on one line because wrapping is off. The auto-shrink argument is half the size, so
// a title of 230 passes 115.
Label& Title(Scene& scene, GameObject& parent, const std::string& name, RectF box,
             const std::string& text, float size, Color color) {
    Label& label = Text(scene, parent, name, box, text, size, color, HorizontalAlign::Center);
    label.SetBold(true);
    label.SetWrap(false);
    label.SetAutoShrink(size * 0.5f);
    label.SetShadow(Color{20, 18, 70, 230}, {0, 12});
    return label;
}

Slider& MakeSlider(Scene& scene, GameObject& parent, const std::string& name, RectF box) {
    Slider& slider = Box(scene, parent, name, box).AddComponent<Slider>();
    slider.SetColors(Color::Rgb(0xdde3f5), Color::Rgb(0x2f80ff), Color::Rgb(0xffffff));
    return slider;
}

// Moves the subscription into the view, which holds it for as long as the component lives; no
// caller has to store it.
void OnClick(ShellScreenView& view, Button& button, std::function<void()> action) {
    view.Keep(button.Clicked.Subscribe(std::move(action)));
}

}  // namespace

const FieldList<ShellScreenView>& ShellScreenView::Fields() {
    static const FieldList<ShellScreenView> fields{};
    return fields;
}

StartScreen& ShellScreenView::BuildStartScreen(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    GameObject& root = ScreenObject(canvas, "StartScreen");
    StartScreen& screen = root.AddComponent<StartScreen>();
    ShellScreenView& view = ViewOn(root);

    GameObject& title = Band(scene, root, "Title", 200, 520);
    // The ribbon below is centred under this word: 170 + 740 + 170 gives the same 1080 as this
    // box. It starts at 270, just past the word's height of 260.
    Title(scene, title, "klonky", {0, 0, 1080, 260}, "KLONKY", 230, GOLD);
    // A ribbon under the second word keeps the title solid over the city behind it.
    Image& ribbon =
        Panel(scene, title, "ribbon", {170, 270, 740, 170}, Color{38, 42, 107, 225}, 85);
    ribbon.SetOutline(GOLD, 8);
    // Its parent is the ribbon, so the box starts at 0, 0 and repeats the ribbon's size of 740 by
    // 170. Moving the ribbon moves the word with it.
    Title(scene, ribbon.gameObject(), "battles", {0, 0, 740, 170}, "BATTLES", 130, WHITE);

    // Low on the screen, over the grass, below the monsters in the street.
    GameObject& buttons = Centred(scene, root, "Buttons", {640, 700}, {0, 600});
    // The column is 640 wide and its narrower entries are centred by hand: 70 + 500 + 70 for the
    // settings button, 220 + 200 + 220 for the reward place. Changing one width means changing its
    // offset too.
    Button& start = MakeButton(scene, buttons, "startButton", {0, 0, 640, 200}, "START", GREEN, 96);
    Button& settings =
        MakeButton(scene, buttons, "settingsButton", {70, 250, 500, 140}, "SETTINGS", BLUE, 56);
    // The daily reward puts its button here; a new player sees only the start button.
    GameObject& dailyReward = Box(scene, buttons, "dailyRewardPlace", {220, 430, 200, 200});
    OnClick(view, start, [&screen] { screen.StartButtonOnClick(); });
    OnClick(view, settings, [&screen] { screen.SettingsButtonOnClick(); });
    // Both start hidden, and StartScreen::MyEnable turns on what the list below holds unless this
    // is the first opening. An object hidden here but left off the list would not be shown by it.
    settings.gameObject().SetActive(false);
    dailyReward.SetActive(false);
    screen.disableOnFirstStart = {&settings.gameObject(), &dailyReward};

    root.SetActive(false);
    return screen;
}

SettingsScreen& ShellScreenView::BuildSettingsScreen(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    GameObject& root = ScreenObject(canvas, "SettingsScreen");
    SettingsScreen& screen = root.AddComponent<SettingsScreen>();
    ShellScreenView& view = ViewOn(root);

    // The top bar above carries the way back.
    GameObject& card = Centred(scene, root, "card", {CARD_WIDTH, 1570}, {0, 60});
    // Rows on the card keep a margin of 80 on both sides, which leaves 760 of its 920 for content.
    // The last row, the version, ends at 1470 + 60 = 1530, inside the height of 1570.
    PanelOn(card, PANEL, 56);
    Text(scene, card, "title", {0, 40, CARD_WIDTH, 110}, "SETTINGS", 86, NAVY,
         HorizontalAlign::Center)
        .SetBold(true);

    Text(scene, card, "volumeLabel", {80, 180, 760, 60}, "Volume", 46, INK);
    // Created empty: the text arrives with the first VolumeShown event. The log value and the
    // version below are filled the same way by their own events.
    Label& volumeValue =
        Text(scene, card, "volumeValue", {540, 180, 300, 60}, "", 46, NAVY, HorizontalAlign::Right);
    Slider& volume = MakeSlider(scene, card, "volumeSlider", {80, 250, 760, 90});
    Text(scene, card, "battleLogLabel", {80, 370, 760, 60}, "Battle log lines", 46, INK);
    Label& battleLogValue = Text(scene, card, "battleLogValue", {540, 370, 300, 60}, "", 46, NAVY,
                                 HorizontalAlign::Right);
    Slider& battleLog = MakeSlider(scene, card, "battleLogSlider", {80, 440, 760, 90});
    // The limits come from the controller, so the slider's range and the clamp in BattleLogChange
    // cannot drift apart.
    battleLog.SetRange(SettingsScreen::MIN_LOG_LINES, SettingsScreen::MAX_LOG_LINES);
    battleLog.SetKeyStep(1.0f);  // whole lines: a smaller step would round back

    Text(scene, card, "notificationLabel", {80, 590, 420, 110}, "Notifications", 46, INK);
    Button& notification =
        MakeButton(scene, card, "notificationButton", {560, 590, 280, 110}, "On", ORANGE, 50);
    // Relies on MakeButton having put a Label on or under the button's object. Keeping that label
    // lets the text change between On and Off without rebuilding the button.
    Label& notificationText = *notification.gameObject().GetComponentInChildren<Label>();

    // The pair fills the 760 of a full row: 370 + 20 + 370, with the second button starting at 80
    // + 370 + 20 = 470.
    Button& privacy =
        MakeButton(scene, card, "privacyButton", {80, 760, 370, 110}, "PRIVACY", PURPLE, 44);
    Button& terms =
        MakeButton(scene, card, "termsButton", {470, 760, 370, 110}, "TERMS", PURPLE, 44);
    Button& contact =
        MakeButton(scene, card, "contactButton", {80, 900, 760, 110}, "CONTACT US", BLUE, 48);
    Button& achievements = MakeButton(scene, card, "achievementsButton", {80, 1040, 760, 110},
                                      "ACHIEVEMENTS", ORANGE, 48);
    Text(scene, card, "cloudSavesLabel", {80, 1180, 300, 110}, "Cloud saves", 46, INK);
    Button& cloudSave =
        MakeButton(scene, card, "cloudSaveButton", {400, 1180, 210, 110}, "SAVE", GREEN, 44);
    Button& cloudLoad =
        MakeButton(scene, card, "cloudLoadButton", {630, 1180, 210, 110}, "LOAD", ORANGE, 44);
    Button& consent =
        MakeButton(scene, card, "consentButton", {80, 1320, 760, 110}, "ADVERT CHOICES", GREY, 46);
    Label& version = Text(scene, card, "versionNumber", {0, 1470, CARD_WIDTH, 60}, "", 36, MUTED,
                          HorizontalAlign::Center);

    view.Keep(volume.ValueChanged.Subscribe([&screen](float v) { screen.VolumeChange(v); }));
    view.Keep(battleLog.ValueChanged.Subscribe([&screen](float v) { screen.BattleLogChange(v); }));
    OnClick(view, notification, [&screen] { screen.NotificationToggle(); });
    OnClick(view, privacy, [&screen] { screen.PrivacyClicked(); });
    OnClick(view, terms, [&screen] { screen.TOSClicked(); });
    OnClick(view, contact, [&screen] { screen.ContactUs(); });
    OnClick(view, consent, [&screen] { screen.UpdateConsent(); });
    OnClick(view, achievements, [&screen] { screen.OpenAchs(); });
    OnClick(view, cloudSave, [&screen] { screen.CloudSaveClicked(); });
    OnClick(view, cloudLoad, [&screen] { screen.CloudLoadClicked(); });

    // A slider move goes to VolumeChange, which announces the clamped value, and that lands here.
    // Setting the slider without notifying ends the circle; a notifying setter would call
    // VolumeChange again. The label rounds to a whole percentage: 0.456 shows as 46%.
    view.Keep(screen.VolumeShown.Subscribe([&volume, &volumeValue](float v) {
        volume.SetValueWithoutNotify(v);
        volumeValue.SetText(std::to_string(std::lround(v * 100)) + "%");
    }));
    // Here the slider snaps: dragged to 3.4, it reports 3.4, BattleLogChange announces 3, and the
    // handle is put back on 3.
    view.Keep(screen.BattleLogShown.Subscribe([&battleLog, &battleLogValue](int lines) {
        battleLog.SetValueWithoutNotify(static_cast<float>(lines));
        battleLogValue.SetText(std::to_string(lines));
    }));
    // The event passes a string_view, so the text is copied into a string of its own before the
    // label gets it.
    view.Keep(screen.NotificationLabelChanged.Subscribe([&notificationText](std::string_view text) {
        notificationText.SetText(std::string(text));
    }));
    view.Keep(screen.VersionLabelChanged.Subscribe(
        [&version](std::string_view text) { version.SetText(std::string(text)); }));
    view.Keep(screen.ConsentButtonShown.Subscribe(
        [&consent](bool shown) { consent.gameObject().SetActive(shown); }));
    // Stays hidden until the controller announces through ConsentButtonShown whether the choice
    // applies to this player.
    consent.gameObject().SetActive(false);
    view.Keep(screen.AchievementsButtonShown.Subscribe(
        [&achievements](bool shown) { achievements.gameObject().SetActive(shown); }));

    // The bindings above must be in place before the screen is shown, as the values MyEnable
    // announces fill the empty labels and set the sliders.
    root.SetActive(false);
    return screen;
}

ConsentScreen& ShellScreenView::BuildConsentScreen(GameObject& canvas) {
    Scene& scene = canvas.GetScene();
    GameObject& root = ScreenObject(canvas, "ConsentScreen");
    ConsentScreen& screen = root.AddComponent<ConsentScreen>();
    ShellScreenView& view = ViewOn(root);

    GameObject& card = Centred(scene, root, "card", {CARD_WIDTH, 1100});
    PanelOn(card, PANEL, 56);
    Text(scene, card, "title", {0, 40, CARD_WIDTH, 110}, "YOUR ADVERTS", 80, NAVY,
         HorizontalAlign::Center)
        .SetBold(true);
    Text(scene, card, "message", {80, 190, 760, 420},
         "Adverts keep Klonky Battles free. May we show you adverts picked for your interests? "
         "You can change your answer in the settings at any time.",
         46, INK, HorizontalAlign::Center);
    // Both answers have the same size and are centred on the card: 110 + 700 + 110 = 920.
    Button& agree =
        MakeButton(scene, card, "agreeButton", {110, 680, 700, 150}, "YES, PERSONALISE", GREEN, 54);
    Button& disagree =
        MakeButton(scene, card, "disagreeButton", {110, 870, 700, 150}, "NO, THANKS", GREY, 54);
    // The view decides nothing itself; either answer is passed straight to the controller.
    OnClick(view, agree, [&screen] { screen.AgreeOnClick(); });
    OnClick(view, disagree, [&screen] { screen.DisagreeOnClick(); });

    root.SetActive(false);
    return screen;
}

}  // namespace klonky
