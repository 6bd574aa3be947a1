// The daily reward on the shipped table and a fake clock: the ready rules, collecting with its
// message and payment, a missed day, midnight while the panel is up, the last day, and walks
// across a month end and a daylight-saving change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/store/Store.h"
#include "game/persistence/SaveData.h"
#include "game/progression/DailyReward.h"
#include "game/progression/DailyRewardTable.h"
#include "game/shell/KrMsgBox.h"
#include "game/shell/KrMsgBoxPanel.h"

namespace klonky {
namespace {

// Ten in the morning leaves exactly 14 hours to midnight, which the countdown texts and the clock
// advances below rely on.
const DateTime MORNING = DateTime::FromCivil(2025, 5, 1, 10, 0, 0);
constexpr const char* COUNTER = "DailyRewardDayCounter";
constexpr const char* LAST = "DailyRewardLastRewardDate";
constexpr const char* AVAILABLE = "DailyRewardBecameAvailableDate";

class DailyRewardTest : public ::testing::Test {
  protected:
    DailyRewardTest() : box(KrMsgBoxPanel::Build(game.GetScene())) {
        Log::SetConsoleLevel(LogLevel::Error);
        // The fake time has to be in place before Start, because the panel works out its state
        // from today's date.
        Clock::UseFakeTime(MORNING);
        table = LoadDailyRewardTable(Content::DefaultDirectory());
        Start();
    }
    // The clock is shared by the whole process, so it is handed back to system time for the tests
    // that follow.
    ~DailyRewardTest() override { Clock::UseSystemTime(); }

    // A start of the game: a new panel on the same store.
    void Start() {
        // The first call comes from the constructor, when there is no panel yet. Later calls
        // destroy the old panel and run a frame before building the next, so two panels do not
        // work on the same store.
        if (panel) {
            game.GetScene().Destroy(*panel);
            Frame();
        }
        panel = &game.GetScene().CreateObject("DailyReward");
        // The object is inactive while the component is added, so the table is already assigned
        // when the panel becomes active.
        panel->SetActive(false);
        reward = &panel->AddComponent<DailyReward>();
        reward->table = table;
        panel->SetActive(true);
        // Subscribed before the first frame, so that an event reported during that frame is
        // counted. Assigning the members also drops the handles to the previous panel. The
        // counters are not reset and add up across starts.
        disabled = reward->EventDisabled.Subscribe([this] { ++disabledCount; });
        startScreen = reward->StartScreenRequested.Subscribe([this] { ++startScreenCount; });
        Frame();
    }
    void Frame() { game.Step(1.0f / 60); }
    // The next day at the same hour, a new start of the game, and the panel opened.
    void NextDay(int days = 1) {
        // Hides the old panel. Start then points reward at a new one, so the Show below acts on a
        // different object.
        reward->Hide();
        Clock::Advance(days * 86400.0);
        Start();
        reward->Show();
    }
    std::string Collect() {
        EXPECT_TRUE(reward->GiveReward());
        // The text is copied before the box is dismissed. An empty queue gives an empty string, so
        // the caller's comparison fails instead of the test reading a missing element.
        const std::string message = box.Queue().empty() ? "" : box.Queue().back().Message;
        KrMsgBox::Dismiss();
        Frame();
        return message;
    }
    void SetDate(const char* key, DateTime value) {
        game.GetStore().SetString(key, value.ToText());
    }
    std::string Stored(const char* key) { return game.GetStore().GetString(key); }

