#include "app/App.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>

#include "app/BattleOption.h"
#include "app/BotBattles.h"
#include "app/CampaignSimulation.h"
#include "app/ContactSheet.h"
#include "app/FrontEndChoice.h"
#include "app/LaunchOptions.h"
#include "app/StageOption.h"
#include "app/autoplay/Autoplay.h"
#include "app/gallery/Gallery.h"
#include "engine/content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/game/Game.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Replay.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/store/SqliteBackend.h"
#include "engine/ui/UiScenarioCommands.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldPass.h"
#include "game/battle/BattleScenarioCommands.h"
#include "game/battle/SimulateBattles.h"
#include "game/battle/TrainingScenarioCommands.h"
#include "game/campaign/CampaignScenarioCommands.h"
#include "game/collection/CollectionScenarioCommands.h"
#include "game/hatching/HatchScenarioCommands.h"
#include "game/hatching/SimulateGauntlett.h"
#include "game/items/shop/ShopScenarioCommands.h"
#include "game/progression/ProgressionScenarioCommands.h"
#include "game/services/PluginInterface.h"
#include "game/services/achievements/AchievementScenarioCommands.h"
#include "game/services/adverts/AdvertScenarioCommands.h"
#include "game/services/analytics/Analytics.h"
#include "game/services/games/LocalGameServices.h"
#include "game/services/games/SaveTransfer.h"
#include "game/services/games/StoreSnapshot.h"
#include "game/services/houseads/KrHouseAdManager.h"
#include "game/services/notifications/NotificationManager.h"
#include "game/shell/GameContent.h"
#include "game/shell/GameScene.h"
#include "game/shell/LoadingView.h"
#include "game/shell/MenuScenarioCommands.h"
#include "game/shell/MsgBoxScenarioCommands.h"
#include "game/shell/QuickPlay.h"
#include "game/shell/SceneLoader.h"

