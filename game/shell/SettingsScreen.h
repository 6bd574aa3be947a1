#pragma once
// The settings: master volume (heard at once, stored on leaving), the battle log's length
// (stored on leaving), the notification switch, the version, the privacy and terms pages,
// the support e-mail, the achievements where the games service has them, cloud saves and, for
// players who may be asked, the advert-consent question.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "game/shell/Menu.h"

namespace klonky {

class SettingsScreen : public Behaviour<SettingsScreen, Menu> {
  public:
    static constexpr std::string_view PAGE_NAME = "Settings Screen";
    static constexpr int MIN_LOG_LINES = 1;
    static constexpr int MAX_LOG_LINES = 5;  // the battle log has five lines
    static constexpr std::string_view PRIVACY_KEY = "Settings/PrivacyPolicyURL";
    static constexpr std::string_view TERMS_KEY = "Settings/TermsOfServiceURL";
    static constexpr std::string_view SUPPORT_EMAIL_KEY = "Settings/SupportEmail";

    SettingsScreen();
    static const FieldList<SettingsScreen>& Fields();

    void MyEnable() override;
    void MyDisable() override;
    void BackPressed() override;

    void VolumeChange(float value);
    void BattleLogChange(float value);
    void NotificationToggle();
    void PrivacyClicked();
    void TOSClicked();
    void ContactUs();
    void UpdateConsent();
    // The saved-game picker, to save the game or to load a save.
    void CloudSaveClicked();
    void CloudLoadClicked();
    // The games service's achievement list.
    void OpenAchs();

    float VolumeValue() const { return volume; }
    int BattleLogValue() const { return battleLogLines; }
    static std::string_view NotificationLabel(bool on) { return on ? "On" : "Off"; }

    // Hands a web or mail address to the desktop; a test puts a recorder here.
    std::function<void(const std::string&)> OpenAddress;

    // What the view shows; the sliders' values also as they move (the log's in whole lines).
    Event<std::string_view> PageViewed;
    Event<float> VolumeShown;
    Event<int> BattleLogShown;
    Event<std::string_view> NotificationLabelChanged;
    Event<std::string_view> VersionLabelChanged;
    Event<bool> ConsentButtonShown;
    Event<bool> AchievementsButtonShown;

  private:
    void Open(std::string_view addressKey);

    float volume = 1.0f;
    int battleLogLines = 4;
};

}  // namespace klonky
