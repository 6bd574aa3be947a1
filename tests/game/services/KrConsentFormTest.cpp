// The stored consent answer: any integer above 0 reads as true, an answer writes both keys.
#include <gtest/gtest.h>

#include <optional>

#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/services/KrConsentForm.h"

namespace klonky {
namespace {

TEST(KrConsentFormTest, StoredIntegersAboveZeroReadAsTrue) {
    struct Case {
        std::optional<int> stored;
        bool expected;
    };
    for (Case c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, true},
                   Case{-1, false}}) {
        Game game;
        if (c.stored) {
            game.GetStore().SetInt(KrConsentForm::HAS_PICKED_CONSENT_KEY, *c.stored);
            game.GetStore().SetInt(KrConsentForm::PERSONALISED_ADS_KEY, *c.stored);
        }
        EXPECT_EQ(KrConsentForm::HasPickedConsent(), c.expected) << c.stored.value_or(-99);
        EXPECT_EQ(KrConsentForm::PersonalisedAdsAllowed(), c.expected) << c.stored.value_or(-99);
    }
}

TEST(KrConsentFormTest, AnAnswerMarksTheQuestionAnsweredAndStoresItAsOneOrZero) {
    Game game;
    Store& store = game.GetStore();
    KrConsentForm::SetPersonalisedAdsStatus(false);
    EXPECT_EQ(store.GetInt(KrConsentForm::HAS_PICKED_CONSENT_KEY, -1), 1);
    EXPECT_EQ(store.GetInt(KrConsentForm::PERSONALISED_ADS_KEY, -1), 0);
    EXPECT_TRUE(KrConsentForm::HasPickedConsent());
    EXPECT_FALSE(KrConsentForm::PersonalisedAdsAllowed());

    KrConsentForm::SetPersonalisedAdsStatus(true);
    EXPECT_EQ(store.GetInt(KrConsentForm::PERSONALISED_ADS_KEY, -1), 1);
    EXPECT_TRUE(KrConsentForm::HasPickedConsent());
}

}  // namespace
}  // namespace klonky
