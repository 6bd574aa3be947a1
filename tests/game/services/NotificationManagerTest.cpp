// The weekly reminders on a fake clock and the real store: the days from each weekday, the set
// rebuilt rather than added to, what fell due while the game was closed dropped at start, and
// what falls due while it runs handed on once (to a recording notifier, or logged and dropped).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/game/Game.h"
#include "engine/platform/Notifier.h"
#include "engine/store/SqliteBackend.h"
#include "game/services/notifications/NotificationManager.h"
#include "tests/engine/store/TempDir.h"

namespace klonky {
namespace {

using Notification = NotificationManager::Notification;

// Keeps what it is handed as one "title|text|icon" string per call, so a test can compare texts,
// order and number of calls at once. It answers true, as a notifier that did show the message.
class RecordingNotifier final : public Notifier {
  public:
    bool Show(const std::string& title, const std::string& text, const std::string& icon) override {
        shown.push_back(title + "|" + text + "|" + icon);
        return true;
    }
    std::vector<std::string> shown;
};

// The tests stay within 2025, so month and day are enough to name the moment a reminder falls due.
DateTime Noon(int month, int day) {
    return DateTime::FromCivil(2025, month, day, 12, 0, 0);
}

// The expected set in the order Pending() returns it, which is not by date: Week(Noon(5, 12),
// Noon(5, 8)) is the 12th, the 8th and then the 19th, the last being the given Monday plus seven
// days.
std::vector<Notification> Week(DateTime monday, DateTime thursday) {
    return {{NotificationManager::TITLE, NotificationManager::MONDAY_TEXT, "icon_1", monday},
            {NotificationManager::TITLE, NotificationManager::THURSDAY_TEXT, "icon_1", thursday},
            {NotificationManager::TITLE, NotificationManager::NEXT_MONDAY_TEXT, "icon_1",
             monday.AddDays(7)}};
}

// One run of the game on the store in `dir`, its manager started.
class GameRun {
  public:
    explicit GameRun(const std::filesystem::path& dir) : game(SqliteBackend::Open(dir)) {
        manager = &game.GetScene()
                       .CreateObject("NotificationManager")
                       .AddComponent<NotificationManager>();
        // The recorder goes in before the first frame, so a reminder shown at start would be
        // recorded. Without that, the check that nothing is shown after a restart would prove
        // nothing.
        manager->notifier = notifier;
        Frame();
    }
    // Leaving the scope counts as quitting the game, and it happens while the game and its store
    // still exist. The quitting test relies on this to get its reminders scheduled.
    ~GameRun() { game.Quit(); }
    void Frame() { game.Step(1.0f / 60); }

