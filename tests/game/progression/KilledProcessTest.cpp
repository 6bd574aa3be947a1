// A game killed in the middle of play, after its countdowns paid but before any pause or close
// stored their stamps: the next start on the same save file neither loses the time waited nor
// pays those refills a second time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "RefillerFixture.h"
#include "engine/store/SqliteBackend.h"
#include "tests/engine/store/TempDir.h"

namespace klonky {
namespace {

constexpr int TRAINING_STAMP_AGE_MINUTES = 1440 - 5;

// The child: a save closed at REFILL_START with 10 energy and no charges, the training day all
// but five minutes over. Five minutes of play pay a point and the charges, the player trains
// three times, and the process is killed once the frames' changes are committed.
[[noreturn]] void PlayAndDie(const std::filesystem::path& dir) {
    {
        Game game(SqliteBackend::Open(dir));
        Store& store = game.GetStore();
        store.SetString(EnergyRefiller::STORE_KEY, REFILL_START.ToText());
        store.SetString(TrainingRefiller::STORE_KEY,
                        REFILL_START.AddMinutes(-TRAINING_STAMP_AGE_MINUTES).ToText());
        SaveData::SetTrainingLeft(0);
        RefillScene scene(game);
        scene.SetAllEnergy(10);
        scene.Open();
        scene.Pass(5 * 60);
        bool paid = scene.Energies() == std::vector<int>(3, 11) && SaveData::TrainingLeft() == 5;
        SaveData::SetTrainingLeft(2);
        scene.Frame();
        // What a few frames of the running game commit; the refillers are never told to leave.
        store.Save();
        if (!paid) _exit(3);
        raise(SIGKILL);
    }
    _exit(4);
}

TEST(KilledProcessTest, TheNextStartKeepsTheWaitedTimeAndPaysNothingTwice) {
    Log::SetConsoleLevel(LogLevel::Error);
    test::TempDir dir;
    Clock::UseFakeTime(REFILL_START);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) PlayAndDie(dir.Path());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child's session did not pay as it should (status " << status << ")";

    // Seven minutes after the point paid, twelve after the stamp of the last close.
    Clock::UseFakeTime(REFILL_START.AddMinutes(12));
    {
        Game game(SqliteBackend::Open(dir.Path()));
        RefillScene scene(game);
        scene.Open();
        EXPECT_EQ(scene.Energies(), std::vector<int>(3, 12)) << "one more point, not two";
        EXPECT_EQ(scene.energy->GetTimeToRefill(), "3:00");
        EXPECT_EQ(SaveData::TrainingLeft(), 2) << "the day's refill is not paid again";
        EXPECT_EQ(scene.training->GetTimeToRefill(), "23:53:00");
    }
    Clock::UseSystemTime();
}

}  // namespace
}  // namespace klonky
