#include "game/services/KrConsentForm.h"

#include "engine/store/Store.h"

namespace klonky {
namespace {

bool ReadPositive(std::string_view key) {
    return Store::Instance().GetInt(key, 0) > 0;
}
void WriteFlag(std::string_view key, bool value) {
    Store::Instance().SetInt(key, value ? 1 : 0);
}

}  // namespace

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
    SetHasPickedConsent(true);
    SetPersonalisedAdsAllowed(areAllowed);
}

}  // namespace klonky