    Game game;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    NotificationManager* manager = nullptr;
};

class NotificationManagerTest : public ::testing::Test {
  protected:
    NotificationManagerTest() { Log::SetConsoleLevel(LogLevel::Error); }
    // The clock is shared by the whole process, so a fake time left in place would carry over into
    // later tests.
    ~NotificationManagerTest() override { Clock::UseSystemTime(); }
    test::TempDir dir;
};

TEST_F(NotificationManagerTest, EachWeekdaySchedulesTheComingMondayAndThursday) {
    struct Case {
        int day;  // of May 2025, from Sunday the 4th to Saturday the 10th
        int hour;
        std::string saturday, monday, thursday;
        DateTime nextMonday, nextThursday;
    };
    // Each row gives the day counts from that date and the dates scheduled. From Wednesday the
    // 7th, Saturday is 10 - 7 = 3 days off, Monday 12 - 7 = 5 and Thursday 8 - 7 = 1. A count of 0
    // means today and is scheduled a week on, so Thursday the 8th gives the 15th.
    const std::vector<Case> cases{
        {4, 9, "6", "1", "4", Noon(5, 5), Noon(5, 8)},
        // Monday morning: today's noon counts as next week.
        {5, 9, "5", "0", "3", Noon(5, 12), Noon(5, 8)},
        {5, 18, "5", "0", "3", Noon(5, 12), Noon(5, 8)},
        {6, 9, "4", "6", "2", Noon(5, 12), Noon(5, 8)},
        {7, 9, "3", "5", "1", Noon(5, 12), Noon(5, 8)},
        {8, 9, "2", "4", "0", Noon(5, 12), Noon(5, 15)},
        {9, 23, "1", "3", "6", Noon(5, 12), Noon(5, 15)},
        {10, 0, "0", "2", "5", Noon(5, 12), Noon(5, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("May " + std::to_string(c.day) + ", " + std::to_string(c.hour) + ":00");
        Clock::UseFakeTime(DateTime::FromCivil(2025, 5, c.day, c.hour, 0, 0));
        // The cases share one directory, so each run after the first opens a store that already
        // holds the previous case's reminders. The exact comparison below then also shows that
        // they were replaced.
        GameRun run(dir.Path());
        LogCapture log;
        run.game.SetPaused(true);
        EXPECT_TRUE(log.Contains("DAYS UNTIL SATURDAY = " + c.saturday));
        EXPECT_TRUE(log.Contains("DAYS UNTIL MONDAY = " + c.monday));
        EXPECT_TRUE(log.Contains("DAYS UNTIL THURSDAY = " + c.thursday));
        EXPECT_EQ(NotificationManager::Pending(), Week(c.nextMonday, c.nextThursday));
    }
}

TEST_F(NotificationManagerTest, EveryMoveToTheBackgroundReplacesTheSet) {
    Clock::UseFakeTime(DateTime::FromCivil(2025, 5, 7, 9, 0, 0));
    GameRun run(dir.Path());
    run.game.SetPaused(true);
    run.game.SetPaused(false);
    Clock::Advance(86400.0 * 2);  // Friday: Thursday's reminder is past now
    run.Frame();
    run.game.SetPaused(true);
    EXPECT_EQ(NotificationManager::Pending(), Week(Noon(5, 12), Noon(5, 15)));
    // Three reminders take the indexes 0 to 2, so a key with index 3 would mean the new set was
    // added behind the old one.
    EXPECT_FALSE(run.game.GetStore().HasKey("Notification3Text"));
}

TEST_F(NotificationManagerTest, QuittingSchedulesAndWhatFellDueWhileClosedIsDropped) {
    // The run below ends inside its own braces, so its quit happens on this Wednesday, before the
    // clock moves on.
    Clock::UseFakeTime(DateTime::FromCivil(2025, 5, 7, 9, 0, 0));
    { GameRun first(dir.Path()); }  // quit on Wednesday: Monday 12th, Thursday 8th, Monday 19th
    Clock::UseFakeTime(DateTime::FromCivil(2025, 5, 13, 8, 0, 0));
    GameRun second(dir.Path());
    // By the morning of the 13th both the 8th and the 12th are past, which leaves only the third
    // entry, Monday the 19th.
    EXPECT_EQ(NotificationManager::Pending(),
              std::vector<Notification>{Week(Noon(5, 12), Noon(5, 8))[2]});
    EXPECT_TRUE(second.notifier->shown.empty());
}

TEST_F(NotificationManagerTest, ADueReminderIsShownOnceWhileTheGameRuns) {
    Clock::UseFakeTime(DateTime::FromCivil(2025, 5, 7, 9, 0, 0));
    GameRun run(dir.Path());
    run.game.SetPaused(true);
    run.game.SetPaused(false);
    // 11:59:59, the last second at which Thursday's reminder must still wait.
    Clock::UseFakeTime(Noon(5, 8).AddSeconds(-1));
    run.Frame();
    EXPECT_TRUE(run.notifier->shown.empty());
    Clock::Advance(1.0);
    // The frames run at 12:00:01, 12:00:02 and 12:00:03. Three of them are needed to show that the
    // reminder goes out once and not on every frame after noon.
    for (int i = 0; i < 3; ++i) {
        Clock::Advance(1.0);
        run.Frame();
    }
    EXPECT_EQ(run.notifier->shown, std::vector<std::string>{"Klonky Battles|Lemme Smash!|icon_1"});
    EXPECT_EQ(NotificationManager::Pending().size(), 2u);
}

TEST_F(NotificationManagerTest, WithNoServiceADueReminderIsLoggedAndDropped) {
    Clock::UseFakeTime(DateTime::FromCivil(2025, 5, 7, 9, 0, 0));
    GameRun run(dir.Path());
    // Takes away the recorder that the GameRun constructor put in, before anything can fall due.
    run.manager->notifier = nullptr;
    run.game.SetPaused(true);
    run.game.SetPaused(false);
    LogCapture log;
    // Noon to the second already counts as due, since a single frame at this time drops the
    // reminder. The two Mondays stay pending.
    Clock::UseFakeTime(Noon(5, 8));
    run.Frame();
    EXPECT_TRUE(log.Contains("No notification service: dropped \"Lemme Smash!\""));
    EXPECT_EQ(NotificationManager::Pending().size(), 2u);
}

}  // namespace
}  // namespace klonky
