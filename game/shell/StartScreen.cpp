/*
 * Controls the start screen: it reveals the extra buttons after the first opening, records the app
 * version and passes button presses to the menu manager. Two stored preferences carry its state
 * between runs, the first-open flag and the version last noted. The back action asks before it
 * ends the game.
 */
#include "game/shell/StartScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "game/persistence/LocalPrefsBool.h"
#include "game/persistence/LocalPrefsString.h"
#include "game/persistence/TutorialInfo.h"
#include "game/shell/AppVersion.h"
#include "game/shell/AudioManager.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/MenuManager.h"

namespace klonky {
namespace {

// The static shared_ptr is made on the first call and keeps the preference alive, so the returned
// reference stays valid between calls.
LocalPrefsString& VersionNumber() {
    static const std::shared_ptr<LocalPrefsString> pref =
        LocalPrefsString::Make("VersionNumber", "");
    return *pref;
}

}  // namespace

const FieldList<StartScreen>& StartScreen::Fields() {
    static const FieldList<StartScreen> fields{Menu::Fields(),
                                               {Ref<&StartScreen::disableOnFirstStart>()}};
    return fields;
}

LocalPrefsBool& StartScreen::IsFirstOpen() {
    static const std::shared_ptr<LocalPrefsBool> pref = LocalPrefsBool::Make("isFirstOpen", true);
    return *pref;
}

void StartScreen::MyEnable() {
    // The flag is read before it is cleared below. Clearing it first would show the extra buttons
    // on the very first opening. The next showing finds it false, even within the same run.
    if (!IsFirstOpen().Value()) {
        for (GameObject* element : disableOnFirstStart)
            if (element) element->SetActive(true);
    }
    IsFirstOpen().SetValue(false);

    PageViewed.Invoke(PAGE_NAME);

    // Before the first move of the tutorial the install is new: the version is simply noted.
    if (!TutorialInfo::CompletedTutorial(TutorialInfo::Tutorial::FIRST_MOVE)) {
        VersionNumber().SetValue(APP_VERSION);
        return;
    }
    Log::Info("TRAINZ");
    if (VersionNumber().Value() != APP_VERSION) VersionNumber().SetValue(APP_VERSION);
}

void StartScreen::BackPressed() {
    KrMsgBox::Show(std::string(QUIT_TITLE), std::string(QUIT_MESSAGE), KrMsgBoxType::YES_NO,
                   [](KrMsgBoxResponse response) {
                       // Any answer but YES leaves the game running. The callback captures nothing
                       // and looks up the current game only when the answer arrives.
                       if (response != KrMsgBoxResponse::YES) return;
                       if (Game* game = Game::Current()) game->RequestQuit();
                   });
}

void StartScreen::StartButtonOnClick() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ShowMapScreen();
}

void StartScreen::SettingsButtonOnClick() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ShowSettingsScreen();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
}

}  // namespace klonky