namespace klonky {
namespace {

// How long an import may keep trying to reach the disk.
constexpr std::chrono::milliseconds SAVE_TRANSFER_BUDGET{2000};

int RunFrames(Game& game, FrontEnd& frontEnd, const LaunchOptions& options,
              const GameContent& content, BattleHarness* shownBattle) {
    int exitCode = 0;
    if (!options.scriptFile.empty()) {
        // Headless frames are fixed steps; a window's are real time unless --dt fixes them.
        std::optional<float> step;
        if (options.headless || options.deltaTimeGiven) step = options.deltaTime;
        ScenarioDriver driver(game, step, [&] { frontEnd.StepFrame(); });
        RegisterFrontEndCommands(driver, frontEnd);
        RegisterUiCommands(driver);
        // A battle the menus started is played through the scene's own harness.
        auto sceneBattle = [&game]() -> BattleHarness* {
            QuickPlay* quickPlay = game.GetScene().FindObjectOfType<QuickPlay>();
            return quickPlay ? &quickPlay->Harness() : nullptr;
        };
        RegisterBattleCommands(driver, content.monsters, content.items, shownBattle, sceneBattle);
        RegisterTrainingCommands(driver);
        RegisterMsgBoxCommands(driver);
        RegisterProgressionCommands(driver);
        RegisterMenuCommands(driver);
        RegisterHatchCommands(driver);
        RegisterCollectionCommands(driver);
        RegisterCampaignCommands(driver);
        RegisterShopCommands(driver, content.items);
        RegisterAchievementCommands(driver);
        RegisterAdvertCommands(driver);
        exitCode = driver.RunFile(options.scriptFile);
    }
    if (exitCode == 0 && options.frames >= 0) {
        frontEnd.Run(options.frames);
    } else if (exitCode == 0 && options.scriptFile.empty()) {
        frontEnd.Run(-1);
    }
    if (!options.screenshotFile.empty() && !frontEnd.SaveScreenshot(options.screenshotFile)) {
        std::cerr << "klonky: cannot write the screenshot " << options.screenshotFile.string()
                  << "\n";
        if (exitCode == 0) exitCode = 1;
    }
    game.Quit();
    // Changes the game could not save are a failure a launcher or a script must see.
    SaveState saving = game.GetStore().SavingState();
    if (saving.unsaved > 0) {
        std::cerr << "klonky: " << saving.unsaved << " change(s) could not be saved ("
                  << saving.problem << ")\n";
        if (exitCode == 0) exitCode = 1;
    }
    if (int signal = QuitSignals::Received()) {
        std::cerr << "klonky: stopped by " << (signal == SIGINT ? "SIGINT" : "SIGTERM")
                  << (saving.unsaved > 0 ? "" : "; the game was saved") << "\n";
        return exitCode == 0 ? 128 + signal : exitCode;
    }
    return exitCode;
}

bool StartsThroughLoading(const LaunchOptions& options) {
    return options.simulateBattles < 0 && options.simulateCampaign < 0 &&
           options.simulateGauntlet < 0 && options.botBattles < 0 && options.autoplayDays < 0 &&
           options.contactSheet.empty() && options.battle.empty() && !options.gallery &&
           options.exportSave.empty() && options.importSave.empty();
}

// --export-save and --import-save: the data directory's store to a blob file and back, with
// no scene. An import is checked whole before the store changes.
int RunSaveTransfer(const LaunchOptions& options) {
    if (!options.exportSave.empty() && !options.importSave.empty()) {
        std::cerr << "klonky: --export-save and --import-save cannot go together\n";
        return 2;
    }
    Log::SetConsoleLevel(LogLevel::Warning);  // not a line per value read
    const auto dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::unique_ptr<SqliteBackend> backend;
    try {
        backend = SqliteBackend::Open(dataDir);
    } catch (const StoreOpenError& e) {
        std::cerr << "klonky: " << e.what() << "\n";
        return 1;
    }
    Store store(std::move(backend));
    const bool exporting = !options.exportSave.empty();
    std::string error = exporting ? SaveTransfer::Export(store, options.exportSave)
                                  : SaveTransfer::Import(options.importSave, store);
    if (!error.empty()) {
        std::cerr << "klonky: " << error << "\n";
        return 1;
    }
    if (!exporting && !store.SaveRetrying(SAVE_TRANSFER_BUDGET)) {
        std::cerr << "klonky: the imported save could not be written: "
                  << store.SavingState().problem << "\n";
        return 1;
    }
    return 0;
}

// The loading view first, then the content and the game scene one slice a frame under it, up
// to the frame the scene is ready; a script's first command and --frames start after it. The
// load stopped (broken content, an unknown stage) when it returns a reason.
std::optional<LoadStopped> LoadThroughLoadingScene(Game& game, FrontEnd& frontEnd,
                                                   const LaunchOptions& options,
                                                   const std::filesystem::path& contentDir,
                                                   GameContent& content) {
    SceneLoader loader;
    AddContentSteps(loader, contentDir, content);
    GameSceneBuild build(game, content);
    loader.Add("keys and stage", 10, [&] {
        PluginInterface::UseKeys(content.keys.Root);
        StageOption stageOption = ReadStageOption(options, content.stages);
        if (stageOption.refused) throw LoadStopped("", 2);  // it has said why
        build.stage = stageOption.stage;
    });
    AddGameSceneSteps(loader, build);
    LoadingView::Build(game.GetScene(), loader);
    while (!loader.Done() && !loader.Failure() && !game.QuitRequested() && !game.HasQuit())
        frontEnd.StepFrame();
    if (loader.Failure()) return loader.Failure();
    // Closed during the load: the frames that follow end at once.
    return std::nullopt;
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "klonky: " << parsed.error << "\n";
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!options.logFile.empty() && !Log::AlsoWriteTo(options.logFile)) {
        std::cerr << "klonky: cannot write the log file " << options.logFile << "\n";
        return 2;
    }
    const auto contentDir =
        options.contentDir.empty() ? Content::DefaultDirectory() : options.contentDir;
    if (options.validateContent) {
        try {
            std::cout << ValidateGameContent(contentDir) << "\n";
            return 0;
        } catch (const ContentError& e) {
            std::cerr << "klonky: content error: " << e.what() << "\n";
            return 1;
        }
    }
    if (!options.exportSave.empty() || !options.importSave.empty()) return RunSaveTransfer(options);
    // The game itself loads its content behind the loading view; the tools need it at once.
    const bool throughLoading = StartsThroughLoading(options);
    GameContent content;
    if (!throughLoading) {
        try {
            content = LoadGameContent(contentDir);
            PluginInterface::UseKeys(content.keys.Root);
        } catch (const ContentError& e) {
            std::cerr << "klonky: content error: " << e.what() << "\n";
            return 1;
        }
    }
    if (options.simulateBattles >= 0) {
        // No window and no save file: the simulation has a store of its own.
        Log::SetConsoleLevel(LogLevel::Warning);
        SimulationResult result = SimulateBattles(
            content.monsters, content.items, options.simulateBattles, options.seed.value_or(0),
            options.deltaTimeGiven ? options.deltaTime : SIMULATION_STEP);
        std::cout << ResultsLine(result) << "\n" << SpeedLine(result) << "\n";
        return 0;
    }
    if (options.simulateCampaign >= 0) return RunCampaignSimulation(options, content);
    if (options.simulateGauntlet >= 0) {
        Log::SetConsoleLevel(LogLevel::Warning);
        GauntlettSimulationOptions run;
        run.runs = options.simulateGauntlet;
        run.seed = options.seed.value_or(0);
        if (options.deltaTimeGiven) run.step = options.deltaTime;
        GauntlettSimulationResult result = SimulateGauntlett(content.monsters, content.items, run);
        std::cout << GauntlettResultsLine(result) << "\n" << GauntlettSpeedLine(result) << "\n";
        return 0;
    }
    if (options.botBattles >= 0) return RunBotBattles(options, content);
    if (options.autoplayDays >= 0) return RunAutoplay(options, content);
    if (!options.contactSheet.empty()) {
        if (options.screenshotFile.empty()) {
            std::cerr << "klonky: --contact-sheet needs --screenshot FILE\n";
            return 2;
        }
        return WriteContactSheet(options.contactSheet, options.screenshotFile, content);
    }
    // A replay brings its seed and its clock; a recording names the seed it plays with.
    std::optional<ReplayPlayer> replay;
    if (!options.replayFile.empty()) {
        ReplayLoad load = LoadReplay(options.replayFile);
        if (!load.replay) {
            std::cerr << "klonky: " << load.error << "\n";
            return 2;
        }
        Random::SeedAll(load.replay->seed);
        Clock::UseFakeTime(DateTime::FromTicks(load.replay->startTicks));
        replay.emplace(std::move(*load.replay));
    }
    std::optional<uint64_t> seed = options.seed;
    if (!options.recordFile.empty() && !seed) seed = std::random_device{}();
    if (seed) Random::SeedAll(*seed);
    if (options.clockStart) Clock::UseFakeTime(*DateTime::Parse(*options.clockStart));
    if (options.headless) QuitSignals::Install();  // a window hears them through SDL

