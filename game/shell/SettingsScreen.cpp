/*
 * Holds the state of the settings menu and tells its view what to show through events. MyEnable
 * loads the volume and the log length from SaveData into working copies and announces them; the
 * slider handlers change the copies, and MyDisable writes them back. A listener has to subscribe
 * before MyEnable to get the opening values. The notification switch skips the copies and goes
 * straight to SaveData.
 */
#include "game/shell/SettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/ExternalOpener.h"
#include "game/persistence/SaveData.h"
#include "game/services/KrConsentForm.h"
#include "game/services/PluginInterface.h"
#include "game/services/games/GameServices.h"
#include "game/shell/AppVersion.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ContactEmail.h"
#include "game/shell/MenuManager.h"

namespace klonky {

SettingsScreen::SettingsScreen()
    : OpenAddress([](const std::string& address) { ExternalOpener::Open(address); }) {}

const FieldList<SettingsScreen>& SettingsScreen::Fields() {
    static const FieldList<SettingsScreen> fields{Menu::Fields(),
                                                  {Field<&SettingsScreen::OpenAddress>()}};
    return fields;
}

void SettingsScreen::MyEnable() {
    Log::Info("MY ENABLE");
    volume = SaveData::Volume();
    battleLogLines = SaveData::BattleLogLines();
    VolumeShown.Invoke(volume);
    BattleLogShown.Invoke(battleLogLines);
    NotificationLabelChanged.Invoke(NotificationLabel(SaveData::Notifications()));
    PageViewed.Invoke(PAGE_NAME);
    // The joined string is a temporary that lives only until Invoke returns, so a listener that
    // keeps the text has to copy it.
    VersionLabelChanged.Invoke("v" + std::string(APP_VERSION));
    ConsentButtonShown.Invoke(KrConsentForm::IsInEEAOrUnknown());
    AchievementsButtonShown.Invoke(PluginInterface::GameServicesInstance().IsSupported());
}

void SettingsScreen::MyDisable() {
    Log::Info("MY DISABLED");
    SaveData::SetVolume(volume);
    SaveData::SetBattleLogLines(battleLogLines);
}

void SettingsScreen::BackPressed() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->ReturnToPreviousMenu(PreviousMenu());
}

void SettingsScreen::VolumeChange(float value) {
    // The clamped value goes to the device, the event and later SaveData, so all three agree: 1.3
    // becomes 1.0 everywhere.
    volume = std::clamp(value, 0.0f, 1.0f);
    if (AudioDevice* audio = AudioDevice::Instance()) audio->SetMasterVolume(volume);
    VolumeShown.Invoke(volume);
}

// Rounding comes before the clamp: 2.5 becomes 3, while 0.2 becomes 0 and is then raised to 1.
// Announcing the result lets the slider settle on the whole line.
void SettingsScreen::BattleLogChange(float value) {
    // Kept for leaving; the log reads the stored length when a battle shows it.
    battleLogLines = std::clamp(static_cast<int>(std::lround(value)), MIN_LOG_LINES, MAX_LOG_LINES);
    BattleLogShown.Invoke(battleLogLines);
}

void SettingsScreen::NotificationToggle() {
    bool on = !SaveData::Notifications();
    SaveData::SetNotifications(on);
    NotificationLabelChanged.Invoke(NotificationLabel(on));
}

void SettingsScreen::PrivacyClicked() {
    Open(PRIVACY_KEY);
}

void SettingsScreen::TOSClicked() {
    Open(TERMS_KEY);
}

void SettingsScreen::ContactUs() {
    Log::Info("CONTACT US PLEASE");
    std::string support = PluginInterface::GetKey(SUPPORT_EMAIL_KEY);
    if (support.empty()) return;  // the missing setting is logged by GetKey
    if (OpenAddress) OpenAddress(ContactEmailAddress(support, ThisDevice(), APP_VERSION));
}

void SettingsScreen::UpdateConsent() {
    if (MenuManager* manager = MenuManager::Instance()) manager->ShowConsentScreen();
}

void SettingsScreen::OpenAchs() {
    PluginInterface::GameServicesInstance().ShowAchievements();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayPositiveButton();
}

void SettingsScreen::CloudSaveClicked() {
    PluginInterface::GameServicesInstance().ShowGameSaveUI("");
}

void SettingsScreen::CloudLoadClicked() {
    PluginInterface::GameServicesInstance().ShowGameLoadUI("");
}

// An address that GetKey returns empty opens nothing, and so does an unset OpenAddress: calling an
// empty std::function would throw.
void SettingsScreen::Open(std::string_view addressKey) {
    std::string address = PluginInterface::GetKey(addressKey);
    if (!address.empty() && OpenAddress) OpenAddress(address);
}

}  // namespace klonky
