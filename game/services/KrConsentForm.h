#pragma once
// The player's answer to the personalised-adverts question, kept in the store, and whether the
// player is in the area where the question must be asked (or of unknown location). The answer
// is asked by the consent screen; the location comes from the advertising service's endpoint
// and is kept in memory only, so it is asked again after every start.
//
// One instance lives in the game scene: made at start-up, it asks the endpoint every 30 s until
// an answer arrives. Players outside the area have their consent recorded without a question;
// the others are asked at once only while the start screen is up (the screen manager binds
// that through the two hooks), otherwise in front of the next battle's results.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace klonky {

class HttpClient;

// What the advert provider is told about the player's answer: the consent as text ("1" or
// "0") and as a flag, whether the data-protection rules apply (unknown until the location is
// known), and the key-value consent map some networks take.
struct AdvertConsent {
    std::string consentText;
    bool consentFlag = false;
    std::optional<bool> rulesApply;
    std::map<std::string, std::string> networkConsent;
};

class KrConsentForm : public Behaviour<KrConsentForm> {
  public:
    static constexpr std::string_view HAS_PICKED_CONSENT_KEY = "hasPickedConsent";
    static constexpr std::string_view PERSONALISED_ADS_KEY = "personalisedAdsAllowed";
    // The configuration document's path of the location endpoint; empty: never asked.
    static constexpr std::string_view LOCATION_ENDPOINT_KEY = "Consent/LocationEndpoint";
    static constexpr std::string_view IN_AREA_MEMBER = "is_request_in_eea_or_unknown";
    static constexpr double LOCATION_RETRY_SECONDS = 30.0;

    KrConsentForm();
    ~KrConsentForm() override;
    static const FieldList<KrConsentForm>& Fields();

    // Both are stored as 1 or 0 and read as true for any integer above 0 (missing: false).
    static bool HasPickedConsent();
    static void SetHasPickedConsent(bool value);
    static bool PersonalisedAdsAllowed();
    static void SetPersonalisedAdsAllowed(bool value);

    // False until the location check says otherwise.
    static bool IsInEEAOrUnknown() { return isInEEAOrUnknown; }
    static void SetInEEAOrUnknown(bool value) { isInEEAOrUnknown = value; }

    // Records an answer: the question counts as answered from now on, and the scene's
    // instance (if any) passes it on to the advert provider.
    static void SetPersonalisedAdsStatus(bool areAllowed);
    void YesOnClick() { SetPersonalisedAdsStatus(true); }
    void NoOnClick() { SetPersonalisedAdsStatus(false); }

    void Awake() override;
    void OnDestroy() override;
    // Nothing to do: asking for the instance is what starts the location check.
    void Show() {}
    // One location request, to its answer or failure.
    Routine CheckIsInEEAOrUnknown();

    bool DownloadedEEALocation() const { return downloadedEEALocation; }
    const std::map<std::string, std::string>& NetworkConsent() const { return networkConsent; }

    // Bound by the screen manager: whether the start screen is current, and opening the
    // consent screen.
    std::function<bool()> startShowing;
    std::function<void()> showConsentScreen;
    // Raised whenever the values for the advert provider change.
    Event<const AdvertConsent&> ConsentForwarded;

  private:
    Routine PeriodicLocationCheck();
    void Forward(std::optional<bool> rulesApply);

    static inline bool isInEEAOrUnknown = false;
    static inline KrConsentForm* instance = nullptr;
    std::unique_ptr<HttpClient> client;
    std::map<std::string, std::string> networkConsent;
    std::optional<bool> rulesApply;
    bool downloadedEEALocation = false;
};

}  // namespace klonky
