#pragma once
// The player's answer to the personalised-adverts question, kept in the store, and whether the
// player is in the area where the question must be asked (or of unknown location). The answer
// is asked by the consent screen; the location comes from the advertising service's answer and
// is kept in memory only, so it is asked again after every start.
#include <string_view>

namespace klonky {

class KrConsentForm {
  public:
    static constexpr std::string_view HAS_PICKED_CONSENT_KEY = "hasPickedConsent";
    static constexpr std::string_view PERSONALISED_ADS_KEY = "personalisedAdsAllowed";

    // Both are stored as 1 or 0 and read as true for any integer above 0 (missing: false).
    static bool HasPickedConsent();
    static void SetHasPickedConsent(bool value);
    static bool PersonalisedAdsAllowed();
    static void SetPersonalisedAdsAllowed(bool value);

    // False until the location check says otherwise.
    static bool IsInEEAOrUnknown() { return isInEEAOrUnknown; }
    static void SetInEEAOrUnknown(bool value) { isInEEAOrUnknown = value; }

    // Records an answer: the question counts as answered from now on.
    static void SetPersonalisedAdsStatus(bool areAllowed);

  private:
    static inline bool isInEEAOrUnknown = false;
};

}  // namespace klonky