    // Must stay ahead of box, whose initialiser builds a panel in this game's scene. Members are
    // initialised in declaration order, and the subscriptions further down are released before the
    // game is destroyed.
    Game game;
    KrMsgBox& box;
    DailyRewardTable table;
    GameObject* panel = nullptr;
    DailyReward* reward = nullptr;
    Subscription disabled, startScreen;
    int disabledCount = 0;
    int startScreenCount = 0;
};

TEST_F(DailyRewardTest, FirstCollectionPaysTheFirstDayAndWaitsForTomorrow) {
    reward->Show();
    EXPECT_TRUE(reward->CanCollect()) << "never collected";
    EXPECT_EQ(reward->CollectOpacity(), 1.0f);
    EXPECT_EQ(
        Collect(),
        "Daily Reward\nYour reward today is:\n150 Coins\n\nCome back tomorrow to get:\n1 Egg");
    EXPECT_EQ(SaveData::Money(), 150);
    EXPECT_EQ(reward->DayCounter(), 1);
    EXPECT_FALSE(reward->CanCollect());
    EXPECT_EQ(reward->CollectOpacity(), DailyReward::WAITING_OPACITY);
    EXPECT_FALSE(reward->GiveReward()) << "a greyed button pays nothing";
    EXPECT_EQ(SaveData::Money(), 150);
    // Both dates are stored as midnights, not as the moment of collecting. Readiness is thus
    // decided by calendar day, and collecting late one evening does not delay the next reward.
    EXPECT_EQ(Stored(LAST), "05/01/2025 00:00:00");
    EXPECT_EQ(Stored(AVAILABLE), "05/02/2025 00:00:00");

    // Shown again the same day: still waiting; the first tile ticked, the second counting.
    reward->Hide();
    // Moves the clock from 10:00:00 to 15:50:30, which leaves 08:09:30 until midnight.
    Clock::Advance(5 * 3600 + 50 * 60 + 30);
    reward->Show();
    Frame();
    EXPECT_FALSE(reward->CanCollect());
    const auto& tiles = reward->RewardPanels();
    ASSERT_EQ(tiles.size(), 14u);
    // The counter is also the index of the tile being waited for. At 1, tile 0 is ticked, tile 1
    // counts down and tile 2 shows neither.
    EXPECT_TRUE(tiles[0].Tick);
    EXPECT_FALSE(tiles[0].Clock);
    EXPECT_TRUE(tiles[1].Clock);
    EXPECT_FALSE(tiles[1].Tick);
    EXPECT_EQ(tiles[1].ClockText, "08:09:30");
    EXPECT_FALSE(tiles[2].Tick || tiles[2].Clock);
}

TEST_F(DailyRewardTest, ConsecutiveDaysWalkTheTableAndEggDaysPayAnEgg) {
    reward->Show();
    Collect();
    NextDay();
    ASSERT_TRUE(reward->CanCollect());
    EXPECT_EQ(
        Collect(),
        "Daily Reward\nYour reward today is:\n1 Egg\n\nCome back tomorrow to get:\n225 Coins");
    EXPECT_EQ(SaveData::FreeEggs(), 1);
    EXPECT_EQ(SaveData::Money(), 150) << "an egg day pays no coins";
    NextDay();
    Collect();
    // The first day's 150 plus the third day's 225; the egg day between them adds nothing.
    EXPECT_EQ(SaveData::Money(), 375);
    EXPECT_EQ(reward->DayCounter(), 3);
}

TEST_F(DailyRewardTest, ReadyRules) {
    const DateTime today = MORNING.Date();
    // The offsets count days back from today, so -1 for the available date means tomorrow. That is
    // why a date that is not stored needs a marker as far off as -99.
    struct Case {
        const char* name;
        int lastCollectedDaysAgo;  // -1: never
        int availableDaysAgo;      // -99: not stored
        bool ready;
        int counterAfter;
    };
    const Case cases[] = {
        {"never collected", -1, -99, true, 4},
        {"collected yesterday", 1, 5, true, 4},
        {"available today", 3, 0, true, 4},
        {"collected today", 0, -1, false, 4},
        {"a day missed", 2, 1, false, 0},
        {"a day missed, available tomorrow", 2, -1, false, 0},
        {"a week missed", 7, 6, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A counter in the middle of the table makes both outcomes visible: 4 means the streak was
        // kept, 0 that it was reset.
        game.GetStore().SetInt(COUNTER, 4);
        // The cases share one store, so dates left by the previous case have to go before this
        // one's are written.
        game.GetStore().DeleteKey(LAST);
        game.GetStore().DeleteKey(AVAILABLE);
        if (c.lastCollectedDaysAgo >= 0) SetDate(LAST, today.AddDays(-c.lastCollectedDaysAgo));
        if (c.availableDaysAgo != -99) SetDate(AVAILABLE, today.AddDays(-c.availableDaysAgo));
        Start();
        // Show alone settles readiness and the reset; nothing is collected here. An available date
        // of today wins over a gap since the last collection, which is what lets a player collect
        // on the day after a reset.
        reward->Show();
        EXPECT_EQ(reward->CanCollect(), c.ready);
        EXPECT_EQ(reward->DayCounter(), c.counterAfter);
        if (!c.ready) {
            EXPECT_EQ(Stored(AVAILABLE), today.AddDays(1).ToText());
        }
    }
}

TEST_F(DailyRewardTest, AMissedDayStartsAgainAfterTheNextMidnightWithThePanelUp) {
    reward->Show();
    Collect();
    NextDay();
    Collect();
    // Skips from 2 May to 4 May. The missed 3 May resets the counter, and the first reward then
    // becomes available at the midnight starting 5 May.
    NextDay(2);
    EXPECT_EQ(reward->DayCounter(), 0);
    EXPECT_FALSE(reward->CanCollect());
    EXPECT_TRUE(reward->RewardPanels()[0].Clock);
    EXPECT_FALSE(reward->RewardPanels()[1].Tick) << "no tick left from before the reset";
    EXPECT_EQ(reward->RewardPanels()[0].ClockText, "14:00:00");

    // Stops at 23:59:59 to show that the last second still waits. The next two seconds cross
    // midnight to 00:00:01.
    Clock::Advance(14 * 3600 - 1);
    Frame();
    EXPECT_FALSE(reward->CanCollect());
    EXPECT_EQ(reward->RewardPanels()[0].ClockText, "00:00:01");
    Clock::Advance(2);
    Frame();
    EXPECT_TRUE(reward->CanCollect()) << "midnight passed with the panel up";
    EXPECT_EQ(Stored(AVAILABLE), "05/05/2025 00:00:00");
    Frame();
    // A ready tile stays at zero and does not start counting towards the following midnight.
    EXPECT_EQ(reward->RewardPanels()[0].ClockText, "00:00:00");
    EXPECT_NE(Collect().find("150 Coins"), std::string::npos);
}

TEST_F(DailyRewardTest, TheLastDaysEndTheEvent) {
    // The counter is zero-based, so 12 is the thirteenth of the 14 days. A collection dated
    // yesterday makes that day ready at once.
    game.GetStore().SetInt(COUNTER, 12);
    SetDate(LAST, MORNING.Date().AddDays(-1));
    Start();
    reward->Show();
    EXPECT_EQ(
        Collect(),
        "Daily Reward\nYour reward today is:\n400 Coins\n\nCome back tomorrow to get:\n1 Egg");
    EXPECT_EQ(SaveData::Money(), 400);
    EXPECT_EQ(reward->DayCounter(), 13);

    // The last reward within the same run: midnight with the panel up.
    Clock::Advance(14 * 3600 + 1);
    Frame();
    ASSERT_TRUE(reward->CanCollect());
    EXPECT_EQ(Collect(), "Daily Reward\nYour final reward is:\n1 Egg");
    EXPECT_EQ(SaveData::FreeEggs(), 1);
    // Collecting the final reward ends the event, hides the panel and asks for the start screen.
    // The counter stays at 13, the index of the last day, so it never points past the table.
    EXPECT_TRUE(reward->EventEnded());
    EXPECT_FALSE(reward->IsShown());
    EXPECT_EQ(disabledCount, 1);
    EXPECT_EQ(startScreenCount, 1);
    EXPECT_EQ(reward->DayCounter(), 13) << "the counter stays";

    // A counter at the last day ends the event at start, staying on the screen.
    NextDay();
    EXPECT_TRUE(reward->EventEnded());
    EXPECT_EQ(disabledCount, 2);
    EXPECT_EQ(startScreenCount, 1);
    // NextDay has called Show on the new panel, so an ended event must refuse to open as well as
    // refuse to pay.
    EXPECT_FALSE(reward->IsShown());
    EXPECT_FALSE(reward->GiveReward());
}

TEST_F(DailyRewardTest, CalculateRewardTreatsDaysPastTheTableAsTheLast) {
    int32_t money = 0;
    std::string text;
    // Day 20 is read as the last day, index 13. An egg day sets the money to -1 instead of 0, so a
    // caller must test for that before adding coins.
    reward->CalculateReward(20, money, text);
    EXPECT_EQ(money, -1);
    EXPECT_EQ(text, "1 Egg");
    reward->CalculateReward(11, money, text);
    EXPECT_EQ(money, 380);
    EXPECT_EQ(text, "380 Coins");
}

// Collecting late each evening, then just after each midnight, from the last days of March
// through the night the clocks go forward and into April.
TEST_F(DailyRewardTest, MidnightsAcrossAMonthEndAndADaylightSavingChange) {
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv may invalidate the text that getenv returned. From here on the pointer
    // only tells whether the variable was set at all.
    std::string saved = oldZone ? oldZone : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    Clock::UseFakeTime(DateTime::FromCivil(2025, 3, 28, 23, 59, 0));
    // The fixture's panel was started on a morning in May, so a new one is needed to begin from
    // the March date.
    Start();
    reward->Show();
    Collect();
    const DateTime nights[] = {
        DateTime::FromCivil(2025, 3, 29, 0, 0, 30),  // a minute later, the next day
        DateTime::FromCivil(2025, 3, 30, 0, 0, 30),  // the day of 23 hours
        DateTime::FromCivil(2025, 3, 31, 0, 0, 30),
        DateTime::FromCivil(2025, 4, 1, 0, 0, 30),  // the month end
    };
    int counter = 1;
    for (DateTime night : nights) {
        SCOPED_TRACE(night.ToText());
        // A minute before 00:00:30 is 23:59:30 on the evening before, when that day's reward has
        // already been collected.
        Clock::UseFakeTime(night.AddSeconds(-60));
        Frame();
        EXPECT_FALSE(reward->CanCollect()) << "not before midnight";
        Clock::UseFakeTime(night);
        Frame();
        ASSERT_TRUE(reward->CanCollect());
        Collect();
        EXPECT_EQ(reward->DayCounter(), ++counter);
        EXPECT_EQ(Stored(LAST), night.Date().ToText());
        // The countdown follows the calendar clock, not elapsed time. At 00:00:30 on 30 March the
        // next midnight is really 22:59:30 away, yet the tile shows 23:59:30 as on the other
        // nights.
        EXPECT_EQ(reward->RewardPanels()[static_cast<size_t>(counter)].ClockText, "23:59:30");
    }
    // A variable that was not set before is removed again, since an empty one is not the same as
    // none. The closing tzset makes the time functions take up the restored zone.
    if (oldZone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace klonky
