/*
 * Finds out whether the player must be asked for consent and tells listeners the result. Awake
 * starts a loop that sends location requests until one is answered; that answer either records
 * consent, opens the consent screen or leaves the question for later. Answers go to the store
 * first and are then forwarded through the registered instance, so the static setters also work
 * with no form in the scene.
 */
#include "game/services/KrConsentForm.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Store.h"
#include "game/services/PluginInterface.h"

namespace klonky {
namespace {

bool ReadPositive(std::string_view key) {
    return Store::Instance().GetInt(key, 0) > 0;
}
void WriteFlag(std::string_view key, bool value) {
    Store::Instance().SetInt(key, value ? 1 : 0);
}
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Defined here, where HttpClient is a complete type, because the unique_ptr member needs that to
// destroy it.
KrConsentForm::KrConsentForm() = default;
KrConsentForm::~KrConsentForm() = default;

const FieldList<KrConsentForm>& KrConsentForm::Fields() {
    static const FieldList<KrConsentForm> fields{};
    return fields;
}

bool KrConsentForm::HasPickedConsent() {
    return ReadPositive(HAS_PICKED_CONSENT_KEY);
}
void KrConsentForm::SetHasPickedConsent(bool value) {
    WriteFlag(HAS_PICKED_CONSENT_KEY, value);
}
bool KrConsentForm::PersonalisedAdsAllowed() {
    return ReadPositive(PERSONALISED_ADS_KEY);
}
void KrConsentForm::SetPersonalisedAdsAllowed(bool value) {
    WriteFlag(PERSONALISED_ADS_KEY, value);
}

void KrConsentForm::SetPersonalisedAdsStatus(bool areAllowed) {
    // Both store writes come before Forward, which reads the flag back from the store.
    SetHasPickedConsent(true);
    SetPersonalisedAdsAllowed(areAllowed);
    if (!instance) return;
    instance->networkConsent["gdpr_consent_available"] = areAllowed ? "true" : "false";
    instance->Forward(instance->rulesApply);
}

void KrConsentForm::Awake() {
    // The first form to wake stays registered; a later one does not replace it.
    if (!instance) instance = this;
    networkConsent["gdpr_consent_available"] = "false";
    StartRoutine(PeriodicLocationCheck());
}

void KrConsentForm::OnDestroy() {
    // Only the registered form clears the pointer, so destroying a second one leaves the first in
    // place.
    if (instance == this) instance = nullptr;
    // Aborts a request still in flight rather than waiting for it.
    client.reset();
}

Routine KrConsentForm::PeriodicLocationCheck() {
    // The request runs as its own routine and is not awaited, so the wait counts from its start:
    // tries begin at about 0, 30 and 60 s, and a slow one can overlap the next.
    while (!downloadedEEALocation) {
        // The desktop has no reachability report: a configured endpoint counts as reachable,
        // and a request that fails is simply tried again after the wait.
        if (!PluginInterface::GetKey(LOCATION_ENDPOINT_KEY).empty())
            StartRoutine(CheckIsInEEAOrUnknown());
        co_await Seconds(LOCATION_RETRY_SECONDS);
    }
}

Routine KrConsentForm::CheckIsInEEAOrUnknown() {
    const std::string endpoint = PluginInterface::GetKey(LOCATION_ENDPOINT_KEY);
    if (endpoint.empty()) co_return;
    if (!client) client = std::make_unique<HttpClient>();
    std::shared_ptr<const HttpRequest> request = client->Get(endpoint);
    auto answered = [request] { return request->Done(); };
    co_await WaitUntil(answered);
    if (!request->Succeeded()) {
        Log::Warning("isInEEAOrUnknown request failed: " +
                     (request->Error().empty() ? "status " + std::to_string(request->Status())
                                               : request->Error()));
        co_return;
    }
    // An answer that is not the expected object leaves the location unknown, like a failure.
    const nlohmann::json answer = nlohmann::json::parse(request->Body(), nullptr, false);
    // Malformed JSON does not throw here but gives a discarded value, which fails is_object. A
    // text "true" in place of a boolean is refused too.
    if (!answer.is_object() || !answer.contains(IN_AREA_MEMBER) ||
        !answer[std::string(IN_AREA_MEMBER)].is_boolean()) {
        Log::Warning("isInEEAOrUnknown answer not understood: " + request->Body());
        co_return;
    }
    // Two requests can overlap; only the first answer counts.
    if (downloadedEEALocation) co_return;
    const bool inArea = answer[std::string(IN_AREA_MEMBER)].get<bool>();
    downloadedEEALocation = true;
    Log::Info("isInEEAOrUnknown downloadedString: " + request->Body());
    Log::Info(std::string("isInEEAOrUnknown jsonValue: ") + TrueFalse(inArea));
    isInEEAOrUnknown = inArea;
    // An earlier answer stands: the location is noted, but the stored flag is not touched and
    // nothing is forwarded.
    if (HasPickedConsent()) co_return;
    if (!inArea) {
        // Set before the call below, which forwards these values along with the consent.
        rulesApply = false;
        networkConsent["gdpr"] = "0";
        SetPersonalisedAdsStatus(true);
    } else if (startShowing && startShowing()) {
        // The question is still open here, so Forward sends the stored flag, "0" if none was
        // saved. HasPickedConsent stays false until the player answers.
        rulesApply = true;
        networkConsent["gdpr"] = "1";
        Forward(rulesApply);
        if (showConsentScreen) showConsentScreen();
    }
}

void KrConsentForm::Forward(std::optional<bool> rules) {
    AdvertConsent consent;
    consent.consentFlag = PersonalisedAdsAllowed();
    consent.consentText = consent.consentFlag ? "1" : "0";
    consent.rulesApply = rules;
    consent.networkConsent = networkConsent;
    ConsentForwarded.Invoke(consent);
}

}  // namespace klonky
