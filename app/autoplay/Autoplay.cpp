/*
 * Plays the game unattended for a number of simulated days and stops at the first broken
 * invariant. RunAutoplay seeds the random streams, sets a fake clock and picks the data directory,
 * then hands over to Autoplay, whose Run loops over days and sessions. PlaySession lets the player
 * act on the current Running, moves the clock by the game time that passed and checks the store as
 * it goes, then checks the save file once the session is over. The progress lines read
 * Store::Instance(), so they are printed while a Running is still held.
 */
#include "app/autoplay/Autoplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "app/autoplay/Hands.h"
#include "app/autoplay/Invariants.h"
#include "app/autoplay/Player.h"
#include "app/autoplay/Wallet.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/game/Game.h"
#include "engine/platform/HeadlessFrontEnd.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/UiSystem.h"
#include "game/campaign/Tournament.h"
#include "game/services/PluginInterface.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"

namespace klonky {
namespace {

// Coarse enough for a month to play in seconds, fine enough for every wait to be seen.
constexpr float AUTOPLAY_STEP = 1.0f / 4.0f;
constexpr const char* FIRST_MORNING = "01/05/2026 08:00:00";
// XORed with the run's seed so that the schedule and the player draw from generators seeded
// differently: an extra draw by the player does not shift the session times.
constexpr uint64_t SCHEDULE_SEED_MIX = 0x243f6a8885a308d3ULL;
constexpr uint64_t PLAYER_SEED_MIX = 0x13198a2e03707344ULL;
// A day's play: a few short sessions, hours apart; a restart of the game now and then.
constexpr int MIN_SESSIONS = 2, MAX_SESSIONS = 4;
// Seconds of game time, not of real time.
constexpr double MIN_SESSION_SECONDS = 90.0, MAX_SESSION_SECONDS = 240.0;
constexpr double MIN_BREAK_HOURS = 1.0, MAX_BREAK_HOURS = 4.0;
constexpr float RESTART_CHANCE = 0.2f;

// One run of the game process: the store, the frames, the UI and the scene.
struct Running {
    // Opening the store can throw StoreOpenError, which RunAutoplay turns into exit code 1.
    Running(const std::filesystem::path& dataDir, const GameContent& content)
        : game(SqliteBackend::Open(dataDir)),
          frontEnd(game, {.deltaTime = AUTOPLAY_STEP}),
          ui(&frontEnd.GetPresentation()),
          scene(BuildGameScene(game, content)),
          hands(frontEnd, ui, AUTOPLAY_STEP) {}
    // The body runs before the members are destroyed, so the game quits while its scene, UI and
    // front end still exist.
    ~Running() { game.Quit(); }
    // Declaration order is construction order: the front end needs the game, the UI needs the
    // front end's presentation, and the scene's screens subscribe to the UI's back key as they are
    // made.
    Game game;
    HeadlessFrontEnd frontEnd;
    UiSystem ui;
    GameSceneHandles scene;
    Hands hands;
};

// The second field of statm counts resident pages, so 25600 pages of 4096 bytes give 25600 * 4 =
// 102400 KB. Gives 0 when the file cannot be read.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux reports ru_maxrss in kilobytes. It is the peak of the whole process, so restarts of the
// game do not reset it.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Rounds down, and gives 0 for a file that is absent, as the log may be.
uintmax_t FileKilobytes(const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size / 1024;
}

// The save and, apart, its write-ahead log: while the game runs the log keeps the size of the
// most written between two checkpoints since the game started (SQLite reuses it rather than
// shrinking it; the store checkpoints it at 4 MB at most and empties it on closing).
std::string SaveSize(const std::filesystem::path& dataDir) {
    return "save " + std::to_string(FileKilobytes(dataDir / "save.db")) + " KB, its log " +
           std::to_string(FileKilobytes(dataDir / "save.db-wal")) + " KB";
}

bool Complete(const TournamentRecord& record) {
    const int rounds = static_cast<int>(record.Record.Rounds.size());
    const std::string key = std::string(Tournament::PROGRESS_KEY_PREFIX) + record.Record.Name;
    // Without the rounds > 0 test, a tournament with no rounds would count as complete at progress
    // 0.
    return rounds > 0 && Store::Instance().GetInt(key, 0) >= rounds;
}

// A player's campaign: the one starter its first hatch chose, then the ladder.
int PlayableTournaments(const GameContent& content) {
    return static_cast<int>(content.campaign.Ladder.size()) +
           (content.campaign.Starters.empty() ? 0 : 1);
}

int TournamentsComplete(const GameContent& content) {
    int complete = 0;
    // Finished starters add 1 at most, matching PlayableTournaments, so the two totals can be
    // compared for equality.
    for (const TournamentRecord& record : content.campaign.Starters)
        if (Complete(record)) {
            complete = 1;
            break;
        }
    for (const TournamentRecord& record : content.campaign.Ladder) complete += Complete(record);
    return complete;
}

std::string DayLine(int day, const GameContent& content) {
    return "day " + std::to_string(day) + ": level " +
           std::to_string(Store::Instance().GetInt("PlayerLevel", 1)) + ", monsters " +
           std::to_string(wallet::Owned(content).size()) + ", tournaments " +
           std::to_string(TournamentsComplete(content)) + "/" +
           std::to_string(PlayableTournaments(content)) + ", coins " +
           std::to_string(wallet::Coins()) + ", gems " + std::to_string(wallet::Gems()) +
           ", memory " + std::to_string(ResidentKilobytes() / 1024) + " MB";
}

struct Broken {
    // Counts player actions since the run began, across sessions and restarts.
    long step;
    Violation violation;
};

class Autoplay {
  public:
    Autoplay(const LaunchOptions& options, const GameContent& from, std::filesystem::path directory)
        : content(from),
          dataDir(std::move(directory)),
          seed(options.seed.value_or(1)),
          schedule(seed ^ SCHEDULE_SEED_MIX),
          player(content, seed ^ PLAYER_SEED_MIX),
          invariants(content) {}