    BattleOption battleOption = ReadBattleOption(options, content.monsters);
    if (battleOption.refused) return 2;
    StageOption stageOption;
    if (!throughLoading) stageOption = ReadStageOption(options, content.stages);
    if (stageOption.refused) return 2;
    const std::optional<BattleMatch>& match = battleOption.match;
    std::unique_ptr<StoreBackend> save;
    if (match && options.dataDir.empty()) {
        // Quick play is a try-out: it plays on a fresh install of its own and leaves the
        // player's save alone (a script that wants a save names it with --data-dir).
        save = std::make_unique<DiscardingBackend>();
    } else {
        const auto dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
        try {
            save = SqliteBackend::Open(dataDir);
        } catch (const StoreOpenError& e) {
            std::cerr << "klonky: " << e.what() << "\n";
            return 1;
        }
        // A game without crash reports still plays; the reporter logs why it has none.
        CrashReporter::Install(dataDir, KLONKY_VERSION);
        Analytics::UseDataDirectory(dataDir);
        KrHouseAdManager::UseDataDirectory(dataDir);
        LocalGameServices::UseDataDirectory(dataDir);
    }
    Game game(std::move(save));
    if (options.saveFolder) {
        if (options.saveFolder->empty())
            game.GetStore().DeleteKey(StoreSnapshot::SAVE_FOLDER_KEY);
        else
            game.GetStore().SetString(StoreSnapshot::SAVE_FOLDER_KEY, *options.saveFolder);
    }
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        frontEnd = ChooseFrontEnd(game, options, replay ? &*replay : nullptr);
    } catch (const std::runtime_error& e) {
        std::cerr << "klonky: " << e.what() << " (run with --headless to play without a window)\n";
        return 1;
    }
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.recordFile.empty()) {
        std::string error;
        recorder =
            ReplayRecorder::Open(options.recordFile, game, *seed,
                                 frontEnd->GetPresentation().GetRenderer().OutputSize(), error);
        if (!recorder) {
            std::cerr << "klonky: " << error << "\n";
            return 2;
        }
        frontEnd->Record(recorder.get());
        CrashReporter::NameReplay(options.recordFile);
    }
    // The UI comes before the scene: screens subscribe to its back key when they are made.
    std::unique_ptr<UiSystem> ui;
    try {
        ui = std::make_unique<UiSystem>(&frontEnd->GetPresentation());
    } catch (const std::runtime_error& e) {
        std::cerr << "klonky: " << e.what() << "\n";
        return 1;
    }
    // Every run starts the real game scene, then shows what it was asked for.
    GameSceneHandles scene;
    if (throughLoading) {
        std::optional<LoadStopped> stopped =
            LoadThroughLoadingScene(game, *frontEnd, options, contentDir, content);
        if (stopped) {
            if (*stopped->what()) std::cerr << "klonky: " << stopped->what() << "\n";
            game.Quit();
            return stopped->ExitCode;
        }
    } else {
        scene = BuildGameScene(game, content, stageOption.stage);
    }
    if (options.gallery) {
        BuildGallery(game);
    } else if (match) {
        scene.ShowBattle(*match);
    }
    // A window's reminders go to the desktop; headless ones are logged and dropped.
    if (!options.headless)
        if (auto* notifications = game.GetScene().FindObjectOfType<NotificationManager>())
            notifications->notifier = MakeDesktopNotifier("Klonky Battles");
    WorldPass world(frontEnd->GetPresentation(), game.GetScene());
    return RunFrames(game, *frontEnd, options, content,
                     match ? &scene.quickPlay->Harness() : nullptr);
}

}  // namespace klonky
