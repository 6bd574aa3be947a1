// The energy refiller on a fake clock: the catch-up for time away (the step rule and the full
// fill), the countdown while running, pauses, a clock set backwards and the countdown's text.
#include <string>
#include <vector>

#include "RefillerFixture.h"

namespace klonky {
namespace {

using Energies = std::vector<int>;

TEST_F(RefillerTest, FirstStartGrantsNothingAndCountsFiveMinutesFromNow) {
    scene.SetAllEnergy(10);
    int refreshes = 0;
    Subscription counted = EnergyRefiller::EnergyRefresh.Subscribe([&] { ++refreshes; });
    scene.Open();
    EXPECT_EQ(scene.Energies(), (Energies{10, 10, 10}));
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "5:00");
    EXPECT_TRUE(scene.energy->RunningCountdown());
    // Stored at once, not only when the game closes.
    EXPECT_EQ(game.GetStore().GetString(EnergyRefiller::STORE_KEY), REFILL_START.ToText());

    scene.Pass(4 * 60 + 51);
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "0:09");
    int before = refreshes;
    scene.Pass(9);
    EXPECT_EQ(scene.Energies(), (Energies{11, 11, 11})) << "locked monsters are filled too";
    EXPECT_EQ(refreshes, before + 1);
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "5:00");
    EXPECT_EQ(game.GetStore().GetString(EnergyRefiller::STORE_KEY),
              REFILL_START.AddMinutes(5).ToText());
}

TEST_F(RefillerTest, CatchUpForTimeAway) {
    struct Case {
        int awaySeconds;
        int energyBefore;
        int energyAfter;
        const char* nextPointIn;
    };
    const Case cases[] = {
        {12 * 60, 10, 12, "3:00"},       // two points; the two minutes waited count on
        {12 * 60 + 30, 10, 12, "2:30"},  // and so do the seconds
        {100 * 60, 0, 20, "5:00"},       // the step rule: 20 points, stamp 100 minutes on
        {100 * 60 + 30, 0, 20, "4:30"},  // still the step rule, half a minute carried
        {101 * 60, 0, 20, "5:00"},       // over 100 minutes: a full fill counted from now
        {101 * 60 + 30, 19, 20, "5:00"}, {3 * 60, 10, 10, "2:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        scene.SetAllEnergy(c.energyBefore);
        ClosedAgo(c.awaySeconds);
        scene.Open();
        EXPECT_EQ(scene.Energies(), Energies(3, c.energyAfter));
        EXPECT_EQ(scene.energy->GetTimeToRefill(), c.nextPointIn);
        scene.Close();
    }
}

TEST_F(RefillerTest, AnUnreadableStampCountsFromNowAndIsWrittenAfresh) {
    scene.SetAllEnergy(10);
    game.GetStore().SetString(EnergyRefiller::STORE_KEY, "yesterday-ish");
    scene.Open();
    EXPECT_EQ(scene.Energies(), Energies(3, 10));
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "5:00");
    EXPECT_EQ(game.GetStore().GetString(EnergyRefiller::STORE_KEY), REFILL_START.ToText());
}

TEST_F(RefillerTest, AFullMonsterKeepsWhatItHasAndOnlyUnlockedOnesCountForFull) {
    scene.monsters[0]->SetEnergyRemaining(25);
    scene.monsters[1]->SetEnergyRemaining(19);
    scene.monsters[2]->SetEnergyRemaining(0);
    ClosedAgo(5 * 60);
    scene.Open();
    EXPECT_EQ(scene.Energies(), (Energies{25, 20, 1}));
    EXPECT_TRUE(scene.energy->AllMonsterFull()) << "the locked monster is not counted";
    scene.monsters[1]->SetEnergyRemaining(3);
    EXPECT_FALSE(scene.energy->AllMonsterFull());
}

TEST_F(RefillerTest, ClosingAndStartingAgainCarriesTheWaitedTime) {
    scene.SetAllEnergy(10);
    scene.Open();
    scene.Pass(3 * 60);
    scene.Close();
    Clock::Advance(9 * 60);  // 12 minutes since the first start
    scene.Open();
    EXPECT_EQ(scene.Energies(), Energies(3, 12));
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "3:00");
}

TEST_F(RefillerTest, ManyPausesDoNotSpeedUpTheRefill) {
    scene.SetAllEnergy(10);
    scene.Open();
    for (int i = 0; i < 10; ++i) {
        Clock::Advance(20);
        game.SetPaused(true);
        EXPECT_FALSE(scene.energy->RunningCountdown());
        Clock::Advance(20);
        game.SetPaused(false);
        scene.Frame();
    }
    // 400 seconds: one point, and the next 200 seconds away.
    EXPECT_EQ(scene.Energies(), Energies(3, 11));
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "3:20");
    EXPECT_TRUE(scene.energy->RunningCountdown());
}

TEST_F(RefillerTest, AClockSetBackwardsGrantsNothingUntilItPassesTheTargetAgain) {
    scene.SetAllEnergy(10);
    scene.Open();
    scene.Pass(-60 * 60);
    game.SetPaused(true);
    game.SetPaused(false);
    scene.Frame();
    EXPECT_EQ(scene.Energies(), Energies(3, 10));
    EXPECT_EQ(scene.energy->GetTimeToRefill(), "65:00");
    scene.Pass(64 * 60);
    EXPECT_EQ(scene.Energies(), Energies(3, 10));
    scene.Pass(60);
    EXPECT_EQ(scene.Energies(), Energies(3, 11));
}

TEST_F(RefillerTest, PausesBeforeTheStartAreIgnored) {
    GameObject& object = game.GetScene().CreateObject("Early");
    EnergyRefiller& early = object.AddComponent<EnergyRefiller>();
    early.OnApplicationPause(true);
    early.OnApplicationPause(false);
    EXPECT_FALSE(game.GetStore().HasKey(EnergyRefiller::STORE_KEY));
    EXPECT_EQ(EnergyRefiller::Instance(), nullptr);
}

}  // namespace
}  // namespace klonky
