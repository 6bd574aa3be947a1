// The training refiller on a fake clock: the day-long catch-up, the countdown, pauses and its
// text.
#include <string>

#include "RefillerFixture.h"

namespace klonky {
namespace {

// Runs the training refiller on a fake clock and checks the charges it leaves and the countdown
// text it shows. ClosedAgo writes the stamp, Open starts the refiller and runs a frame in which it
// catches up, and Close removes it before the next case. A refill falls due 1440 minutes after the
// stamp and brings the charges to 5.
TEST_F(RefillerTest, TrainingCatchUpForTimeAway) {
    struct Case {
        int awayMinutes;
        int chargesAfter;
        const char* nextIn;
    };
    const Case cases[] = {
        {0, 2, "24:0:00"},                               // the stamp is now
        {1439, 2, "0:1:00"},      {1441, 5, "24:0:00"},  // refilled, and a day from now to the next
        {3 * 1440, 5, "24:0:00"},                        // days beyond one are not carried over
        {-120, 2, "26:0:00"},                            // a clock set backwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.awayMinutes);
        // The cases share one store, so the charges and the stamp are both set afresh before each
        // start.
        SaveData::SetTrainingLeft(2);
        ClosedAgo(c.awayMinutes * 60.0);
        scene.Open();
        EXPECT_EQ(SaveData::TrainingLeft(), c.chargesAfter);
        EXPECT_EQ(scene.training->GetTimeToRefill(), c.nextIn);
        scene.Close();
    }
}

TEST_F(RefillerTest, TrainingFirstStartWaitsADayAndAFullPlayerStillGetsTheRefill) {
    int refreshes = 0;
    Subscription counted = TrainingRefiller::TrainingRefresh.Subscribe([&] { ++refreshes; });
    scene.Open();
    EXPECT_EQ(SaveData::TrainingLeft(), 5);
    EXPECT_EQ(refreshes, 0);
    scene.Pass(23 * 3600 + 55 * 60 - 7);
    // 23:55:00 less 7 seconds has passed, which leaves 5 minutes and 7 seconds. Only the seconds
    // are padded to two digits.
    EXPECT_EQ(scene.training->GetTimeToRefill(), "0:5:07");
    scene.Pass(5 * 60 + 7);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(SaveData::TrainingLeft(), 5);
    EXPECT_EQ(scene.training->GetTimeToRefill(), "24:0:00");
}

TEST_F(RefillerTest, TrainingTexts) {
    struct Case {
        int secondsLeft;
        const char* text;
    };
    for (Case c : {Case{3600 + 4 * 60 + 3, "1:4:03"}, Case{23 * 3600 + 5 * 60 + 7, "23:5:07"},
                   Case{2 * 3600 + 30 * 60 + 15, "2:30:15"}, Case{59, "0:0:59"}}) {
        // The stamp is aged so that the wanted time is left: for 1:4:03, 86400 - 3843 = 82557
        // seconds ago.
        ClosedAgo(1440 * 60.0 - c.secondsLeft);
        scene.Open();
        EXPECT_EQ(scene.training->GetTimeToRefill(), c.text);
        scene.Close();
    }
}

TEST_F(RefillerTest, TrainingPausesDoNotSpeedItUp) {
    SaveData::SetTrainingLeft(0);
    scene.Open();
    for (int i = 0; i < 24; ++i) {
        // Each round passes 1800 + 1799 = 3599 seconds, so 24 rounds make 86376 of the day's
        // 86400.
        Clock::Advance(1800);
        game.SetPaused(true);
        Clock::Advance(1799);
        game.SetPaused(false);
        scene.Frame();
    }
    EXPECT_EQ(SaveData::TrainingLeft(), 0) << "24 seconds short of a day";
    scene.Pass(24);
    EXPECT_EQ(SaveData::TrainingLeft(), 5);
}

}  // namespace
}  // namespace klonky