    int Run(int days) {
        int completedOn = -1;
        for (int day = 1; day <= days; ++day) {
            const int sessions = schedule.Range(MIN_SESSIONS, MAX_SESSIONS + 1);
            for (int s = 0; s < sessions; ++s) {
                if (auto broken = PlaySession()) return Report(*broken);
                Clock::Advance(3600.0 * schedule.Range(static_cast<float>(MIN_BREAK_HOURS),
                                                       static_cast<float>(MAX_BREAK_HOURS)));
            }
            std::cout << DayLine(day, content) << std::endl;
            // Keeps the first day on which everything was complete; -1 means not yet.
            if (completedOn < 0 && TournamentsComplete(content) == PlayableTournaments(content))
                completedOn = day;
            // The next morning.
            const DateTime now = Clock::Now();
            // The rest of the day plus eight hours: from 20:30 that is 12600 + 28800 = 41400
            // seconds, which lands on 08:00.
            Clock::Advance(
                static_cast<double>(now.Date().Ticks() + DateTime::TICKS_PER_DAY - now.Ticks()) /
                    DateTime::TICKS_PER_SECOND +
                8 * 3600.0);
        }
        std::cout << "autoplay " << days << " days, seed " << seed << ": " << steps
                  << " steps, level " << Store::Instance().GetInt("PlayerLevel", 1) << ", monsters "
                  << wallet::Owned(content).size() << ", tournaments "
                  << TournamentsComplete(content) << "/" << PlayableTournaments(content)
                  << (completedOn > 0 ? ", campaign finished on day " + std::to_string(completedOn)
                                      : std::string(", campaign not finished"))
                  << "; " << player.ActivityCounts() << "; restarts " << restarts
                  << "; peak memory " << PeakKilobytes() / 1024 << " MB, " << SaveSize(dataDir)
                  << "; no invariant broken" << std::endl;
        // Closed only after the summary, since closing the store empties the log whose size was
        // just printed.
        running.reset();
        return 0;
    }

  private:
    std::optional<Broken> PlaySession() {
        if (running && schedule.Value() < RESTART_CHANCE) {
            // The old game must be gone before a new one is built, so that the save is closed and
            // then opened again from disk.
            running.reset();
            ++restarts;
        }
        if (!running) {
            running = std::make_unique<Running>(dataDir, content);
        } else {
            running->game.SetPaused(false);  // back from the background
        }
        const double length = schedule.Range(static_cast<float>(MIN_SESSION_SECONDS),
                                             static_cast<float>(MAX_SESSION_SECONDS));
        double played = 0.0, last = Time::Elapsed();
        while (played < length) {
            std::optional<Violation> broken = player.Act(running->hands);
            ++steps;
            // The device clock runs with the game while it is in front.
            const double now = Time::Elapsed();
            // If elapsed time went backwards the step counts as 0, so neither the clock nor the
            // session length moves back.
            const double passed = now >= last ? now - last : 0.0;
            last = now;
            played += passed;
            Clock::Advance(passed);
            // A violation the player already found is kept rather than overwritten.
            if (!broken) broken = invariants.CheckStore(running->game.GetStore());
            if (broken) return Broken{steps, *broken};
            if (running->game.QuitRequested())
                return Broken{steps, {"game", "the game asked to quit during play"}};
            if (player.Idle()) break;
        }
        player.Interrupt();
        running->game.SetPaused(true);  // to the background, where the save is written
        // Saved before the file is checked, so that the check reads this session's changes.
        running->game.GetStore().Save();
        if (auto broken = Invariants::CheckSaveFile(dataDir / "save.db"))
            return Broken{steps, *broken};
        return std::nullopt;
    }

    int Report(const Broken& broken) {
        std::cout << "autoplay: broken invariant at step " << broken.step << ", seed " << seed
                  << ", key \"" << broken.violation.key << "\": " << broken.violation.what
                  << std::endl;
        // Closes the store before RunAutoplay removes a scratch directory.
        running.reset();
        return 1;
    }

    const GameContent& content;
    std::filesystem::path dataDir;
    uint64_t seed;
    Random schedule;
    Player player;
    Invariants invariants;
    // Null until the first session, then kept paused between sessions unless a restart replaces
    // it.
    std::unique_ptr<Running> running;
    long steps = 0;
    int restarts = 0;
};

}  // namespace

int RunAutoplay(const LaunchOptions& options, const GameContent& content) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const uint64_t seed = options.seed.value_or(1);
    Random::SeedAll(seed);
    Clock::UseFakeTime(*DateTime::Parse(options.clockStart.value_or(FIRST_MORNING)));
    // Without a data directory the run plays on a fresh install of its own, removed after.
    std::filesystem::path dataDir = options.dataDir;
    const bool scratch = dataDir.empty();
    if (scratch) {
        // The process id keeps simultaneous runs apart; anything left under the same name is
        // cleared first, so the install starts empty.
        dataDir = std::filesystem::temp_directory_path() /
                  ("klonky-autoplay-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
    }
    int code = 0;
    try {
        // The temporary Autoplay is destroyed at the end of this statement, so its store is closed
        // before the directory is removed below.
        code = Autoplay(options, content, dataDir).Run(options.autoplayDays);
    } catch (const StoreOpenError& e) {
        std::cerr << "klonky: " << e.what() << "\n";
        code = 1;
    }
    // A directory named with --data-dir is kept.
    if (scratch) std::filesystem::remove_all(dataDir);
    return code;
}

}  // namespace klonky
